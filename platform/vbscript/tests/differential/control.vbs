' For loops over every kind of bound and step, bodies that change the counter, and leaving them.
Dim i, j, k, n, s, t, arr(4)
Sub P(x)
  If IsNull(x) Then
    WScript.Echo "Null"
  ElseIf IsArray(x) Then
    WScript.Echo "Array"
  Else
    WScript.Echo TypeName(x) & " " & x
  End If
End Sub
Sub Loops(a, b, st)
  Dim c, cnt
  On Error Resume Next
  cnt = 0
  For c = a To b Step st
    cnt = cnt + 1
    If cnt > 50 Then Exit For
  Next
  WScript.Echo "loop " & TypeName(a) & " " & a & " to " & b & " step " & st & ": " & cnt & " end " & TypeName(c) & " " & c & " err " & Err.Number
  Err.Clear
End Sub
Loops 1, 10, 1
Loops 10, 1, -1
Loops 1, 10, 0.5
Loops 1, 3, 0
Loops CInt(32760), CInt(32767), CInt(1)
Loops CInt(32760), 32770, 1
Loops CLng(2147483640), CLng(2147483647), 1
Loops CLng(2147483640), CDbl(2147483650), 1
Loops -2147483647, CDbl(-2147483648), -1
Loops CInt(-32760), CInt(-32768), CInt(-1)
Loops CLng(2147483600), CLng(2147483647), 30
Loops CLng(-2147483600), CLng(-2147483648), -30
Loops CInt(32700), CInt(32767), CInt(60)
Loops CInt(-32700), CInt(-32768), CInt(-60)
Loops CInt(1), CLng(100000), CInt(30000)
Loops 1.5, 4, 1
Loops 0.1, 1, 0.1
Loops 1, 2, 0.3
Loops "1", "3", "1"
Loops "a", 3, 1
Loops Empty, 3, 1
Loops Null, 3, 1
Loops 1, Null, 1
Loops 1, 3, Null
Loops True, 3, 1
Loops CByte(1), CByte(5), CByte(2)
Loops CCur(1), CCur(3), CCur(0.5)
Loops #1/1/2000#, #1/5/2000#, 1
Loops 5, 1, 1
Loops 1, 1, -1
Loops 3, 3, 0
' The body changes the counter.
For i = 1 To 10
  If i = 3 Then i = 7.5
  If i = 8.5 Then i = "9"
  P i
Next
P i
For i = 1 To 5
  i = i + 1
Next
P i
For i = CInt(1) To CInt(32767) Step CInt(16384)
  P i
Next
P i
For i = 32766 To 32767
Next
P i
For i = 2147483646 To 2147483647
Next
P i
On Error Resume Next
For i = 1 To 3
  k = 1 / (i - 2)
  P Err.Number
  Err.Clear
Next
For i = 1 To 4
  n = CInt(32767) + i - 1
  P n
  n = CInt(16000) * CInt(i)
  P n
  n = CLng(2147483647) + CLng(i)
  P n
  n = -CInt(-32768)
  P n
  n = CLng(2147483647) * CLng(i)
  P n
  n = CInt(-32768) - CInt(i)
  P n
  n = CLng(-2147483648) - CLng(i)
  P n
Next
On Error GoTo 0
' A counter that overflows from Integer to Long and from Long to Double in the body.
s = CInt(32000)
For i = 1 To 1000
  s = s + i
Next
P s
s = CLng(2147400000)
For i = 1 To 1000
  s = s + i
Next
P s
s = 0
For i = 1 To 100000
  s = s + i
Next
P s
s = 0
For i = 1 To 10
  s = s - i * 1.5
  s = s * 2
  s = s / 3
Next
P s
' Exit For and Exit Do from nested loops, Exit Function from a loop.
For i = 1 To 3
  For j = 1 To 3
    If j = 2 Then Exit For
    P i * 10 + j
  Next
Next
i = 0
Do
  i = i + 1
  Do While True
    Exit Do
  Loop
  If i > 3 Then Exit Do
Loop
P i
i = 0
Do Until i >= 5
  i = i + 2
Loop
P i
i = 10
Do
  i = i - 3
Loop While i > 0
P i
i = 0
While i < 4
  i = i + 1
Wend
P i
Function FirstOver(limit)
  Dim x
  FirstOver = -1
  For x = 1 To 100
    If x * x > limit Then
      FirstOver = x
      Exit Function
    End If
  Next
End Function
P FirstOver(50)
P FirstOver(100000)
Function Early()
  Early = 1
  Exit Function
  Early = 2
End Function
P Early()
' Loops over a global counter used inside a procedure.
Sub Bump()
  i = i + 100
End Sub
For i = 1 To 500
  Bump
Next
P i
For Each k In Array(1, "two", 3.5, Null, Empty)
  P k
Next
arr(0) = 1 : arr(1) = 2 : arr(2) = 3
s = 0
For Each k In arr
  s = s + k
Next
P s
