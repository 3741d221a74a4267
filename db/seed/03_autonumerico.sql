-- Table counters: the next key of each table is AutContador + 1.
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceEmpresas', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('Sucursales', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('Terminales', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceCuentas', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceAsientos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceProyectos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceTipoComprobante', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genEntes', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genMovimientosFrecuentes', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('Comentarios', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('ClasificacionComentarios ', 0, 1);
GO
