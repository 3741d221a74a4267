-- Comments on the demo articles, of several classifications and dates.
INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo, ComMemo, ComClasificacion, ComFecha, ComUsuario, Modificado) VALUES (1, 2, 1, 'Proveedor habitual: pedir con una semana de anticipación.', 1, '20260112', 1, '20260112 09:30:00');
INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo, ComMemo, ComClasificacion, ComFecha, ComUsuario, Modificado) VALUES (2, 2, 2, 'Un cliente devolvió una horma en mal estado; revisar el lote.', 3, '20260203', 1, '20260203 16:05:00');
INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo, ComMemo, ComClasificacion, ComFecha, ComUsuario, Modificado) VALUES (3, 2, 2, 'Controlar la temperatura de la cámara antes de reponer.', 4, '20260210', 1, '20260210 11:20:00');
INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo, ComMemo, ComClasificacion, ComFecha, ComUsuario, Modificado) VALUES (4, 2, 3, 'Faltan talles L para la temporada.', 5, '20260301', 1, '20260301 10:00:00');
GO
UPDATE genAutonumerico SET AutContador = 4 WHERE AutTabla = 'Comentarios';
GO
