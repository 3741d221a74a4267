' The rows of one statement section: every account and folder with an amount, in code order,
' folders in bold.
Sub MostrarSeccion(dicCuentas, dicImporte, dicRaiz, intRaiz)
    Dim lngID
    For Each lngID In dicCuentas.Keys
        If dicImporte.Exists(lngID) And dicRaiz.Exists(lngID) Then
            If dicRaiz(lngID) = intRaiz And Round(dicImporte(lngID), 2) <> 0 Then
                vsData.AddItem lngID & vbTab & dicCuentas(lngID)(0) & vbTab & dicCuentas(lngID)(1) & vbTab & _
                    Format(dicImporte(lngID), psRedondeoMon)
                If dicCuentas(lngID)(2) Then vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, 3) = True
            End If
        End If
    Next
End Sub
