-- The document classes. Issued classes are 1, 6, 7, 9, 10, 12 and 18 (CCoEmitido 1); 8 is the
-- receipt; 2 and 4 the received credit invoice and credit note. 18, the stock adjustment, has
-- no stock sign of its own: each line says whether it adds or removes.
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (1, 'Factura contado emitida', 1, 1, 1, 10, 1, 1, -1, 0, 1, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (2, 'Factura crédito recibida', -1, 1, 1, 11, 1, 0, 1, -1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (3, 'Factura contado recibida', -1, 1, 1, 11, 1, 0, 1, 0, 1, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (4, 'Nota de crédito recibida', -1, 1, 1, 11, 1, 1, -1, 1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (5, 'Nota de débito recibida', -1, 1, 0, NULL, 1, 0, 0, -1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (6, 'Factura crédito emitida', 1, 1, 1, 10, 1, 1, -1, 1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (7, 'Nota de débito emitida', 1, 1, 0, NULL, 1, 1, 0, 1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (8, 'Recibo', 1, 0, 0, NULL, 1, 1, 0, -1, 1, 0);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (9, 'Nota de crédito emitida', 1, 1, 1, 10, 1, 0, 1, -1, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (10, 'Remito emitido', 1, 2, 1, NULL, 0, 0, -1, 0, 0, 0);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (11, 'Remito recibido', -1, 2, 1, NULL, 0, 0, 1, 0, 0, 0);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (12, 'Pedido de cliente', 1, 3, 0, NULL, 0, 0, -1, 0, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (13, 'Orden de compra', -1, 3, 0, NULL, 0, 0, 1, 0, 0, 1);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (14, 'Transferencia entre sucursales', 1, 4, 1, NULL, 0, 0, -1, 0, 0, 0);
INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, CCoGrupoStock, CCoMueveStock, CCoMueveStockCon, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte, CCoOperaContado, CCoTipoImpuesto) VALUES (18, 'Ajuste de stock', 1, 1, 1, NULL, 0, 0, 0, 0, 0, 0);
GO
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceComprobantes', 0, 1);
GO

-- Print layouts by kind: one per issued class, the promissory note, the card voucher, two
-- auxiliary reports, and the receipt with its notes.
INSERT INTO ReportesCFG (RepID, RepNombre) VALUES (1, 'Comprobante A4');
INSERT INTO ReportesCFG (RepID, RepNombre) VALUES (2, 'Ticket 80 mm');
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (1, 'Factura contado', 1, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (2, 'Factura contado ticket', 1, 2);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (3, 'Factura crédito', 6, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (4, 'Nota de débito', 7, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (5, 'Nota de crédito', 9, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (6, 'Recibo', 8, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (7, 'Remito', 10, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (8, 'Pedido de cliente', 12, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (9, 'Transferencia entre sucursales', 14, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (10, 'Ajuste de stock', 18, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (11, 'Vale', -1, 2);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (12, 'Vaucher de tarjeta', -5, 2);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (13, 'Orden de entrega', -2, 2);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (14, 'Etiquetas de envío', -4, 1);
INSERT INTO Reportes (RepID, RepNombre, RepTipo, RepConfiguracion) VALUES (15, 'Reporte interno', -3, 1);
GO

-- Known document-type names offered by the new-type wizard.
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (1, 'Factura contado', 'Venta cobrada en el momento', 1);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (2, 'Factura crédito', 'Venta a cobrar en cuotas o a plazo', 6);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (3, 'Ticket', 'Venta contado emitida en impresora fiscal o ticketera', 1);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (4, 'Nota de crédito', 'Devolución o descuento sobre una venta', 9);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (5, 'Nota de débito', 'Recargo o interés sobre una venta', 7);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (6, 'Recibo de cobro', 'Cobro de facturas crédito de clientes', 8);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (7, 'Remito', 'Entrega de mercadería sin factura', 10);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (8, 'Pedido de cliente', 'Mercadería pedida por un cliente', 12);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (9, 'Orden de compra', 'Pedido de mercadería a un proveedor', 13);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (10, 'Factura de proveedor contado', 'Compra pagada en el momento', 3);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (11, 'Factura de proveedor crédito', 'Compra a pagar a plazo', 2);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (12, 'Nota de crédito de proveedor', 'Devolución o descuento sobre una compra', 4);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (13, 'Nota de débito de proveedor', 'Recargo de un proveedor sobre una compra', 5);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (14, 'Remito de proveedor', 'Mercadería recibida sin factura', 11);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (15, 'Transferencia entre sucursales', 'Mercadería enviada a otra sucursal', 14);
INSERT INTO DicTipoComprobante (DicID, DicNombre, DicComentario, DicClasificacion) VALUES (16, 'Ajuste de stock', 'Corrección de existencias', 18);
GO
