' The document's title, the number of rows of the filter panel (whose filters print with the
' report) and the commands the report offers.
Sub Encabezado(sTitulo, intFilas, aAcciones)
    Dim intAccion
    Query.Tit_Caption = sTitulo
    Query.Fil_Filas = intFilas
    Query.Fil_AddFilterPrint = True
    For Each intAccion In aAcciones
        Query.AddAccion(intAccion) = 1
    Next
End Sub
