' Writes, in one transaction, the update sActualizar ("Update ... Set ...") on the row of every
' "id|stamp" item of the list: the row whose key column sClave is the id, that meets
' sCondicion (" And ...") and whose stamp column sSello still holds the stamp as read. -2 when
' a row no longer matches (nothing is written then), else the number of rows written.
Function ActualizarSinCambios(aItems, sActualizar, sClave, sCondicion, sSello)
    Dim sItem, aPartes, intHechos
    rdoCBase.BeginTrans
    intHechos = 0
    For Each sItem In aItems
        aPartes = Split(sItem, "|")
        rdoCBase.Execute sActualizar & " Where " & sClave & " = " & CLng(aPartes(0)) & sCondicion & _
            " And " & sSello & SelloSQL(aPartes(1))
        If rdoCBase.RowsAffected <> 1 Then
            rdoCBase.RollbackTrans
            ActualizarSinCambios = -2
            Exit Function
        End If
        intHechos = intHechos + 1
    Next
    rdoCBase.CommitTrans
    ActualizarSinCambios = intHechos
End Function
