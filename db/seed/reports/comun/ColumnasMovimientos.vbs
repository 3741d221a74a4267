' The grid of a list of frequent movements (the key hidden in column 0); the document type shows
' only where the movements are documents.
Sub ColumnasMovimientos(blnTipoComprobante)
    ColumnasGrilla "Id|<Nombre|<Tipo de comprobante|<Próxima fecha|^Activa", Array(0, 0, 2500, 1400, 800)
    vsData.ColHidden(0) = True
    vsData.ColHidden(2) = Not blnTipoComprobante
End Sub
