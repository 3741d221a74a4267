-- The windows of the desktop panels of system 2, this accounting application. VenPanel holds a
-- bit per panel the window may stand on: 2 the desktop panel (0), 4 the accounting panel (1).
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (1, 'Tareas pendientes', 2, 2);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (2, 'Calendario', 2, 6);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (3, 'Avisos y recordatorios', 2, 2);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (4, 'Accesos directos', 2, 6);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (5, 'Últimos asientos', 2, 4);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (6, 'Asientos en borrador', 2, 4);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (7, 'Saldos de disponibilidades', 2, 4);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (8, 'Cuentas más usadas', 2, 4);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (9, 'Movimientos frecuentes', 2, 6);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (10, 'Mis cotizaciones', 2, 6);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (11, 'Gráfico de cotizaciones', 2, 6);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (12, 'Empresas visitadas', 2, 2);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (13, 'Novedades', 2, 2);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (14, 'Comprobantes agendados', 2, 2);
INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, VenSistema, VenPanel) VALUES (15, 'Resumen de la empresa', 2, 4);
GO
