-- System tables: parameters, table counters, stored page sources, menus, actions, panels,
-- report scripts and the history log.

CREATE TABLE genParametros (
    ParNombre varchar(60) NOT NULL PRIMARY KEY,
    ParValor int NULL,
    ParTexto varchar(255) NULL,
    ParDescripcion varchar(1000) NULL
)
GO

-- The version of the database's shape and system content: the number of the last step of
-- db/upgrade it has been through. One row, written by the seed (db/seed/00_version.sql) and by
-- every upgrade; a database without the table was made before versions were recorded.
CREATE TABLE sisVersionEsquema (
    VEsNumero int NOT NULL
)
GO

-- The table counters behind every new key but identity ones (the utility's TableCounter).
CREATE TABLE genAutonumerico (
    AutTabla varchar(60) NOT NULL PRIMARY KEY,
    AutContador int NOT NULL DEFAULT 0,
    AutPartida int NOT NULL DEFAULT 1
)
GO

CREATE TABLE genFuentes (
    FueID smallint NOT NULL PRIMARY KEY,
    FueNombre varchar(100) NOT NULL,
    FueDato text NULL
)
GO
CREATE UNIQUE INDEX IX_genFuentes_Nombre ON genFuentes (FueNombre)
GO

CREATE TABLE sisMenu (
    MenID int NOT NULL,
    MenOrden smallint NOT NULL,
    MenCaption varchar(100) NOT NULL,
    MenAccion varchar(500) NULL,
    MenMostrar smallint NULL,
    CONSTRAINT PK_sisMenu PRIMARY KEY (MenID, MenOrden)
)
GO

-- The ribbon search box's dictionary. AccIDAccion is the ribbon command an entry runs: many
-- entries share one command (every report runs the report command with its own parameter),
-- so the rows have a key of their own.
CREATE TABLE Acciones (
    AccID int NOT NULL PRIMARY KEY,
    AccIDAccion smallint NOT NULL,
    AccNombre varchar(100) NOT NULL,
    AccDescripcion varchar(500) NULL,
    AccParametros varchar(255) NULL,
    AccSistema smallint NOT NULL
)
GO

CREATE TABLE sisVentanasPanel (
    VenCodigo smallint NOT NULL PRIMARY KEY,
    VenNombre varchar(100) NOT NULL,
    VenSistema smallint NOT NULL,
    VenPanel smallint NOT NULL
)
GO

CREATE TABLE sisQueries (
    QueID smallint NOT NULL PRIMARY KEY,
    QueNombre varchar(200) NULL,
    QueScript text NULL
)
GO

-- The history log: the engine assigns the key.
CREATE TABLE sysLogs (
    SLoID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    SLoFecha datetime NOT NULL,
    SLoTipo smallint NOT NULL,
    SLoEmpresa int NOT NULL DEFAULT 0,
    SLoLocal int NOT NULL DEFAULT 0,
    SLoUsuario int NOT NULL DEFAULT 0,
    SLoIDAccion int NOT NULL DEFAULT 0,
    SLoCodigo1 int NULL,
    SLoCodigo2 int NULL
)
GO
CREATE INDEX IX_sysLogs_Empresa ON sysLogs (SLoEmpresa, SLoTipo)
GO
