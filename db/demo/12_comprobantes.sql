-- Accounts of the types the document types' rounding, discount and card-debt fields ask for.
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (19, 1, '4.2', 'Redondeos', 30, 1, 10, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (20, 1, '5.5', 'Descuentos concedidos', 92, 1, 12, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (21, 1, '2.2', 'Tarjetas de crédito a pagar', 21, 1, 6, 0);
UPDATE genAutonumerico SET AutContador = 21 WHERE AutTabla = 'cceCuentas';
GO
-- The demo company's usual document types and their configuration in the head office
-- (branch 1): the cash invoice numbers itself (series A), the credit invoice's credits are
-- collected with the receipt, and the receipt charges arrears with the debit note and gives
-- prompt-payment discounts with the credit note.
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (1, 1, 'Factura contado', 'FCO', 1, 1, 1);
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (2, 1, 'Factura crédito', 'FCR', 6, 1, 1);
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (3, 1, 'Nota de crédito', 'NCR', 9, 1, 1);
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (4, 1, 'Nota de débito', 'NDE', 7, 1, 1);
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (5, 1, 'Recibo', 'REC', 8, 0, 1);
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (6, 1, 'Remito', 'REM', 10, 0, 0);
-- The customer's order, which the invoice serves and the delivery note then delivers.
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (8, 1, 'Pedido', 'PED', 12, 0, 0);
UPDATE genAutonumerico SET AutContador = 8 WHERE AutTabla = 'cceTipoComprobante';
GO
INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, Modificado) VALUES (1, 1, '11|2|9|0|0|1|1|0|-1|0|||1|1|0|0||3|1|4|0|1|0|1|0|1|1|1|0|0|1|2|2|1|0|0||0|||0|0||0|0|0|0|0|9|0|0|0|30|-1|0|0|0|0|0|0|1|0|1|1|1|1|1|0', 'A', 0, 999999, '20260101');
INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, Modificado) VALUES (2, 1, '11|5|9|0|0|1|1|0|-1|0|||1|1|0|0||1|1|4|0|1|0|1|0|1|1|1|0|0|1|2|2|1|0|0||0|||0|0||0|0|5|0|0|9|0|0|0|30|-1|0|0|0|0|0|0|1|0|1|1|1|1|1|0', NULL, NULL, NULL, '20260101');
INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, Modificado) VALUES (3, 1, '11|5|9|0|0|1|1|0|-1|0|||1|1|0|0||1|1|4|0|1|0|1|0|1|1|1|0|0|1|2|2|1|0|0||0|||0|0||0|0|0|0|0|9|0|0|0|30|-1|0|0|0|0|0|0|1|0|1|1|1|1|1|0', NULL, NULL, NULL, '20260101');
INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, Modificado) VALUES (4, 1, '11|5|9|0|0|1|1|0|-1|0|||1|1|0|0||2|1|4|0|1|0|1|0|1|1|1|0|0|1|2|2|1|0|0||0|||0|0||0|0|0|0|0|9|0|0|0|30|-1|0|0|0|0|0|0|1|0|1|1|1|1|1|0', NULL, NULL, NULL, '20260101');
INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, Modificado) VALUES (5, 1, '||0|0|1|2|9|0|1|0||0|4||11|0||0|3|0|11|0||0||0|0|0', NULL, NULL, NULL, '20260101');
GO
