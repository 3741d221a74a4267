Function Add(a, b)
  Add = a + b
End Function
Dim i, s
s = 0
For i = 1 To 2000000
  s = Add(s, i)
Next
WScript.Echo s
