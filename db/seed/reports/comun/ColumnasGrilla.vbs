' The grid's columns: the format string's captions and alignments, and each column's width (0
' leaves the width alone, as for a column the report hides).
Sub ColumnasGrilla(sFormato, aAnchos)
    Dim i
    vsData.Cols = UBound(aAnchos) + 1
    vsData.FixedCols = 0
    vsData.FormatString = sFormato
    For i = 0 To UBound(aAnchos)
        If aAnchos(i) > 0 Then vsData.ColWidth(i) = aAnchos(i)
    Next
End Sub
