' The document states that count as in force, each read as a number (a Null state counts too).
Function CondicionEstado(sColumna)
    Dim aPartes, i, s
    s = "0,1"
    If Len(Trim(CStr(psDocEstadosNormales))) > 0 Then
        aPartes = Split(psDocEstadosNormales, ",")
        s = ""
        For i = 0 To UBound(aPartes)
            If i > 0 Then s = s & ","
            s = s & CLng(aPartes(i))
        Next
    End If
    CondicionEstado = " And (" & sColumna & " In (" & s & ") Or " & sColumna & " Is Null)"
End Function
