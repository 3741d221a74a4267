-- What documents keep besides their header (12_comprobantes.sql): the references their
-- account lines point to.

-- A reference of an account: a cheque, a bank document or an invoice, shared by the account
-- lines of every document that uses it. RefEstado is Null while the reference is open; above 10
-- it has been processed (paid, deposited, reconciled) and a document save leaves it alone.
CREATE TABLE cceReferencias (
    RefID int NOT NULL PRIMARY KEY,
    RefIDCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    RefImporte money NOT NULL,
    RefFecha datetime NOT NULL,
    RefReferencia varchar(30) NULL,
    RefVencimiento datetime NOT NULL,
    RefQPagos tinyint NULL,
    RefEstado smallint NULL,
    RefFechaEstado datetime NULL
)
GO
CREATE INDEX IX_cceReferencias_Numero ON cceReferencias (RefIDCuenta, RefReferencia)
GO

-- The account lines of a document, all rewritten on each save. CCuDebe holds the amount in the
-- document's currency of a debit line, CCuHaber that of a credit line (the other is Null);
-- CCuImporteCuenta the amount in the account's currency. CCuIDReferencia 0: no reference.
CREATE TABLE cceComprobanteCuenta (
    CCuID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CCuIDComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CCuIDCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    CCuIDProyecto smallint NULL,
    CCuIDDepartamento smallint NULL,
    CCuIDReferencia int NULL,
    CCuMoneda smallint NULL,
    CCuImporteCuenta money NULL,
    CCuHaber money NULL,
    CCuDebe money NULL
)
GO
CREATE INDEX IX_cceComprobanteCuenta_Comprobante ON cceComprobanteCuenta (CCuIDComprobante)
GO
CREATE INDEX IX_cceComprobanteCuenta_Referencia ON cceComprobanteCuenta (CCuIDReferencia)
GO
