WScript.Echo "nothing runs when the text does not parse"
Dim a
If a Then
  a = (1 +
End If
