-- The demo company's documents of 2026, for the document reports: credit and cash invoices, a
-- receipt that collects an invoice, a supplier's credit invoice, an order delivered in part by a
-- delivery note, two instalment credits, references of the customer and bank accounts, and the
-- documents no report lists (a draft, an annulled credit note and a deleted invoice). Documents
-- of January and February are in the year's registered entries (ComAsiento); those of December
-- are not summarised yet, and two of them still wait for their authorisation. All in pesos at
-- the head office. Keys start at 500 so that other demo documents keep the low ones.
INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoAbreviacion, TCoClasificacion, TCoLlevaImpuestos, TCoNumeroObligatorio) VALUES (51, 1, 'Factura de proveedor crédito', 'FPC', 2, 1, 1);
UPDATE genAutonumerico SET AutContador = 51 WHERE AutTabla = 'cceTipoComprobante' AND AutContador < 51;
GO
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (500, 1, 1, 2, 1, 'C-1001', '20260110', 0, '20260110 10:15:00', 201, 1, 187500.45, 1, '20260110 10:15:00', 1, 1, 1, 4);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (501, 1, 1, 5, 2, 'R-0001', '20260120', 0, '20260120 09:40:00', 201, 1, 187500.45, 1, '20260120 09:40:00', 1, 1, 1, 6);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (502, 1, 1, 51, 1, 'B-0004512', '20260105', 0, '20260105 15:20:00', 203, 1, 99250.30, 1, '20260105 15:20:00', 1, 1, 1, 3);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (503, 1, 1, 2, 1, 'C-1002', '20260210', 0, '20260210 11:00:00', 202, 1, 195000.90, 1, '20260210 11:00:00', 1, 1, 1, 13);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (504, 1, 1, 1, 1, 'A-1', '20260112', 0, '20260112 18:30:00', NULL, 1, 12650.50, 1, '20260112 18:30:00', 1, 1, 1, 5);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (505, 1, 1, 2, 1, 'C-1003', '20261211', 0, '20261211 16:40:00', 301, 1, 38649.60, 1, '20261211 16:40:00', 1, 1, NULL, NULL);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (506, 1, 1, 1, 1, 'A-2', '20261213', 0, '20261213 11:05:00', 202, 1, 5368.00, 1, '20261213 11:05:00', 1, 1, NULL, NULL);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (507, 1, 1, 8, 1, 'P-0001', '20261209', 0, '20261209 10:00:00', 201, 1, 22618.80, 1, '20261209 10:00:00', 1, 1, 1, NULL);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (508, 1, 1, 6, 1, 'X-0001', '20261210', 0, '20261210 08:45:00', 201, 1, 0, 1, '20261210 08:45:00', 1, 1, 1, NULL);
-- Out of every report: a deleted cash sale (its entry is in the recycle bin too), a draft of a
-- cash sale (its entry is a draft) and an annulled credit note.
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (509, 1, 1, 1, 1, 'A-3', '20261212', 9, '20261213 09:00:00', NULL, 1, 7770.00, 1, '20261213 09:00:00', 1, 1, NULL, 119);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (510, 1, 1, 1, 1, NULL, '20261211', 3, '20261211 17:10:00', 302, 1, 8900.00, 1, '20261211 17:10:00', 1, 1, NULL, 115);
INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComPasadoEn, ComNumero, ComFecha, ComEstado, ComFechaEstado, ComProveedor, ComMoneda, ComTotal, ComTC, ComFechaModificacion, ComUsuarioAlta, ComUsuarioModificacion, ComUsuarioAutoriza, ComAsiento) VALUES (511, 1, 1, 3, 1, 'N-0001', '20261120', 4, '20261121 12:00:00', 201, 1, 1220.00, 1, '20261121 12:00:00', 1, 1, NULL, NULL);
UPDATE genAutonumerico SET AutContador = 511 WHERE AutTabla = 'cceComprobantes' AND AutContador < 511;
GO
-- The invoices' numbers as references of the customer and supplier accounts, and the bank
-- transfer that paid the first invoice, already reconciled.
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (500, 5, 187500.45, '20260110', 'C-1001', '20260120', 1, NULL, NULL);
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (501, 3, 187500.45, '20260120', 'TR-0120', '20260120', 1, 11, '20260131');
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (502, 7, 99250.30, '20260105', 'B-0004512', '20260204', 1, NULL, NULL);
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (503, 5, 195000.90, '20260210', 'C-1002', '20260312', 3, NULL, NULL);
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (505, 5, 38649.60, '20261211', 'C-1003', '20270110', 3, NULL, NULL);
INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, RefReferencia, RefVencimiento, RefQPagos, RefEstado, RefFechaEstado) VALUES (511, 5, 1220.00, '20261120', 'N-0001', '20261120', 1, NULL, NULL);
GO
-- The account lines, as the entries that summarise the documents carry them.
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (500, 5, 500, 1, 187500.45, 187500.45, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (500, 11, 0, 1, 187500.45, NULL, 187500.45);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (501, 3, 501, 1, 187500.45, 187500.45, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (501, 5, 500, 1, 187500.45, NULL, 187500.45);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (502, 13, 0, 1, 99250.30, 99250.30, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (502, 7, 502, 1, 99250.30, NULL, 99250.30);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (503, 5, 503, 1, 195000.90, 195000.90, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (503, 11, 0, 1, 195000.90, NULL, 195000.90);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (504, 2, 0, 1, 12650.50, 12650.50, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (504, 11, 0, 1, 12650.50, NULL, 12650.50);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (505, 5, 505, 1, 38649.60, 38649.60, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (505, 11, 0, 1, 38649.60, NULL, 38649.60);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (506, 2, 0, 1, 5368.00, 5368.00, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (506, 11, 0, 1, 5368.00, NULL, 5368.00);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (509, 2, 0, 1, 7770.00, 7770.00, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (509, 11, 0, 1, 7770.00, NULL, 7770.00);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (510, 2, 0, 1, 8900.00, 8900.00, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (510, 11, 0, 1, 8900.00, NULL, 8900.00);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (511, 11, 0, 1, 1220.00, 1220.00, NULL);
INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuDebe, CCuHaber) VALUES (511, 5, 511, 1, 1220.00, NULL, 1220.00);
GO
-- The article lines: net unit amounts before tax (22%); the delivery service rounds the older
-- invoices to the totals of their entries. The order still waits for 8 kg of cheese; the
-- delivery note's goods are still to be invoiced.
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (500, 1, 1, 0, 500, 1, 0, 0, 215, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (500, 2, 2, 0, 118, 1, 0, 0, 389.5, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (500, 3, 7, 0, 1, 1, 0, 0, 227.89, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (502, 1, 1, 0, 400, 1, 0, 0, 165, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (502, 2, 9, 0, 200, 1, 0, 0, 76.7635, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (503, 1, 4, 1, 40, 1, 0, 0, 2490, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (503, 2, 3, 1, 120, 1, 0, 0, 450, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (503, 3, 7, 0, 1, 1, 0, 0, 6236.8, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (504, 1, 1, 0, 30, 1, 0, 0, 215, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (504, 2, 2, 0, 6, 1, 0, 0, 389.5, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (504, 3, 7, 0, 1, 1, 0, 0, 1582.26, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (505, 1, 4, 2, 12, 1, 0, 0, 2490, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (505, 2, 3, 2, 4, 1, 0, 0, 450, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (506, 1, 1, 0, 10, 1, 0, 0, 215, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (506, 2, 3, 2, 5, 1, 0, 0, 450, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (507, 1, 1, 0, 50, 1, 0, 50, 215, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (507, 2, 2, 0, 20, 1, 8, 20, 389.5, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (508, 1, 1, 0, 50, 1, 50, 50, 215, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (508, 2, 2, 0, 12, 1, 12, 12, 389.5, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (509, 1, 7, 0, 1, 1, 0, 0, 6368.85, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (510, 1, 2, 0, 1, 1, 0, 0, 7295.08, 1, 0);
INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, CArDescuento) VALUES (511, 1, 1, 0, 1, 1, 0, 0, 1000, 1, 0);
GO
-- The receipt collects the first invoice's only instalment; the second and the December invoices
-- are sold on three monthly instalments, none paid yet. The order and its delivery note are
-- related, as are the invoice and its receipt.
INSERT INTO Creditos (CreFactura, CreTipoPrecio, CreVaCuota, CreCuotas, CreValorCuota, CreValorEntrega, CreUltimoPago, CreUltimoPagoParcial, CreProximoVto) VALUES (500, 1, 1, 1, 187500.45, NULL, '20260120', 0, NULL);
INSERT INTO Creditos (CreFactura, CreTipoPrecio, CreVaCuota, CreCuotas, CreValorCuota, CreValorEntrega, CreUltimoPago, CreUltimoPagoParcial, CreProximoVto) VALUES (503, 3, NULL, 3, 65000.30, NULL, NULL, 0, '20260312');
INSERT INTO Creditos (CreFactura, CreTipoPrecio, CreVaCuota, CreCuotas, CreValorCuota, CreValorEntrega, CreUltimoPago, CreUltimoPagoParcial, CreProximoVto) VALUES (505, 3, NULL, 3, 12883.20, NULL, NULL, 0, '20270110');
INSERT INTO cceComprobantePago (CPaComprobante, CPaReciboNota, CPaCuota, CPaAsignado, CPaMora, CPaOrden) VALUES (500, 501, 1, 187500.45, NULL, 1);
INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (500, 501, 1, 0);
INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (507, 508, 1, 0);
GO

-- The cash invoices' counter goes on after the demo's own A-1 to A-3.
UPDATE TipoComprobanteValores SET TCVNumero = 3 WHERE TCVTipoComprobante = 1 AND TCVSucursal = 1;
GO
