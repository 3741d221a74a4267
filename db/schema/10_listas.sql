-- The generic list maintenance: list definitions (ABMGenerico, ABMGenericoControles), delete
-- rules (genForaneas) and per-user code lists (genListas); and the lists other code reads under
-- table names of their own, each a view over genCodigoTexto for its view id. The window writes
-- genCodigoTexto; writers through a view (the set-up assistant) reach it through the INSTEAD OF
-- triggers, which always file the row under the view's own id. Codes are not changed through a
-- view: the update trigger finds rows by their old code.

CREATE TABLE ABMGenerico (
    ABMIDFormVista smallint NOT NULL PRIMARY KEY,
    ABMTitulo varchar(60) NOT NULL,
    ABMNombreVista varchar(60) NOT NULL,
    ABMAnchoForm int NOT NULL,
    ABMSQLValidarDuplicados varchar(1000) NULL,
    ABMIDAyuda smallint NULL,
    ABMConsulta varchar(2000) NOT NULL,
    ABMColumnasNombre varchar(500) NOT NULL,
    ABMColumnasAncho varchar(255) NOT NULL,
    ABMColumnasAlineacion varchar(255) NOT NULL,
    ABMValidarAcceso varchar(100) NULL
)
GO

-- Several rows may name one field; each overrides the one read before it.
CREATE TABLE ABMGenericoControles (
    ACoIDFormVista smallint NOT NULL,
    ACoKeyControl varchar(20) NOT NULL,
    ACoCaption varchar(60) NULL,
    ACoLen smallint NULL,
    ACoObligatorio smallint NULL,
    ACoDuplicado smallint NULL,
    ACoAccionF2 varchar(10) NULL,
    ACoTipo smallint NULL,
    ACoDatosCombo varchar(1000) NULL
)
GO
CREATE INDEX IX_ABMGenericoControles_Vista ON ABMGenericoControles (ACoIDFormVista)
GO

-- Delete rules of a list, filed under its ABMNombreVista and run in ForOrdenSQL order.
CREATE TABLE genForaneas (
    ForTablaAControlar varchar(60) NOT NULL,
    ForOrdenSQL smallint NOT NULL,
    ForSQLForanea varchar(2000) NOT NULL,
    ForMensaje varchar(500) NULL,
    ForSQLUpdate varchar(2000) NULL,
    CONSTRAINT PK_genForaneas PRIMARY KEY (ForTablaAControlar, ForOrdenSQL)
)
GO

-- Codes joined by "," per list and user (list 1 of view 10: the categories the user's grid
-- shows; list 2: those whose mark is off).
CREATE TABLE genListas (
    LisIDLista smallint NOT NULL,
    LisIDClave int NOT NULL,
    LisLista text NULL,
    CONSTRAINT PK_genListas PRIMARY KEY (LisIDLista, LisIDClave)
)
GO


-- List 9: business lines.
CREATE VIEW genRamos AS
SELECT
    CTeCodigo AS RamCodigo,
    CTeTextoCorto AS RamNombre,
    CTeIDTipoVista AS RamIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 9
GO
CREATE TRIGGER genRamos_Insert ON genRamos INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, Modificado)
SELECT 9, inserted.RamCodigo, inserted.RamNombre, inserted.Modificado FROM inserted
GO
CREATE TRIGGER genRamos_Update ON genRamos INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.RamNombre FROM inserted WHERE inserted.RamCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.RamCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 9 AND CTeCodigo IN (SELECT deleted.RamCodigo FROM deleted)
GO
CREATE TRIGGER genRamos_Delete ON genRamos INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 9 AND CTeCodigo IN (SELECT deleted.RamCodigo FROM deleted)
GO

-- List 10: contact categories.
CREATE VIEW genClasificacionesEntes AS
SELECT
    CTeCodigo AS ClaCodigo,
    CTeTextoCorto AS ClaNombre,
    CTeTextoLargo AS ClaDescripcion,
    CTeValor1 AS ClaCatImpuesto,
    CTeValor2 AS ClaCatDescuento,
    CTeValor3 AS ClaTipoReferencia,
    CTeIDTipoVista AS ClaIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 10
GO
CREATE TRIGGER genClasificacionesEntes_Insert ON genClasificacionesEntes INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2, CTeValor3, Modificado)
SELECT 10, inserted.ClaCodigo, inserted.ClaNombre, inserted.ClaDescripcion, inserted.ClaCatImpuesto, inserted.ClaCatDescuento, inserted.ClaTipoReferencia, inserted.Modificado FROM inserted
GO
CREATE TRIGGER genClasificacionesEntes_Update ON genClasificacionesEntes INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.ClaNombre FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.ClaDescripcion FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.ClaCatImpuesto FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo),
    CTeValor2 = (SELECT inserted.ClaCatDescuento FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo),
    CTeValor3 = (SELECT inserted.ClaTipoReferencia FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.ClaCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 10 AND CTeCodigo IN (SELECT deleted.ClaCodigo FROM deleted)
GO
CREATE TRIGGER genClasificacionesEntes_Delete ON genClasificacionesEntes INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 10 AND CTeCodigo IN (SELECT deleted.ClaCodigo FROM deleted)
GO

-- List 14: projects.
CREATE VIEW cceProyectos AS
SELECT
    CTeCodigo AS ProCodigo,
    CTeTextoCorto AS ProNombre,
    CTeTextoLargo AS ProAbreviacion,
    CTeIDTipoVista AS ProIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 14
GO
CREATE TRIGGER cceProyectos_Insert ON cceProyectos INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, Modificado)
SELECT 14, inserted.ProCodigo, inserted.ProNombre, inserted.ProAbreviacion, inserted.Modificado FROM inserted
GO
CREATE TRIGGER cceProyectos_Update ON cceProyectos INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.ProNombre FROM inserted WHERE inserted.ProCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.ProAbreviacion FROM inserted WHERE inserted.ProCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.ProCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 14 AND CTeCodigo IN (SELECT deleted.ProCodigo FROM deleted)
GO
CREATE TRIGGER cceProyectos_Delete ON cceProyectos INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 14 AND CTeCodigo IN (SELECT deleted.ProCodigo FROM deleted)
GO

-- List 15: cost centres.
CREATE VIEW cceDepartamentos AS
SELECT
    CTeCodigo AS DepCodigo,
    CTeTextoCorto AS DepNombre,
    CTeTextoLargo AS DepAbreviacion,
    CTeIDTipoVista AS DepIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 15
GO
CREATE TRIGGER cceDepartamentos_Insert ON cceDepartamentos INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, Modificado)
SELECT 15, inserted.DepCodigo, inserted.DepNombre, inserted.DepAbreviacion, inserted.Modificado FROM inserted
GO
CREATE TRIGGER cceDepartamentos_Update ON cceDepartamentos INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.DepNombre FROM inserted WHERE inserted.DepCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.DepAbreviacion FROM inserted WHERE inserted.DepCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.DepCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 15 AND CTeCodigo IN (SELECT deleted.DepCodigo FROM deleted)
GO
CREATE TRIGGER cceDepartamentos_Delete ON cceDepartamentos INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 15 AND CTeCodigo IN (SELECT deleted.DepCodigo FROM deleted)
GO

-- List 16: taxes; ImpPosTblReceta is the tax's column in the recipe table.
CREATE VIEW cceImpuestos AS
SELECT
    CTeCodigo AS ImpCodigo,
    CTeTextoCorto AS ImpNombre,
    CTeTextoLargo AS ImpDescripcion,
    CTeValor2 AS ImpPosTblReceta,
    CTeIDTipoVista AS ImpIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 16
GO
CREATE TRIGGER cceImpuestos_Insert ON cceImpuestos INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor2, Modificado)
SELECT 16, inserted.ImpCodigo, inserted.ImpNombre, inserted.ImpDescripcion, inserted.ImpPosTblReceta, inserted.Modificado FROM inserted
GO
CREATE TRIGGER cceImpuestos_Update ON cceImpuestos INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.ImpNombre FROM inserted WHERE inserted.ImpCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.ImpDescripcion FROM inserted WHERE inserted.ImpCodigo = genCodigoTexto.CTeCodigo),
    CTeValor2 = (SELECT inserted.ImpPosTblReceta FROM inserted WHERE inserted.ImpCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.ImpCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 16 AND CTeCodigo IN (SELECT deleted.ImpCodigo FROM deleted)
GO
CREATE TRIGGER cceImpuestos_Delete ON cceImpuestos INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 16 AND CTeCodigo IN (SELECT deleted.ImpCodigo FROM deleted)
GO

-- List 17: tax rates.
CREATE VIEW cceTasasImpuestos AS
SELECT
    CTeCodigo AS TImCodigo,
    CTeTextoCorto AS TImNombre,
    CTeTextoLargo AS TImDescripcion,
    CTeValor1 AS TImIDImpuesto,
    CTeValor2 AS TImTasa,
    CTeIDTipoVista AS TImIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 17
GO
CREATE TRIGGER cceTasasImpuestos_Insert ON cceTasasImpuestos INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2, Modificado)
SELECT 17, inserted.TImCodigo, inserted.TImNombre, inserted.TImDescripcion, inserted.TImIDImpuesto, inserted.TImTasa, inserted.Modificado FROM inserted
GO
CREATE TRIGGER cceTasasImpuestos_Update ON cceTasasImpuestos INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.TImNombre FROM inserted WHERE inserted.TImCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.TImDescripcion FROM inserted WHERE inserted.TImCodigo = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.TImIDImpuesto FROM inserted WHERE inserted.TImCodigo = genCodigoTexto.CTeCodigo),
    CTeValor2 = (SELECT inserted.TImTasa FROM inserted WHERE inserted.TImCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.TImCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 17 AND CTeCodigo IN (SELECT deleted.TImCodigo FROM deleted)
GO
CREATE TRIGGER cceTasasImpuestos_Delete ON cceTasasImpuestos INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 17 AND CTeCodigo IN (SELECT deleted.TImCodigo FROM deleted)
GO

-- List 70: stock states.
CREATE VIEW EstadosStock AS
SELECT
    CTeCodigo AS EStID,
    CTeTextoCorto AS EStNombre,
    CTeTextoLargo AS EStDescripcion,
    CTeValor1 AS EStTipo,
    CTeIDTipoVista AS EStIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 70
GO
CREATE TRIGGER EstadosStock_Insert ON EstadosStock INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, Modificado)
SELECT 70, inserted.EStID, inserted.EStNombre, inserted.EStDescripcion, inserted.EStTipo, inserted.Modificado FROM inserted
GO
CREATE TRIGGER EstadosStock_Update ON EstadosStock INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.EStNombre FROM inserted WHERE inserted.EStID = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.EStDescripcion FROM inserted WHERE inserted.EStID = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.EStTipo FROM inserted WHERE inserted.EStID = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.EStID = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 70 AND CTeCodigo IN (SELECT deleted.EStID FROM deleted)
GO
CREATE TRIGGER EstadosStock_Delete ON EstadosStock INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 70 AND CTeCodigo IN (SELECT deleted.EStID FROM deleted)
GO

-- List 71: brands.
CREATE VIEW Marcas AS
SELECT
    CTeCodigo AS MarCodigo,
    CTeTextoCorto AS MarNombre,
    CTeTextoLargo AS MarDescripcion,
    CTeIDTipoVista AS MarIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 71
GO
CREATE TRIGGER Marcas_Insert ON Marcas INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, Modificado)
SELECT 71, inserted.MarCodigo, inserted.MarNombre, inserted.MarDescripcion, inserted.Modificado FROM inserted
GO
CREATE TRIGGER Marcas_Update ON Marcas INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.MarNombre FROM inserted WHERE inserted.MarCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.MarDescripcion FROM inserted WHERE inserted.MarCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.MarCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 71 AND CTeCodigo IN (SELECT deleted.MarCodigo FROM deleted)
GO
CREATE TRIGGER Marcas_Delete ON Marcas INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 71 AND CTeCodigo IN (SELECT deleted.MarCodigo FROM deleted)
GO

-- List 72: units of measure.
CREATE VIEW UnidadesMedidas AS
SELECT
    CTeCodigo AS UMeCodigo,
    CTeTextoCorto AS UMeNombre,
    CTeTextoLargo AS UMeAbreviacion,
    CTeValor1 AS UMeDecimales,
    CTeIDTipoVista AS UMeIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 72
GO
CREATE TRIGGER UnidadesMedidas_Insert ON UnidadesMedidas INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, Modificado)
SELECT 72, inserted.UMeCodigo, inserted.UMeNombre, inserted.UMeAbreviacion, inserted.UMeDecimales, inserted.Modificado FROM inserted
GO
CREATE TRIGGER UnidadesMedidas_Update ON UnidadesMedidas INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.UMeNombre FROM inserted WHERE inserted.UMeCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.UMeAbreviacion FROM inserted WHERE inserted.UMeCodigo = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.UMeDecimales FROM inserted WHERE inserted.UMeCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.UMeCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 72 AND CTeCodigo IN (SELECT deleted.UMeCodigo FROM deleted)
GO
CREATE TRIGGER UnidadesMedidas_Delete ON UnidadesMedidas INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 72 AND CTeCodigo IN (SELECT deleted.UMeCodigo FROM deleted)
GO

-- List 77: branches, per company (SucEmpresa).
CREATE VIEW Sucursales AS
SELECT
    CTeCodigo AS SucID,
    CTeTextoCorto AS SucNombre,
    CTeTextoLargo AS SucAmpliacion,
    CTeValor1 AS SucEmpresa,
    CTeValor2 AS SucTipo,
    CTeIDTipoVista AS SucIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 77
GO
CREATE TRIGGER Sucursales_Insert ON Sucursales INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2, Modificado)
SELECT 77, inserted.SucID, inserted.SucNombre, inserted.SucAmpliacion, inserted.SucEmpresa, inserted.SucTipo, inserted.Modificado FROM inserted
GO
CREATE TRIGGER Sucursales_Update ON Sucursales INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.SucNombre FROM inserted WHERE inserted.SucID = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.SucAmpliacion FROM inserted WHERE inserted.SucID = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.SucEmpresa FROM inserted WHERE inserted.SucID = genCodigoTexto.CTeCodigo),
    CTeValor2 = (SELECT inserted.SucTipo FROM inserted WHERE inserted.SucID = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.SucID = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 77 AND CTeCodigo IN (SELECT deleted.SucID FROM deleted)
GO
CREATE TRIGGER Sucursales_Delete ON Sucursales INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 77 AND CTeCodigo IN (SELECT deleted.SucID FROM deleted)
GO

-- List 78: tax categories of contacts.
CREATE VIEW CatImpClientes AS
SELECT
    CTeCodigo AS CICCodigo,
    CTeTextoCorto AS CICNombre,
    CTeTextoLargo AS CICAbreviacion,
    CTeIDTipoVista AS CICIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 78
GO
CREATE TRIGGER CatImpClientes_Insert ON CatImpClientes INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, Modificado)
SELECT 78, inserted.CICCodigo, inserted.CICNombre, inserted.CICAbreviacion, inserted.Modificado FROM inserted
GO
CREATE TRIGGER CatImpClientes_Update ON CatImpClientes INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.CICNombre FROM inserted WHERE inserted.CICCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.CICAbreviacion FROM inserted WHERE inserted.CICCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.CICCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 78 AND CTeCodigo IN (SELECT deleted.CICCodigo FROM deleted)
GO
CREATE TRIGGER CatImpClientes_Delete ON CatImpClientes INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 78 AND CTeCodigo IN (SELECT deleted.CICCodigo FROM deleted)
GO

-- List 79: tax categories of article types.
CREATE VIEW CatImpTipoArticulo AS
SELECT
    CTeCodigo AS CIACodigo,
    CTeTextoCorto AS CIANombre,
    CTeTextoLargo AS CIAAbreviacion,
    CTeIDTipoVista AS CIAIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 79
GO
CREATE TRIGGER CatImpTipoArticulo_Insert ON CatImpTipoArticulo INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, Modificado)
SELECT 79, inserted.CIACodigo, inserted.CIANombre, inserted.CIAAbreviacion, inserted.Modificado FROM inserted
GO
CREATE TRIGGER CatImpTipoArticulo_Update ON CatImpTipoArticulo INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.CIANombre FROM inserted WHERE inserted.CIACodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.CIAAbreviacion FROM inserted WHERE inserted.CIACodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.CIACodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 79 AND CTeCodigo IN (SELECT deleted.CIACodigo FROM deleted)
GO
CREATE TRIGGER CatImpTipoArticulo_Delete ON CatImpTipoArticulo INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 79 AND CTeCodigo IN (SELECT deleted.CIACodigo FROM deleted)
GO

-- List 86: workstations; TerSucursal is the branch (SucID).
CREATE VIEW Terminales AS
SELECT
    CTeCodigo AS TerID,
    CTeTextoCorto AS TerNombre,
    CTeTextoLargo AS TerAmpliacion,
    CTeValor1 AS TerSucursal,
    CTeIDTipoVista AS TerIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 86
GO
CREATE TRIGGER Terminales_Insert ON Terminales INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, Modificado)
SELECT 86, inserted.TerID, inserted.TerNombre, inserted.TerAmpliacion, inserted.TerSucursal, inserted.Modificado FROM inserted
GO
CREATE TRIGGER Terminales_Update ON Terminales INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.TerNombre FROM inserted WHERE inserted.TerID = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.TerAmpliacion FROM inserted WHERE inserted.TerID = genCodigoTexto.CTeCodigo),
    CTeValor1 = (SELECT inserted.TerSucursal FROM inserted WHERE inserted.TerID = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.TerID = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 86 AND CTeCodigo IN (SELECT deleted.TerID FROM deleted)
GO
CREATE TRIGGER Terminales_Delete ON Terminales INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 86 AND CTeCodigo IN (SELECT deleted.TerID FROM deleted)
GO

-- List 108: journal books; LibDelSistema marks the books the system itself posts to.
CREATE VIEW genLibros AS
SELECT
    CTeCodigo AS LibCodigo,
    CTeTextoCorto AS LibNombre,
    CTeTextoLargo AS LibDescripcion,
    ISNULL(CTeSiNo1, 0) AS LibDelSistema,
    CTeIDTipoVista AS LibIdTipoVista,
    Modificado
FROM genCodigoTexto
WHERE CTeIDTipoVista = 108
GO
CREATE TRIGGER genLibros_Insert ON genLibros INSTEAD OF INSERT AS
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeSiNo1, Modificado)
SELECT 108, inserted.LibCodigo, inserted.LibNombre, inserted.LibDescripcion, inserted.LibDelSistema, inserted.Modificado FROM inserted
GO
CREATE TRIGGER genLibros_Update ON genLibros INSTEAD OF UPDATE AS
UPDATE genCodigoTexto SET
    CTeTextoCorto = (SELECT inserted.LibNombre FROM inserted WHERE inserted.LibCodigo = genCodigoTexto.CTeCodigo),
    CTeTextoLargo = (SELECT inserted.LibDescripcion FROM inserted WHERE inserted.LibCodigo = genCodigoTexto.CTeCodigo),
    CTeSiNo1 = (SELECT inserted.LibDelSistema FROM inserted WHERE inserted.LibCodigo = genCodigoTexto.CTeCodigo),
    Modificado = (SELECT inserted.Modificado FROM inserted WHERE inserted.LibCodigo = genCodigoTexto.CTeCodigo)
WHERE CTeIDTipoVista = 108 AND CTeCodigo IN (SELECT deleted.LibCodigo FROM deleted)
GO
CREATE TRIGGER genLibros_Delete ON genLibros INSTEAD OF DELETE AS
DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 108 AND CTeCodigo IN (SELECT deleted.LibCodigo FROM deleted)
GO
