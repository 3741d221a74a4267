' Integer arithmetic in a called function, inside a stepped loop.
Function F(n)
  F = CInt(n) * CInt(n)
End Function
Dim i, t
For i = 100 To 300 Step 50
  t = F(i)
  WScript.Echo t
Next
