' Constants, late globals, procedures that replace variables, With and fields read in loops.
Const K = 5, KS = "k", KD = 2.5
Dim i, s, t, q
s = 0
For i = 1 To 3
  s = s + K
  s = s * KD
  t = KS & s
Next
WScript.Echo s & " " & t
On Error Resume Next
K = 6
WScript.Echo "const assign " & Err.Number
Err.Clear
On Error GoTo 0
Sub UsesLate()
  Dim j
  For j = 1 To 3
    late = late + j
  Next
  WScript.Echo "late " & late & " " & TypeName(late)
End Sub
UsesLate
late = 100
UsesLate
WScript.Echo "global late " & late
v = 1
For i = 1 To 3
  v = v + i
Next
WScript.Echo "undeclared " & v
ExecuteGlobal "Function w : w = 40 : End Function"
For i = 1 To 2
  q = w + i
  WScript.Echo "w " & q
Next
ExecuteGlobal "Dim z : z = 7"
For i = 1 To 2
  q = z * i
  WScript.Echo "z " & q
Next
Sub InnerEval()
  Dim m
  m = 3
  For i = 1 To 2
    m = m + Eval("m * 2")
    Execute "m = m + 1"
  Next
  WScript.Echo "eval " & m
End Sub
InnerEval
Class Acc
  Public total
  Private items
  Public Sub Add(n)
    total = total + n
    items = items & n
  End Sub
  Public Property Get Items2
    Items2 = items
  End Property
  Public Function Run()
    Dim k2
    For k2 = 1 To 4
      Add k2
      Me.Add k2 * 10
    Next
    Run = total
  End Function
End Class
Dim acc
Set acc = New Acc
WScript.Echo "acc " & acc.Run() & " " & acc.Items2
With acc
  For i = 1 To 2
    .total = .total + i
  Next
  WScript.Echo "with " & .total
End With
Dim d
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 5
  d.Add "k" & i, i * i
Next
s = 0
For i = 1 To 5
  s = s + d("k" & i)
Next
WScript.Echo "dict " & s & " " & d.Count
s = ""
For i = 1 To 5
  s = s & i & "-"
  s = s & "x" & i
Next
WScript.Echo s
s = 1
For i = 1 To 3
  s = s & i
  s = s + 1
Next
WScript.Echo TypeName(s) & " " & s
