Class C
  Public v
  Public Function F(a) : F = a * 2 : End Function
End Class
On Error Resume Next
Set o = New C
o.v = o.F(21)
Execute "y = 0 / 0"
r = Eval("o.v & ""-"" & Err.Number")
Dim m() : ReDim m(211111111, 3) : m(1, 2) = Array(1, "a", Null)
