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
