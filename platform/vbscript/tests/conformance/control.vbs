' If, Select Case, loops and Exit.
Dim i, j, s, n

For i = 1 To 4
  If i = 1 Then
    s = "one"
  ElseIf i = 2 Then
    s = "two"
  Else
    s = "many"
  End If
  WScript.Echo i, s
Next

If 1 < 2 Then WScript.Echo "single line then" Else WScript.Echo "wrong"
If 1 > 2 Then WScript.Echo "wrong" Else WScript.Echo "single line else"
If True Then WScript.Echo "a" : WScript.Echo "b"
If Null Then WScript.Echo "Null is true" Else WScript.Echo "Null is false"

For Each n In Array(1, 5, "x", 7, 10, 12)
  Select Case n
    Case 1, 2, 3
      WScript.Echo n, "small"
    Case 5 + 2
      WScript.Echo n, "seven"
    Case "x"
      WScript.Echo n, "text"
    Case Else
      WScript.Echo n, "other"
  End Select
Next

s = ""
For i = 10 To 1 Step -3
  s = s & i & " "
Next
WScript.Echo "step -3:", s

s = ""
For i = 0 To 1 Step 0.25
  s = s & i & " "
Next
WScript.Echo "step 0.25:", s

s = ""
For i = 5 To 1
  s = s & i
Next
WScript.Echo "empty range:", "[" & s & "]", i

' The start, end and step are read as numbers once, when the loop starts: a text that reads as a
' number counts as that number, one that does not is a type mismatch, and Null is no number.
Function Visited(first, last, stepBy)
  Dim k, r
  For k = first To last Step stepBy
    r = r & k & " "
    If Len(r) > 30 Then Exit For ' a loop that would never end stops here
  Next
  Visited = r & TypeName(k)
End Function

Sub Bounds(label, first, last, stepBy)
  Dim r
  On Error Resume Next
  r = Visited(first, last, stepBy)
  If Err.Number <> 0 Then r = "error " & Err.Number & " " & Err.Description
  WScript.Echo label & ":", r
End Sub

n = 3
Bounds "text end", 1, "" & n & "", 1
Bounds "decimal text end", 1, " 2,5 ", 1
Bounds "text start", "2", 3, 1
Bounds "text step", 1, 2, "0,5"
Bounds "text not a number", 1, "tres", 1
Bounds "Empty end", 1, Empty, 1
Bounds "Empty start", Empty, 2, 1
Bounds "Null end", 1, Null, 1
Bounds "Null step", 1, 2, Null
Bounds "Boolean start", True, 1, 1
Bounds "Boolean step", 3, 1, True
Bounds "Date", DateSerial(2024, 1, 30), DateSerial(2024, 2, 1), 1
Bounds "Currency", CCur(1), 2, CCur(0.5)
s = ""
For Each i In Array("3", "x")
  s = s & TypeName(i) & " "
Next
WScript.Echo "for each keeps texts:", s

s = ""
For i = 1 To 3
  For j = 1 To 3
    If j = 2 Then Exit For
    s = s & i & j & " "
  Next
Next
WScript.Echo "nested exit for:", s

n = 0
Do While n < 3
  n = n + 1
Loop
WScript.Echo "do while:", n

n = 0
Do Until n >= 4
  n = n + 1
Loop
WScript.Echo "do until:", n

n = 10
Do
  n = n + 1
Loop While n < 5
WScript.Echo "loop while runs once:", n

n = 0
Do
  n = n + 1
  If n = 6 Then Exit Do
Loop
WScript.Echo "exit do:", n

n = 0
Do
  n = n + 2
Loop Until n > 7
WScript.Echo "loop until:", n

n = 0
While n < 5
  n = n + 1
Wend
WScript.Echo "while wend:", n

n = 0 : s = "colons" : WScript.Echo s, n
