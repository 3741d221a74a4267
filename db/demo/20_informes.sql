-- What the stored reports need beyond the year's registered entries: expense accounts of the
-- deductible and non-deductible types, the projects and cost centres of the lists on some lines, a
-- deleted entry (which no report counts), contacts (one name with an
-- apostrophe) and frequent movements of each kind, with schedules.
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (22, 1, '5.6', 'Honorarios profesionales', 41, 1, 12, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (23, 1, '5.7', 'Multas y recargos', 42, 1, 12, 0);
UPDATE genAutonumerico SET AutContador = 23 WHERE AutTabla = 'cceCuentas';
GO
-- Rent and salaries by cost centre; the export sales by project.
UPDATE cceAsientoCuenta SET ACuDepartamento = 1 WHERE ACuCuenta = 17 AND ACuDebe IS NOT NULL;
UPDATE cceAsientoCuenta SET ACuDepartamento = 2 WHERE ACuCuenta = 14 AND ACuDebe IS NOT NULL;
UPDATE cceAsientoCuenta SET ACuProyecto = 1, ACuDepartamento = 2 WHERE ACuCuenta = 11 AND ACuIDAsiento IN (SELECT AsiID FROM cceAsientos WHERE AsiLeyenda LIKE 'Venta al exterior%');
GO
INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, AsiFechaIngreso, AsiTipo, AsiEstado, AsiFechaEstado, AsiLeyenda, AsiFechaModificado) VALUES (117, 1, '20261116', '20261116', 1, 1, '20261116', 'Honorarios del estudio contable', '20261116');
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC, ACuProyecto, ACuDepartamento) VALUES (117, 1, 22, 24000.00, NULL, 24000.00, 1, 1);
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC) VALUES (117, 2, 3, NULL, 24000.00, 24000.00);
INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, AsiFechaIngreso, AsiTipo, AsiEstado, AsiFechaEstado, AsiLeyenda, AsiFechaModificado) VALUES (118, 1, '20261118', '20261118', 1, 1, '20261118', 'Multa por presentación tardía', '20261118');
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC, ACuDepartamento) VALUES (118, 1, 23, 3150.00, NULL, 3150.00, 1);
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC) VALUES (118, 2, 2, NULL, 3150.00, 3150.00);
-- A deleted entry (state 9); the year's drafts and its incomplete entry are in its own file.
INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, AsiFechaIngreso, AsiTipo, AsiEstado, AsiFechaEstado, AsiLeyenda, AsiFechaModificado) VALUES (119, 1, '20261212', '20261212', 1, 9, '20261213', 'Venta anulada (en la papelera)', '20261212');
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC) VALUES (119, 1, 2, 7770.00, NULL, 7770.00);
INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, ACuHaber, ACuImporteMC) VALUES (119, 2, 11, NULL, 7770.00, 7770.00);
UPDATE genAutonumerico SET AutContador = 119 WHERE AutTabla = 'cceAsientos';
GO
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (301, 'O''Brien Importaciones', 'O''Brien', 'Importaciones', 1, NULL);
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (302, 'Estudio Contable Ríos', 'Estudio Contable', 'Ríos', 1, NULL);
GO
-- A journal entry (1), a document (2), a notice (3) and a task list (5) among the frequent
-- movements, with schedules.
INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa, MFrUsuario, MFrEstado, MFRTipo, MFRModalidad) VALUES (3, 'Factura mensual del estudio contable', '200001000000000000', 1, NULL, 0, 2, 2);
INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa, MFrUsuario, MFrEstado, MFRTipo, MFRModalidad) VALUES (4, 'Vencimiento de impuestos', '200001000000000000', 1, NULL, 0, 3, NULL);
INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa, MFrUsuario, MFrEstado, MFRTipo, MFRModalidad) VALUES (5, 'Cierre de mes', '200001000000000000', 1, NULL, 0, 5, NULL);
UPDATE genAutonumerico SET AutContador = 5 WHERE AutTabla = 'genMovimientosFrecuentes';
INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, AMFActiva) VALUES (3, '20261201', 1);
INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, AMFActiva) VALUES (4, '20261218', 1);
INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, AMFActiva) VALUES (5, '20261230', 1);
GO
