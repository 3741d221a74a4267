-- Companies, their business lines, branches and workstations.

CREATE TABLE genRamos (
    RamCodigo smallint NOT NULL PRIMARY KEY,
    RamNombre varchar(60) NOT NULL
)
GO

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
    EmpGiro smallint NULL REFERENCES genRamos (RamCodigo),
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
    EmpPrms varchar(255) NULL
)
GO

CREATE TABLE Sucursales (
    SucID int NOT NULL PRIMARY KEY,
    SucEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    SucNombre varchar(60) NOT NULL,
    SucTipo smallint NULL,
    SucAmpliacion varchar(255) NULL,
    SucIdTipoVista smallint NULL
)
GO

CREATE TABLE Terminales (
    TerID int NOT NULL PRIMARY KEY,
    TerNombre varchar(60) NOT NULL,
    TerSucursal int NOT NULL REFERENCES Sucursales (SucID),
    TerAmpliacion varchar(255) NULL,
    TerIdTipoVista smallint NULL
)
GO
CREATE UNIQUE INDEX IX_Terminales_Nombre ON Terminales (TerNombre)
GO
