-- The charts in the ribbon search box: each runs the dynamic query command with the chart
-- document's route and the chart's script (sisQueries 501 to 504, seed/charts).
INSERT INTO Acciones (AccID, AccIDAccion, AccNombre, AccDescripcion, AccParametros, AccSistema) VALUES (501, 3000, 'Gráfica de ingresos y egresos por mes', 'Gráfica: ingresos, egresos y resultado en el tiempo', '27·#501', 2);
INSERT INTO Acciones (AccID, AccIDAccion, AccNombre, AccDescripcion, AccParametros, AccSistema) VALUES (502, 3000, 'Gráfica de saldos de caja y bancos', 'Gráfica: el disponible de cada cuenta de caja y bancos en el tiempo', '27·#502', 2);
INSERT INTO Acciones (AccID, AccIDAccion, AccNombre, AccDescripcion, AccParametros, AccSistema) VALUES (503, 3000, 'Gráfica de egresos por cuenta', 'Gráfica: en qué se gastó, por cuenta', '27·#503', 2);
INSERT INTO Acciones (AccID, AccIDAccion, AccNombre, AccDescripcion, AccParametros, AccSistema) VALUES (504, 3000, 'Gráfica de ventas por mes', 'Gráfica: ventas, costo de ventas y margen', '27·#504', 2);
GO
