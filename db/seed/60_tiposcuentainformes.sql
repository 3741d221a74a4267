-- Account types the financial statements tell apart: expenses that the income tax deducts and
-- those it does not (fixed assets, 16, and their accumulated depreciation, 17, are types already).
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (41, 'Gastos deducibles', 5, 1, 1, NULL);
INSERT INTO sisTipoCuenta (TCuID, TCuNombre, TCuHijaDe, TCuSigno, TCuClaseEmpresa, TCuTipoReferencia) VALUES (42, 'Gastos no deducibles', 5, 1, 1, NULL);
GO
