-- Currencies, quote types, reference types and account types. MonRedondeo is the currency's
-- amount format.
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (1, 'Pesos', '$', 1, '#,##0.00', NULL);
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (2, 'Dólares', 'U$S', 1, '#,##0.00', '#,##0.000');
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (3, 'Euros', '€', 1, '#,##0.00', '#,##0.000');
INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonTipo, MonRedondeo, MonFormatoCotizacion) VALUES (4, 'Unidades indexadas', 'UI', 2, '#,##0.0000', '#,##0.0000');
GO
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (1, 'Interbancario', 0);
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (2, 'Billete', 0);
INSERT INTO genTipoCotizacionMoneda (TCMCodigo, TCMNombre, TCMIndice) VALUES (3, 'Fiscal', 1);
GO
INSERT INTO sisTipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (1, 'Clientes', 'Cliente');
INSERT INTO sisTipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (2, 'Proveedores', 'Proveedor');
INSERT INTO sisTipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (3, 'Bancos', 'Banco');
INSERT INTO sisTipoReferencia (TReID, TReNombre, TReDefLabel) VALUES (4, 'Tarjetas de crédito', 'Tarjeta');
GO
-- The account types under the five roots, all of them for companies of class 1; a type whose
-- accounts keep no references has no reference type (Null).
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (1, 'Activo', NULL, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (2, 'Pasivo', NULL, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (3, 'Patrimonio', NULL, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (4, 'Ingresos', NULL, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (5, 'Egresos', NULL, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (8, 'Caja', 1, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (9, 'Bancos', 1, 1, 1, 3);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (12, 'Créditos varios', 1, 1, 1, 1);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (15, 'Bienes de Cambio', 1, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (16, 'Bienes de uso', 1, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (17, 'Amortizaciones acumuladas', 1, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (20, 'Deudas Varias', 2, -1, 1, 2);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (21, 'Deudas Tarjetas de crédito', 2, -1, 1, 4);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (22, 'Deudas sociales y fiscales', 2, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (25, 'Capital', 3, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (26, 'Resultados acumulados', 3, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (29, 'Ingresos operativos o ventas', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (30, 'Otros ingresos operativos', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (31, 'Ingresos financieros', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (32, 'Diferencias de cambio ganadas', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (47, 'Ganancias extraordinarias', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (91, 'Recargos por mora', 4, -1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (33, 'Costo operativo o Costo de ventas', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (34, 'Otros costos operativos', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (35, 'Gastos de administración y ventas', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (36, 'Sueldos y cargas sociales', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (37, 'Alquileres', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (38, 'Amortizaciones', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (39, 'Gastos financieros', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (40, 'Diferencias de cambio perdidas', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (48, 'Pérdidas extraordinarias', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (92, 'Descuentos concedidos', 5, 1, 1, NULL);
GO
