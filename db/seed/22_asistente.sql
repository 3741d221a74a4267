-- Table counters of the set-up assistant's defaults.
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('RecetasImpuestos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('FormatoLDP', 0, 1);
GO
