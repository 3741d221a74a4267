-- Companies and currencies (business lines, branches and workstations are generic lists).

CREATE TABLE genMonedas (
    MonID smallint NOT NULL PRIMARY KEY,
    MonNombre varchar(40) NOT NULL,
    MonSimbolo varchar(6) NOT NULL,
    MonTipo smallint NOT NULL DEFAULT 1,
    -- The currency's amount format ("#,##0.00"), as every reader formats amounts with it.
    MonRedondeo varchar(30) NULL,
    MonFormatoCotizacion varchar(30) NULL,
    MonCotizaEn smallint NULL
)
GO

CREATE TABLE cceEmpresas (
    EmpID int NOT NULL PRIMARY KEY,
    EmpNombre varchar(100) NOT NULL,
    EmpIcono smallint NULL,
    EmpGiro smallint NULL,
    EmpClase smallint NOT NULL DEFAULT 1,
    EmpMonedaContabilidad smallint NOT NULL REFERENCES genMonedas (MonID),
    EmpMonedaExtranjera smallint NULL REFERENCES genMonedas (MonID),
    EmpMostrarCodigoCta bit NOT NULL DEFAULT 1,
    EmpTipoTCComprobantes smallint NULL,
    EmpFechaCotizacion smallint NULL,
    EmpAdvertencia varchar(255) NULL,
    EmpValoresUsuarioYAuroriza varchar(255) NULL,
    EmpPathImg varchar(255) NULL,
    EmpFCierreEjercicio datetime NULL,
    -- The company parameter string, "NAME:value" items joined by "|": one item per advanced
    -- company parameter, so it grows with the descriptors.
    EmpPrms varchar(1000) NULL
)
GO
