Dim d, i, s
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 400000
  d.Add "k" & i, i
Next
s = 0
For i = 1 To 400000
  s = s + d("k" & i)
Next
WScript.Echo s
