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

-- The article lines of a document, CArID being the line's key within it. CArFalta1 and
-- CArFalta2 are the quantities still pending towards related documents: a line whose pending
-- quantity differs from CArCantidad has had goods delivered or received.
CREATE TABLE ComprobanteArticulo (
    CArComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CArID smallint NOT NULL,
    CArArticulo int NOT NULL,
    CArVariedad smallint NULL,
    CArCantidad money NULL,
    CArEstado smallint NULL,
    CArFalta1 money NULL,
    CArFalta2 money NULL,
    CArImporteNeto float NULL,
    CArRecetaImpuesto int NULL,
    CArDescuento float NULL,
    CArDescuentoContable float NULL,
    CONSTRAINT PK_ComprobanteArticulo PRIMARY KEY (CArComprobante, CArID)
)
GO
CREATE INDEX IX_ComprobanteArticulo_Articulo ON ComprobanteArticulo (CArArticulo)
GO

-- The memo of one article line.
CREATE TABLE ComprobanteArticuloMemo (
    CAMComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CAMID smallint NOT NULL,
    CAMMemo text NULL,
    CONSTRAINT PK_ComprobanteArticuloMemo PRIMARY KEY (CAMComprobante, CAMID)
)
GO

-- One relation between two documents, whichever was named first: RelTipo 1 formal, 3 without
-- quantity control, 0 removed (with RelEstado 9; RelEstado 0 is active). Rows are never deleted.
CREATE TABLE RelacionDocs (
    RelDoc1 int NOT NULL,
    RelDoc2 int NOT NULL,
    RelTipo tinyint NOT NULL DEFAULT 1,
    RelEstado smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_RelacionDocs PRIMARY KEY (RelDoc1, RelDoc2)
)
GO
CREATE INDEX IX_RelacionDocs_Doc2 ON RelacionDocs (RelDoc2)
GO

-- One payment of an instalment of a credit (CPaComprobante, the credit document) by a receipt or
-- note (CPaReciboNota); instalment 0 is the down payment. CPaOrden orders the payments of one
-- credit. The amounts are signed.
CREATE TABLE cceComprobantePago (
    CPaComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CPaReciboNota int NOT NULL REFERENCES cceComprobantes (ComID),
    CPaCuota smallint NOT NULL,
    CPaAsignado float NOT NULL DEFAULT 0,
    CPaMora float NULL,
    CPaOrden tinyint NOT NULL DEFAULT 1,
    CONSTRAINT PK_cceComprobantePago PRIMARY KEY (CPaComprobante, CPaReciboNota, CPaCuota)
)
GO
CREATE INDEX IX_cceComprobantePago_ReciboNota ON cceComprobantePago (CPaReciboNota)
GO

-- The serial numbers of the article lines of a document (CNSId is the line's CArID), all
-- rewritten together; CNSFila only tells the rows apart.
CREATE TABLE ComprobanteNumeroSerie (
    CNSFila int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CNSComprobante int NOT NULL,
    CNSId smallint NOT NULL,
    CNSNumeroSerie varchar(60) NULL
)
GO
CREATE INDEX IX_ComprobanteNumeroSerie_Comprobante ON ComprobanteNumeroSerie (CNSComprobante, CNSId)
GO
