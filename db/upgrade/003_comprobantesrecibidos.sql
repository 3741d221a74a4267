-- Received documents are marked: they carry their issuers' own numbers, which the company does
-- not control, and stay out of the number key, which now covers only the documents the company
-- issues. A database made before the key had none; one made with it had it over every document.
ALTER TABLE cceComprobantes ADD ComRecibido smallint NULL
GO
UPDATE cceComprobantes SET ComRecibido = 1
WHERE ComTipo IN (SELECT TCoCodigo FROM cceTipoComprobante
                  INNER JOIN sisClasificacionComprobante ON TCoClasificacion = CCoCodigo
                  WHERE CCoEmitido = -1)
GO
DROP INDEX IF EXISTS UX_cceComprobantes_Numero ON cceComprobantes
GO
CREATE UNIQUE INDEX UX_cceComprobantes_Numero ON cceComprobantes (ComTipo, ComSucursal, ComNumero)
    WHERE ComNumero IS NOT NULL AND ComRecibido IS NULL
GO
