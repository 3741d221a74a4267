' The work of an authorising report's button: the ticked rows (column intMarca) go to the
' report's AutorizarLista as "id|stamp" items (columns intID and intSello), the outcome is told
' naming the rows sFilas ("comprobantes", "asientos"), and the list is read again after a write
' or a refusal for a changed row.
Sub AutorizarMarcadas(intMarca, intID, intSello, sFilas, sTitulo)
    Dim lngFila, sLista, intResultado
    For lngFila = 1 To vsData.Rows - 1
        If CBool(vsData.Cell(5, lngFila, intMarca) = 1) Then
            If Len(sLista) > 0 Then sLista = sLista & vbLf
            sLista = sLista & vsData.Cell(0, lngFila, intID) & "|" & vsData.Cell(0, lngFila, intSello)
        End If
    Next
    If Len(sLista) = 0 Then
        MsgBox "Marque los " & sFilas & " a autorizar.", vbInformation, sTitulo
        Exit Sub
    End If
    intResultado = AutorizarLista(Split(sLista, vbLf))
    Select Case intResultado
    Case -1
        MsgBox "No tiene permiso para autorizar " & sFilas & ".", vbExclamation, sTitulo
    Case -2
        MsgBox "Otro usuario modificó uno de los " & sFilas & " marcados: no se autorizó ninguno. La consulta se actualiza.", _
            vbExclamation, sTitulo
        fnc_CargarLista
    Case Else
        fnc_CargarLista
    End Select
End Sub
