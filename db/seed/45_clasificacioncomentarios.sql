-- The comment classifications a small company starts with: letter and background colours as
-- RGB numbers (red in the low byte), view id 76 of the generic lists.
INSERT INTO ClasificacionComentarios (CCoCodigo, CCoNombre, CCoColorFuente, CCoColorFondo, CCoIDTipoVista, Modificado) VALUES (1, 'General', 0, 16777215, 76, '20260101');
INSERT INTO ClasificacionComentarios (CCoCodigo, CCoNombre, CCoColorFuente, CCoColorFondo, CCoIDTipoVista, Modificado) VALUES (2, 'Cobranza', 25600, 14480860, 76, '20260101');
INSERT INTO ClasificacionComentarios (CCoCodigo, CCoNombre, CCoColorFuente, CCoColorFondo, CCoIDTipoVista, Modificado) VALUES (3, 'Reclamo', 160, 14803455, 76, '20260101');
INSERT INTO ClasificacionComentarios (CCoCodigo, CCoNombre, CCoColorFuente, CCoColorFondo, CCoIDTipoVista, Modificado) VALUES (4, 'Seguimiento', 8388608, 16772060, 76, '20260101');
INSERT INTO ClasificacionComentarios (CCoCodigo, CCoNombre, CCoColorFuente, CCoColorFondo, CCoIDTipoVista, Modificado) VALUES (5, 'Importante', 16777215, 1973960, 76, '20260101');
GO
-- New classifications take keys after these.
UPDATE genAutonumerico SET AutContador = 5 WHERE AutTabla = 'ClasificacionComentarios ';
GO
