-- Chart of accounts, books, journal entries and what entries refer to.

CREATE TABLE TipoReferencia (
    TReID smallint NOT NULL PRIMARY KEY,
    TReNombre varchar(60) NOT NULL,
    TReDefLabel varchar(60) NULL
)
GO

CREATE TABLE sisTipoCuenta (
    TCuID smallint NOT NULL PRIMARY KEY,
    TCuNombre varchar(60) NOT NULL,
    TCuHijaDe smallint NULL,
    TCuSigno smallint NOT NULL DEFAULT 1,
    TCuClaseEmpresa smallint NULL,
    TCuTipoReferencia smallint NULL REFERENCES TipoReferencia (TReID)
)
GO

CREATE TABLE cceCuentas (
    CueID int NOT NULL PRIMARY KEY,
    CueIDEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    CueCodigo varchar(30) NOT NULL,
    CueNombre varchar(100) NOT NULL,
    CueTipo smallint NOT NULL REFERENCES sisTipoCuenta (TCuID),
    CueMoneda smallint NOT NULL REFERENCES genMonedas (MonID),
    CueHijaDe int NULL,
    CueEsCarpeta bit NOT NULL DEFAULT 0,
    CueDeshabilitada bit NOT NULL DEFAULT 0,
    CueSaldo money NULL,
    CueSaldoMConta money NULL,
    CueFechaCerrada datetime NULL
)
GO
CREATE UNIQUE INDEX IX_cceCuentas_Codigo ON cceCuentas (CueIDEmpresa, CueCodigo)
GO

CREATE TABLE cceAsientos (
    AsiID int NOT NULL PRIMARY KEY,
    AsiEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    AsiFechaAsiento datetime NOT NULL,
    AsiTipo smallint NOT NULL,
    AsiEstado smallint NOT NULL DEFAULT 1,
    AsiLeyenda varchar(255) NULL,
    AsiOrder int NULL,
    AsiCompFrecuente int NULL,
    AsiVerificado bit NOT NULL DEFAULT 0,
    AsiUsuarioVerificador int NULL,
    AsiSaveB bit NOT NULL DEFAULT 0,
    AsiFechaModificado datetime NULL
)
GO
CREATE INDEX IX_cceAsientos_Fecha ON cceAsientos (AsiEmpresa, AsiFechaAsiento)
GO

CREATE TABLE cceAsientoCuenta (
    ACuIDAsiento int NOT NULL REFERENCES cceAsientos (AsiID) ON DELETE CASCADE,
    ACuOrden smallint NOT NULL,
    ACuCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    ACuDebe money NOT NULL DEFAULT 0,
    ACuImporteMC money NOT NULL DEFAULT 0,
    ACuProyecto int NULL,
    ACuDepartamento varchar(20) NULL,
    CONSTRAINT PK_cceAsientoCuenta PRIMARY KEY (ACuIDAsiento, ACuOrden)
)
GO

CREATE TABLE genMovimientosFrecuentes (
    MFrID int NOT NULL PRIMARY KEY,
    MFrNombre varchar(100) NOT NULL,
    MFrRecurrencia varchar(255) NULL
)
GO

CREATE TABLE cceTipoComprobante (
    TCoCodigo int NOT NULL PRIMARY KEY,
    TCoIDEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    TCoNombre varchar(60) NOT NULL,
    TCoAbreviacion varchar(10) NULL,
    TCoClasificacion smallint NULL,
    TCoIDTipoVista smallint NULL,
    TCoLlevaImpuestos bit NOT NULL DEFAULT 0,
    TCoNumeroObligatorio bit NOT NULL DEFAULT 0
)
GO
