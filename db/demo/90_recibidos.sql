-- The demo documents of received classes carry their issuers' own numbers: they are marked as
-- received, as the document save marks them, so that the number key leaves them out.
UPDATE cceComprobantes SET ComRecibido = 1 WHERE ComTipo IN (SELECT TCoCodigo FROM cceTipoComprobante INNER JOIN sisClasificacionComprobante ON TCoClasificacion = CCoCodigo WHERE CCoEmitido = -1);
GO
