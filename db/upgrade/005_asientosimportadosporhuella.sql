-- The import tool knows an imported entry by what it held (AImHuella) instead of by its file and
-- row: one note per entry. The notes written before keep their entry, company, date and user and
-- have no fingerprint; the import tool works out the fingerprint of such an entry from the books.
-- Only system content changed besides: the stored pages (the left menu and greeting of a
-- single-user session, the wording of parts not installed, the chart's print page on one sheet)
-- and the authorisation reports' button; the upgrade brings them after the steps.
CREATE TABLE cceAsientosImportadosAnteriores (AImIDAsiento int NOT NULL PRIMARY KEY, AImEmpresa int NOT NULL, AImFecha datetime NOT NULL, AImUsuario int NULL)
GO
INSERT INTO cceAsientosImportadosAnteriores (AImIDAsiento, AImEmpresa, AImFecha, AImUsuario)
SELECT AImIDAsiento, MIN(AImEmpresa), MIN(AImFecha), MIN(AImUsuario) FROM cceAsientosImportados GROUP BY AImIDAsiento
GO
DROP TABLE cceAsientosImportados
GO
CREATE TABLE cceAsientosImportados (AImIDAsiento int NOT NULL PRIMARY KEY, AImEmpresa int NOT NULL, AImHuella char(64) NULL, AImFecha datetime NOT NULL, AImUsuario int NULL)
GO
CREATE INDEX IX_cceAsientosImportados_Huella ON cceAsientosImportados (AImEmpresa, AImHuella)
GO
INSERT INTO cceAsientosImportados (AImIDAsiento, AImEmpresa, AImHuella, AImFecha, AImUsuario)
SELECT AImIDAsiento, AImEmpresa, NULL, AImFecha, AImUsuario FROM cceAsientosImportadosAnteriores
GO
DROP TABLE cceAsientosImportadosAnteriores
GO
