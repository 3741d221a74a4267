' A run-time error inside a loop ends the script with its position.
Dim i, s
s = 0
For i = 1 To 10
  s = s + i
  If i = 5 Then s = s + "x"
Next
