-- The article types every company starts with, and how the article finder lists its matches
-- (2: with the price and the stock).
INSERT INTO TipoArticulo (TArID, TArNombre, TArMueveStock) VALUES (1, 'Mercadería', 1);
INSERT INTO TipoArticulo (TArID, TArNombre, TArMueveStock) VALUES (2, 'Servicio', 0);
INSERT INTO genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) VALUES ('FmtCabezalArticulo', 2, NULL, 'Columnas de la lista de artículos: 0 código y nombre, 1 con precio, 2 con precio y stock, 3 con descripción y marca');
GO
