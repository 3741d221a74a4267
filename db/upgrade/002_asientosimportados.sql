-- The import tool's record of the entries it stored from a file, so that importing the same rows
-- again skips them.
CREATE TABLE cceAsientosImportados (
    AImEmpresa int NOT NULL,
    AImArchivo char(64) NOT NULL,
    AImFila int NOT NULL,
    AImIDAsiento int NOT NULL,
    AImFecha datetime NOT NULL,
    AImUsuario int NULL,
    CONSTRAINT PK_cceAsientosImportados PRIMARY KEY (AImEmpresa, AImArchivo, AImFila)
)
GO
