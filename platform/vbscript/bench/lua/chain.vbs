Dim i, s, a, b
s = "" : a = "x" : b = "y"
For i = 1 To 1000000
  s = s & a & b
Next
WScript.Echo Len(s)
