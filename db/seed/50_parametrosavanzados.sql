-- Advanced parameters: the parameters a user tunes in the advanced parameters window. Each one is
-- a genParametros row whose ParDescripcion is a descriptor, fields joined by "|": the mark ("·"
-- the value is in the row itself, "+" it is an item of the company's EmpPrms), the description
-- (for "+" the item's key, the row's ParTexto being the description), the type (1 whole number,
-- 2 amount, 3 text, 4 date, 5 look-up) and, for look-ups, the statement that lists code and name
-- with the fragment that stands for "[1]" when a stored code is described.
-- Rows whose ParDescripcion is data (sis_Colores_*) or whose reader wants another text stay as
-- they are.
UPDATE genParametros SET ParDescripcion = '·|Libro de los asientos de apertura|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]' WHERE ParNombre = 'sis_LibroAsientoApertura';
UPDATE genParametros SET ParDescripcion = '·|Libro de los asientos de cierre|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]' WHERE ParNombre = 'sis_LibroAsientoCierre';
UPDATE genParametros SET ParDescripcion = '·|Libro del primer asiento de apertura|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]' WHERE ParNombre = 'sis_LibroAsientoPrimeraApertura';
UPDATE genParametros SET ParDescripcion = '·|Libro de los asientos resumen|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]' WHERE ParNombre = 'sis_LibroAsientoResumen';
UPDATE genParametros SET ParDescripcion = '·|Libro de los asientos de diferencia de cambio|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]' WHERE ParNombre = 'sis_LibroADC';
UPDATE genParametros SET ParDescripcion = '·|Descargar las cotizaciones al iniciar (1 sí, 0 no)|1' WHERE ParNombre = 'defDownAuto';
UPDATE genParametros SET ParDescripcion = '·|Excluir de los informes los comprobantes de proceso (1 sí, 0 no)|1' WHERE ParNombre = 'ProcesosExcluirComps';
UPDATE genParametros SET ParDescripcion = '·|Estados de los comprobantes vigentes (códigos separados por comas)|3' WHERE ParNombre = 'com_EstadosNormales';
GO

-- The company parameters other parts read: the default journal book and the process document types.
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('emp_LIB', NULL, 'Libro predeterminado de los asientos', '+|LIB|5|Select LibCodigo, LibNombre From genLibros Where LibNombre Like ''[Texto]%'' [1] Order By LibNombre|And LibCodigo = [Codigo]');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('emp_PCCI', NULL, 'Tipo de comprobante de proceso PCCI', '+|PCCI|5|Select TCoCodigo, TCoNombre From cceTipoComprobante Where TCoIDEmpresa = [2] And TCoNombre Like ''[Texto]%'' [1] Order By TCoNombre|And TCoCodigo = [Codigo]');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('emp_PCCP', NULL, 'Tipo de comprobante de proceso PCCP', '+|PCCP|5|Select TCoCodigo, TCoNombre From cceTipoComprobante Where TCoIDEmpresa = [2] And TCoNombre Like ''[Texto]%'' [1] Order By TCoNombre|And TCoCodigo = [Codigo]');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('emp_PCMP', NULL, 'Tipo de comprobante de proceso PCMP', '+|PCMP|5|Select TCoCodigo, TCoNombre From cceTipoComprobante Where TCoIDEmpresa = [2] And TCoNombre Like ''[Texto]%'' [1] Order By TCoNombre|And TCoCodigo = [Codigo]');
GO

-- Settings of the options window not seeded before; the defaults name rows of the demo lists
-- (contact category 1, unit 1, stock state 1, price list 1). No tax recipe list exists yet: 0
-- names none, so the window proposes the list's first recipe.
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('com_NivelAsociacion', NULL, '000', 'Criterios de asociación de artículos entre comprobantes: variedad, estado e importe');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defClasificacionClientes', 1, NULL, 'Categoría de contacto predeterminada');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defUMedida', 1, NULL, 'Unidad de medida predeterminada');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defRecetaImpuesto', 0, NULL, 'Receta de impuestos predeterminada');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defEstadoStock', 1, NULL, 'Estado de stock predeterminado');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defListaDePrecios', 1, NULL, 'Lista de precios predeterminada');
GO
