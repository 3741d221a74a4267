' Writes, in one transaction, the update sActualizar ("Update ... Set ...") on the row of every
' "id|stamp" item of the list: the row whose key column sClave is the id, that meets
' sCondicion (" And ...") and whose stamp column sSello still holds the stamp as read. -2 when
' a row no longer matches (nothing is written then), else the number of rows written. A failing
' statement undoes the rows written before it and its error goes on to the caller.
Function ActualizarSinCambios(aItems, sActualizar, sClave, sCondicion, sSello)
    Dim sItem, aPartes, intHechos, lngError, sFuente, sDescripcion
    rdoCBase.BeginTrans
    intHechos = 0
    On Error Resume Next
    For Each sItem In aItems
        aPartes = Split(sItem, "|")
        rdoCBase.Execute sActualizar & " Where " & sClave & " = " & CLng(aPartes(0)) & sCondicion & _
            " And " & sSello & SelloSQL(aPartes(1))
        If Err.Number <> 0 Then Exit For
        If rdoCBase.RowsAffected <> 1 Then Exit For
        intHechos = intHechos + 1
    Next
    lngError = Err.Number
    sFuente = Err.Source
    sDescripcion = Err.Description
    On Error GoTo 0
    If lngError <> 0 Or intHechos <= UBound(aItems) Then
        rdoCBase.RollbackTrans
        If lngError <> 0 Then Err.Raise lngError, sFuente, sDescripcion
        ActualizarSinCambios = -2
        Exit Function
    End If
    rdoCBase.CommitTrans
    ActualizarSinCambios = intHechos
End Function
