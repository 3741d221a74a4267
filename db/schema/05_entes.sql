-- Contacts, comments and the generic coded lists.

CREATE TABLE genEntes (
    EntID int NOT NULL PRIMARY KEY,
    EntGuardarComo varchar(150) NOT NULL,
    EntNombre1 varchar(100) NULL,
    EntNombre2 varchar(100) NULL,
    EntOwner varchar(60) NULL,
    EntClasificacion int NULL,
    EntFechaEliminado datetime NULL
)
GO

CREATE TABLE ClasificacionComentarios (
    CCoCodigo int NOT NULL PRIMARY KEY,
    CCoNombre varchar(60) NOT NULL,
    CCoColorFuente int NULL,
    CCoColorFondo int NULL,
    CCoIDTipoVista smallint NULL,
    Modificado datetime NULL
)
GO

CREATE TABLE Comentarios (
    ComID int NOT NULL PRIMARY KEY,
    ComTipo smallint NOT NULL,
    ComIDTipo int NOT NULL,
    ComMemo text NULL,
    ComClasificacion int NULL REFERENCES ClasificacionComentarios (CCoCodigo),
    ComFecha datetime NULL,
    ComUsuario int NULL,
    Modificado datetime NULL
)
GO
CREATE INDEX IX_Comentarios_Tipo ON Comentarios (ComTipo, ComIDTipo)
GO

-- Every simple coded list of the generic list screen, told apart by view id.
CREATE TABLE genCodigoTexto (
    CTeIDTipoVista smallint NOT NULL,
    CTeCodigo int NOT NULL,
    CTeTextoCorto varchar(60) NOT NULL,
    CTeTextoLargo varchar(255) NULL,
    CTeValor1 float NULL,
    CTeValor2 float NULL,
    CTeValor3 float NULL,
    CTeSiNo1 bit NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_genCodigoTexto PRIMARY KEY (CTeIDTipoVista, CTeCodigo)
)
GO
