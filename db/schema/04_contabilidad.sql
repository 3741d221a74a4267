-- Chart of accounts, books, journal entries and what entries refer to.

-- What the lines of an account keep as their reference (a customer's invoice, a cheque).
CREATE TABLE sisTipoReferencia (
    TReID smallint NOT NULL PRIMARY KEY,
    TReNombre varchar(60) NOT NULL,
    TReDefLabel varchar(60) NULL
)
GO

-- The catalogue of account types, a tree under the five roots (1 assets to 5 expenses).
-- TCuClaseEmpresa is the class of company (cceEmpresas.EmpClase) that uses the type;
-- TCuTipoReferencia is Null for the types whose accounts keep no references.
CREATE TABLE sisTipoCuenta (
    TCuID smallint NOT NULL PRIMARY KEY,
    TCuNombre varchar(60) NOT NULL,
    TCuHijaDe smallint NULL,
    TCuSigno smallint NOT NULL DEFAULT 1,
    TCuClaseEmpresa smallint NULL,
    TCuTipoReferencia smallint NULL REFERENCES sisTipoReferencia (TReID)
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
    -- Null: the account is enabled.
    CueDeshabilitada bit NULL,
    CueSaldo money NULL,
    CueSaldoMConta money NULL,
    CueFechaCerrada datetime NULL
)
GO
CREATE UNIQUE INDEX IX_cceCuentas_Codigo ON cceCuentas (CueIDEmpresa, CueCodigo)
GO

-- Account groups: named sets of accounts of a company, which a document type may let its user
-- change the proposed account within.
CREATE TABLE cceGruposdeCuentas (
    GDCCodigo int NOT NULL PRIMARY KEY,
    GDCEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    GDCNombre varchar(50) NOT NULL
)
GO

CREATE TABLE cceGrupoCuenta (
    GCuGrupo int NOT NULL REFERENCES cceGruposdeCuentas (GDCCodigo),
    GCuCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    PRIMARY KEY (GCuGrupo, GCuCuenta)
)
GO

CREATE TABLE cceAsientos (
    AsiID int NOT NULL PRIMARY KEY,
    AsiEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    AsiFechaAsiento datetime NOT NULL,
    AsiFechaIngreso datetime NULL,
    AsiTipo smallint NULL,
    AsiEstado smallint NOT NULL DEFAULT 1,
    AsiFechaEstado datetime NULL,
    AsiLeyenda varchar(255) NULL,
    AsiUsuario int NULL,
    AsiUsuarioModificacion int NULL,
    AsiVerificado smallint NOT NULL DEFAULT 0,
    AsiUsuarioVerificador int NULL,
    AsiFechaModificado datetime NULL
)
GO
-- The entry's number after the date: views list a period's entries by date and number straight
-- from the index, with no sort of their lines.
CREATE INDEX IX_cceAsientos_Fecha ON cceAsientos (AsiEmpresa, AsiFechaAsiento, AsiID)
GO

-- A line of an entry: ACuDebe or ACuHaber holds the amount in the account's currency on the
-- line's side (the other is Null); ACuImporteMC the same amount, positive, in the company's
-- accounting currency. Project and cost centre are their 16-bit codes (0 or Null: none).
CREATE TABLE cceAsientoCuenta (
    ACuIDAsiento int NOT NULL REFERENCES cceAsientos (AsiID) ON DELETE CASCADE,
    ACuOrden smallint NOT NULL,
    ACuCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    ACuDebe money NULL,
    ACuHaber money NULL,
    ACuImporteMC money NOT NULL DEFAULT 0,
    ACuProyecto smallint NULL,
    ACuDepartamento smallint NULL,
    CONSTRAINT PK_cceAsientoCuenta PRIMARY KEY (ACuIDAsiento, ACuOrden)
)
GO
CREATE INDEX IX_cceAsientoCuenta_Cuenta ON cceAsientoCuenta (ACuCuenta)
GO

-- An entry the import tool stored, with what it held: AImHuella is the SHA-256 (in hex) of its
-- company, date, text and lines as the books got them, so that an entry imported before is
-- known again whatever file brings it back (corrected, re-saved, converted). A note written
-- before entries were known so has none: its stored entry stands for what it held. Written in
-- the entry's own transaction step, never without it.
CREATE TABLE cceAsientosImportados (
    AImIDAsiento int NOT NULL PRIMARY KEY,
    AImEmpresa int NOT NULL,
    AImHuella char(64) NULL,
    AImFecha datetime NOT NULL,
    AImUsuario int NULL
)
GO
CREATE INDEX IX_cceAsientosImportados_Huella ON cceAsientosImportados (AImEmpresa, AImHuella)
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
