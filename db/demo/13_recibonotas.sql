-- The articles the receipt's notes carry: arrears surcharges on the debit note and prompt-payment
-- discounts on the credit note. Both are services, so the notes move no stock.
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtTipo) VALUES (301, 1, 'MORA', 'Recargo por mora', 'Recargo mora', 'Recargo por mora', 1, 2);
INSERT INTO Articulo (ArtID, ArtEmpresa, ArtCodigo, ArtNombre, ArtNombreCorto, ArtDescripcionCorta, ArtUnidadMedida, ArtTipo) VALUES (302, 1, 'DTOPP', 'Descuento por pronto pago', 'Dto. pronto pago', 'Descuento por pronto pago', 1, 2);
GO
-- The head office's receipt: interbank quote of the day, collected in cash, printed with the
-- receipt report; arrears go to sales through the debit note with the surcharge article, and
-- discounts to "Descuentos concedidos" through the credit note with the discount article.
UPDATE TipoComprobanteValores SET TCVValoresCFG = '||-1|1|1|2|9|0|1|6|1|-1|4|0|11|4|1|-1|3|0|20|5|1|-1||0|0|301:0|302:0|0|0|1' WHERE TCVTipoComprobante = 5 AND TCVSucursal = 1;
GO
