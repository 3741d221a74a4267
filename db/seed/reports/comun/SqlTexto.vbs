' Typed text goes into a statement with its quotes doubled.
Function SqlTexto(s)
    SqlTexto = "'" & Replace(s, "'", "''") & "'"
End Function
