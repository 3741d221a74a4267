-- What the demo company's documents need beyond their types: the reference settings of the peso
-- bank and the customer accounts (the dollar bank and the card still lack theirs, which the set-up
-- assistant asks for) (cheques and bank documents with due dates and payments, the customers'
-- invoices with a caption of their own) and a price type sold on three monthly instalments after
-- a down payment.
INSERT INTO cceCuentasDatosAdicionales (CDAIDCuenta, CDAReferencia, CDAVtosDiferidos, CDAPedirQPagos, CDANrosCorrelativos, CDALabelReferencia) VALUES (3, 3, 1, 1, 1, NULL);
INSERT INTO cceCuentasDatosAdicionales (CDAIDCuenta, CDAReferencia, CDAVtosDiferidos, CDAPedirQPagos, CDANrosCorrelativos, CDALabelReferencia) VALUES (5, 1, 1, 1, 2, 'Factura');
INSERT INTO TipoDePrecio (TPrID, TPrEmpresa, TPrListaPrecio, TPrTipo, TPrAbreviacion, TPrCuotas, TPrQDiasVtoEntrega, TPRQDiasVtoCuota1, TPrDistanciaCuotas) VALUES (3, 1, 1, 3, 'PLAZO', 3, 0, 30, 30);
GO
