-- Currencies, quote types, reference types and account types.
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (1, 'Pesos', '$', 1, 2, NULL);
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (2, 'Dólares', 'U$S', 1, 2, '#,##0.000');
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (3, 'Euros', '€', 1, 2, '#,##0.000');
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (4, 'Unidades indexadas', 'UI', 2, 4, '#,##0.0000');
GO
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (1, 'Interbancario', 0);
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (2, 'Billete', 0);
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (3, 'Fiscal', 1);
GO
INSERT INTO TipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (0, 'Sin referencia', NULL);
INSERT INTO TipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (1, 'Clientes', 'Cliente');
INSERT INTO TipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (2, 'Proveedores', 'Proveedor');
INSERT INTO TipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (3, 'Bancos', 'Banco');
GO
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (1, 'Activo', NULL, 1, 0);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (2, 'Pasivo', NULL, -1, 0);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (3, 'Patrimonio', NULL, -1, 0);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (4, 'Ingresos', NULL, -1, 0);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (5, 'Egresos', NULL, 1, 0);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (11, 'Disponibilidades', 1, 1, 3);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (12, 'Deudores por ventas', 1, 1, 1);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuTipoReferencia) VALUES (21, 'Acreedores comerciales', 2, -1, 2);
GO
