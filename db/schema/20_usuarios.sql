-- Users, their rights and their preferences (the users-and-rights and preferences components).
-- Passwords are kept only as salted hashes.

CREATE TABLE sisUsuarios (
    UsuID int NOT NULL PRIMARY KEY,
    UsuNumero smallint NOT NULL,
    UsuNombre varchar(50) NOT NULL,
    UsuNombreCompleto varchar(100) NULL,
    UsuClave varchar(200) NOT NULL,
    UsuAdministrador bit NOT NULL DEFAULT 0,
    UsuActivo bit NOT NULL DEFAULT 1
)
GO
CREATE UNIQUE INDEX IX_sisUsuarios_Nombre ON sisUsuarios (UsuNombre)
GO

-- Rights letters of a user on a named object in a company (0: every company).
CREATE TABLE sisPermisos (
    PerIDUsuario int NOT NULL REFERENCES sisUsuarios (UsuID),
    PerObjeto varchar(50) NOT NULL,
    PerIDEmpresa int NOT NULL,
    PerLetras varchar(30) NOT NULL,
    CONSTRAINT PK_sisPermisos PRIMARY KEY (PerIDUsuario, PerObjeto, PerIDEmpresa)
)
GO

CREATE TABLE sisPreferencias (
    PreIDUsuario int NOT NULL,
    PreClave varchar(100) NOT NULL,
    PreValor varchar(2000) NULL,
    CONSTRAINT PK_sisPreferencias PRIMARY KEY (PreIDUsuario, PreClave)
)
GO

-- One-use tokens that let a program started from a session run as its user: only the token's
-- SHA-256 hash is kept, with the session that issued it (removed when that session ends) and the
-- moment it stops serving.
CREATE TABLE sisTokensSesion (
    TSeHash varchar(64) NOT NULL PRIMARY KEY,
    TSeSesion varchar(40) NOT NULL,
    TSeUsuario int NOT NULL REFERENCES sisUsuarios (UsuID),
    TSeVence datetime NOT NULL
)
GO
CREATE INDEX IX_sisTokensSesion_Sesion ON sisTokensSesion (TSeSesion)
GO
