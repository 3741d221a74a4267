' The number a box or combo answers, 0 when it answers nothing.
Function Numero(v)
    Numero = 0
    If IsNumeric(v) Then Numero = CLng(v)
End Function
