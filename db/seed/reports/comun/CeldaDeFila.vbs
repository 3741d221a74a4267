' A column's text in the grid's current row; empty on the header.
Function CeldaDeFila(intColumna)
    Dim lngFila
    CeldaDeFila = ""
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Function
    CeldaDeFila = vsData.Cell(0, lngFila, intColumna)
End Function
