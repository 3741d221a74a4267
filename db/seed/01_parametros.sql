-- System parameters every subsystem reads.
-- Date literals are written as 'yyyymmdd': SQL Server reads that form the same way whatever the
-- login's language, and the embedded engine compares dates by value whatever their text form.
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defBDDateFormat', NULL, 'yyyymmdd', 'Formato de las fechas en las instrucciones SQL');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defBDDateCharSQLs', NULL, '''', 'Delimitador de las fechas en las instrucciones SQL');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defPais', 1, NULL, 'País de la instalación');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_MultiUsuario', 0, NULL, 'Modo multiusuario: 1 pide el ingreso de un usuario');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_HomeMultiUser', 0, NULL, 'Modo multiusuario de la edición VYM03');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_Colores_VYM01', NULL, 'VYM01', '15784893|11829830|8388608|14732467');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_Colores_VYM04', NULL, 'VYM04', '14872561|10061943|6697728|13424820');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_WebVersionVYM01', NULL, '1', 'Versión de las páginas');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_VersionUpgrade', NULL, '2026.0001', 'Versión de la base de datos');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('com_EstadosNormales', NULL, '0,1', 'Estados de los comprobantes vigentes');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('com_HacerLogs', 0, NULL, 'Registrar en sysLogs las operaciones de los comprobantes');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('com_Validacion1', 0, NULL, 'Validar si el contacto es moroso');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('com_Validacion2', 0, NULL, 'Realizar validaciones especiales');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('ProcesosExcluirComps', 0, NULL, 'Excluir comprobantes de los procesos');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_LibroAsientoApertura', 2, NULL, 'Libro de los asientos de apertura');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_LibroAsientoCierre', 3, NULL, 'Libro de los asientos de cierre');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_LibroAsientoPrimeraApertura', 4, NULL, 'Libro del primer asiento de apertura');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_LibroAsientoResumen', 5, NULL, 'Libro de los asientos resumen');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('sis_LibroADC', 6, NULL, 'Libro de los asientos de diferencia de cambio');
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('defDownAuto', 0, NULL, 'Descarga automática de cotizaciones al iniciar');
GO
