-- Documents: the classifications that give a document type its behaviour, the per-branch
-- configuration of each document type, and the documents themselves (the columns the
-- configuration and the catalogue read; the document-saving area adds the rest here).

-- A document class. CCoEmitido is 1 for documents the company issues and -1 for those it
-- receives; the signs are 1, -1 or 0. CCoGrupoStock: 0 no stock, 1 to 3 the groups that
-- related documents pair (invoices, delivery notes, orders), 4 a transfer between branches.
-- CCoMueveStockCon is the class whose documents move the stock for this one.
CREATE TABLE sisClasificacionComprobante (
    CCoCodigo smallint NOT NULL PRIMARY KEY,
    CCoNombre varchar(60) NOT NULL,
    CCoEmitido smallint NOT NULL,
    CCoGrupoStock smallint NOT NULL DEFAULT 0,
    CCoMueveStock smallint NULL,
    CCoMueveStockCon smallint NULL,
    CCoMuevePesos smallint NULL,
    CCoVaAlDebe smallint NULL,
    CCoSignoStock smallint NOT NULL DEFAULT 0,
    CCoSignoCtaCte smallint NOT NULL DEFAULT 0,
    CCoOperaContado smallint NOT NULL DEFAULT 0,
    CCoTipoImpuesto smallint NOT NULL DEFAULT 0
)
GO

-- Names of document types a small company knows, with the class each is and a short note: the
-- new-type wizard offers them for the name the user types.
CREATE TABLE DicTipoComprobante (
    DicID int NOT NULL PRIMARY KEY,
    DicNombre varchar(60) NOT NULL,
    DicComentario varchar(255) NULL,
    DicClasificacion smallint NOT NULL REFERENCES sisClasificacionComprobante (CCoCodigo)
)
GO

-- The configuration of a document type in one branch (a Sucursales code): its packed
-- configuration string and its automatic numbering (series, last number, limit).
CREATE TABLE TipoComprobanteValores (
    TCVTipoComprobante int NOT NULL REFERENCES cceTipoComprobante (TCoCodigo),
    TCVSucursal int NOT NULL,
    TCVValoresCFG text NULL,
    TCVSerie varchar(10) NULL,
    TCVNumero int NULL,
    TCVNumeroTope int NULL,
    Modificado datetime NULL,
    PRIMARY KEY (TCVTipoComprobante, TCVSucursal)
)
GO

-- A document. ComPasadoEn tells the kind of type it was entered with (1 document types,
-- 2 receipt types). ComNumero is the series, "-" and the number. ComFechaModificacion is the
-- guard between workstations: a save of a document read before it was last stamped is refused.
-- ComAsiento > 0: the document is part of that summary journal entry. ComRecibido is 1 for a
-- document of a received class: it carries its issuer's own number, which the company does not
-- control, so it stays out of the number key.
CREATE TABLE cceComprobantes (
    ComID int NOT NULL PRIMARY KEY,
    ComIDEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    ComSucursal int NOT NULL,
    ComTipo int NOT NULL REFERENCES cceTipoComprobante (TCoCodigo),
    ComPasadoEn smallint NULL DEFAULT 1,
    -- The series, "-" and the number (A-1520).
    ComNumero varchar(30) NULL,
    ComFecha datetime NULL,
    ComEstado smallint NOT NULL DEFAULT 0,
    ComFechaEstado datetime NULL,
    ComProveedor int NULL,
    ComMoneda smallint NULL,
    ComTotal money NULL,
    ComTC float NULL,
    ComMemo text NULL,
    ComSaldoCero tinyint NULL,
    ComFechaModificacion datetime NULL,
    ComUsuarioAlta smallint NULL,
    ComUsuarioModificacion smallint NULL,
    ComUsuarioAutoriza smallint NULL,
    ComMovFrecuente int NULL,
    ComVendedor smallint NULL,
    ComDescuentoGlobal money NULL,
    ComAsiento int NULL,
    ComRecibido smallint NULL
)
GO
CREATE INDEX IX_cceComprobantes_Tipo ON cceComprobantes (ComTipo, ComSucursal)
GO
-- No two documents the company issues of one type in one branch carry the same number; documents
-- without a number and received ones (two suppliers may use the same number) are left out.
CREATE UNIQUE INDEX UX_cceComprobantes_Numero ON cceComprobantes (ComTipo, ComSucursal, ComNumero)
    WHERE ComNumero IS NOT NULL AND ComRecibido IS NULL
GO

-- Print layouts (ReportesCFG) and the reports that use them. RepTipo is the document class a
-- report prints, or a negative kind: -1 promissory note (vale), -5 card voucher, -3 and the
-- other negative kinds auxiliary reports.
CREATE TABLE ReportesCFG (
    RepID int NOT NULL PRIMARY KEY,
    RepNombre varchar(100) NOT NULL
)
GO

CREATE TABLE Reportes (
    RepID int NOT NULL PRIMARY KEY,
    RepNombre varchar(100) NOT NULL,
    RepTipo smallint NOT NULL,
    RepConfiguracion int NOT NULL REFERENCES ReportesCFG (RepID)
)
GO
