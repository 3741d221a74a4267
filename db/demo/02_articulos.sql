-- A few articles of the demo company, for the article finder.
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca) VALUES (1, 1, 'A001', 'Yerba mate 1 kg', 'Yerba 1kg', 'Yerba', 1, 1);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca) VALUES (2, 1, 'A002', 'Queso colonia', 'Queso', 'Queso al peso', 2, 1);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtMarca) VALUES (3, 1, 'A003', 'Camiseta', 'Camiseta', 'Camiseta algodón', 1, NULL);
INSERT INTO ArticuloVariedad (AVaID, AVaArticulo, AVaNombre) VALUES (1, 3, 'Talle M');
INSERT INTO ArticuloVariedad (AVaID, AVaArticulo, AVaNombre) VALUES (2, 3, 'Talle L');
INSERT INTO ArticuloCodigoBarras (ACBCodigo, ACBArticulo, ACBVariedad, ACBCantidad, ACBLargo) VALUES ('7730000000017', 1, 0, 1, 13);
INSERT INTO ArticuloCodigoBarras (ACBCodigo, ACBArticulo, ACBVariedad, ACBCantidad, ACBLargo) VALUES ('20002%', 2, 0, 1, 13);
INSERT INTO ArticuloCodigoBarras (ACBCodigo, ACBArticulo, ACBVariedad, ACBCantidad, ACBLargo) VALUES ('7730000000031', 3, 1, 1, 13);
GO
INSERT INTO TipoDePrecio (TPrID, TPrEmpresa, TPrListaPrecio, TPrTipo, TPrAbreviacion) VALUES (1, 1, 1, 1, 'PV');
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (1, 0, 1, 1, 1, 215);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (2, 0, 1, 1, 1, 389.5);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (3, 1, 1, 1, 1, 450);
INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad, PViMoneda, PViPrecio) VALUES (3, 2, 1, 1, 1, 450);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (1, 0, 120);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (2, 0, 14.25);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (3, 1, 8);
INSERT INTO StockDisponible (SDiArticulo, SDiVariedad, SDiCantidad) VALUES (3, 2, 5);
GO
