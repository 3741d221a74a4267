' The grid's columns: the format string's captions and alignments, and each column's width in
' twips. 0 gives none: the document fits such a column to what the report puts in it (names and
' legends), and a column the report hides needs none.
Sub ColumnasGrilla(sFormato, aAnchos)
    Dim i
    vsData.Cols = UBound(aAnchos) + 1
    vsData.FixedCols = 0
    vsData.FormatString = sFormato
    For i = 0 To UBound(aAnchos)
        If aAnchos(i) > 0 Then vsData.ColWidth(i) = aAnchos(i)
    Next
End Sub
