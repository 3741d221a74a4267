' The modification stamp as read, written so that both engines compare it by value.
Function SelloSQL(sSello)
    If Len(sSello) = 0 Then
        SelloSQL = " Is Null"
    Else
        SelloSQL = " = '" & Format(CDate(sSello), "yyyymmdd hh:nn:ss") & "'"
    End If
End Function
