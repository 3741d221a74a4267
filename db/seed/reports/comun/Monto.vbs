' An amount column, 0 when it is Null.
Function Monto(campo)
    Monto = 0
    If Not IsNull(campo.Value) Then Monto = CDbl(campo.Value)
End Function
