-- More demo articles for the article finder: a cash price list (list 0), article types, a
-- supplier, a discount category, an article sold only through its varieties, weighed barcodes
-- with the variable part at either end, articles out of use and off sale, and a photo (the
-- database tool writes the picture and the company's image folder).
-- The supplier's key stays clear of the low keys that tests of the demo database give contacts.
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2) VALUES (100, 'Distribuidora del Sur S.A.', 'Distribuidora', 'del Sur');
UPDATE genAutonumerico SET AutContador = 100 WHERE AutTabla = 'genEntes' AND AutContador < 100;
INSERT INTO CategoriaDescuento (CDeCodigo, CDeNombre) VALUES (1, 'Mayorista');
GO
UPDATE Articulo SET ArtProveedor = 100, ArtCodigoProveedor = 'DS-100', ArtFoto = 'yerba.png', ArtDescripcionLarga = 'Yerba mate con palo, paquete de 1 kg.' WHERE ArtID = 1;
UPDATE Articulo SET ArtProveedor = 100, ArtCodigoProveedor = 'DS-200', ArtCatDescuento = 1 WHERE ArtID = 2;
INSERT INTO ArticuloVariedad (AVaID, AVaArticulo, AVaNombre, AVaEnUso) VALUES (3, 3, 'Talle XL', 0);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca, ArtNoUtilizarGenerico) VALUES (4, 1, 'A004', 'Zapatillas deportivas', 'Zapatillas', 'Zapatillas de correr', 1, 1, 1);
INSERT INTO ArticuloVariedad (AVaID, AVaArticulo, AVaNombre) VALUES (1, 4, 'Talle 40');
INSERT INTO ArticuloVariedad (AVaID, AVaArticulo, AVaNombre) VALUES (2, 4, 'Talle 42');
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca) VALUES (5, 1, 'A005', 'Jamón cocido', 'Jamón', 'Jamón al peso', 2, 1);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtEnUso) VALUES (6, 1, 'A006', 'Té verde', 'Té verde', 'Té en hebras', 1, 0);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtTipo) VALUES (7, 1, 'S001', 'Servicio de entrega a domicilio', 'Entrega', 'Entrega', 1, 2);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtEnVenta) VALUES (8, 1, 'A008', 'Envase retornable', 'Envase', 'Envase de vidrio', 1, 0);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca) VALUES (9, 1, 'A009', 'Galletitas D''Oro', 'Galletitas', 'Galletitas dulces', 1, 1);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida) VALUES (10, 1, 'A010', 'Agua mineral sin gas 2 l', 'Agua sin gas', 'Agua mineral', 1);
INSERT INTO ArticuloCodigoBarras (ACBCodigo, ACBArticulo, ACBVariedad, ACBCantidad, ACBLargo) VALUES ('%54321', 5, 0, 0.5, 9);
INSERT INTO ArticuloCodigoBarras (ACBCodigo, ACBArticulo, ACBVariedad, ACBCantidad, ACBLargo) VALUES ('7790000000040', 4, 1, 1, 0);
GO
INSERT INTO TipoDePrecio (TPrID, TPrEmpresa, TPrListaPrecio, TPrTipo, TPrAbreviacion) VALUES (2, 1, 0, 1, 'CONT');
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (1, 0, 2, 1, 1, 199.9);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (2, 0, 2, 1, 1, 359);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (3, 1, 2, 1, 1, 420);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (3, 2, 2, 1, 1, 420);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (4, 1, 2, 1, 1, 2490);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (4, 2, 2, 1, 1, 2590);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (5, 0, 2, 1, 1, 610);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (9, 0, 2, 1, 1, 75.5);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (4, 1, 6);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (4, 2, 3);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (5, 0, 7.5);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (9, 0, 40);
GO
