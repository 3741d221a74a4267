-- Two monthly frequent movements of the demo company with their schedules.
INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa, MFrUsuario, MFrEstado) VALUES (1, 'Alquiler de la oficina', '200001000000000000', 1, NULL, 0);
INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, MFrEmpresa, MFrUsuario, MFrEstado) VALUES (2, 'Sueldos del personal', '211001000000000000', 1, NULL, 0);
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'genMovimientosFrecuentes';
INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, AMFActiva) VALUES (1, '20261101', 1);
INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, AMFActiva) VALUES (2, '20261210', 1);
GO
