' Adds an amount to the account and to every folder above it.
Sub Acumular(dicImporte, dicPadre, ByVal lngID, dblImporte)
    Do While dicPadre.Exists(lngID)
        If dicImporte.Exists(lngID) Then
            dicImporte(lngID) = dicImporte(lngID) + dblImporte
        Else
            dicImporte(lngID) = dblImporte
        End If
        lngID = dicPadre(lngID)
    Loop
End Sub
