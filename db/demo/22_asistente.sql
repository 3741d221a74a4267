-- What the set-up assistant finds in the demo company: the credit-card account (2.2) beside the
-- cash and the two banks, and the first tax recipe, from which the assistant derives one
-- category and one recipe per rate of the tax.
INSERT INTO RecetasImpuestos (RImID, RImNombre, RImCoefNeteo, RImEnUso, RImImp1) VALUES (1, 'Receta inicial', 1, 1, 0);
UPDATE genAutonumerico SET AutContador = 1, AutPartida = 1 WHERE AutTabla = 'RecetasImpuestos';
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('TipodePrecio', 3, 1);
GO
