' Procedure frames: every call starts with Empty locals, whatever ran before in the same place, and
' drops what its locals held when it returns, however it returns; by-reference arguments reach the
' caller's variables at any depth.
Class Noisy
  Public Name
  Private Sub Class_Terminate()
    WScript.Echo "terminate " & Name
  End Sub
End Class

Function Fresh(n)
  Dim a, b, o
  Fresh = TypeName(a) & " " & TypeName(b) & " " & TypeName(o)
  a = n : b = "text " & n
  Set o = New Noisy
  o.Name = "local " & n
End Function
WScript.Echo Fresh(1)
WScript.Echo Fresh(2)

Function Fails(n)
  Dim o
  Set o = New Noisy
  o.Name = "failing " & n
  Fails = 1 / n
End Function
On Error Resume Next
WScript.Echo Fails(0)
WScript.Echo "after failure " & Err.Number
Err.Clear
On Error GoTo 0

' Deep enough that the frames take more than one block of slots.
Function Depth(n, ByRef deepest)
  Dim pad1, pad2, pad3, pad4, pad5
  pad1 = n
  If n > deepest Then deepest = n
  If n < 400 Then
    Depth = Depth(n + 1, deepest) + pad1 - n + 1
  Else
    Depth = 1
  End If
End Function
Dim deepest
deepest = 0
WScript.Echo Depth(1, deepest) & " " & deepest

Sub SetAtDepth(n, ByRef target)
  If n = 0 Then
    target = "set deep"
  Else
    SetAtDepth n - 1, target
  End If
End Sub
Dim t
SetAtDepth 300, t
WScript.Echo t

' A procedure with more locals than a block holds.
Dim code, i
code = "Function Wide()" & vbCrLf & "Dim "
For i = 1 To 299
  code = code & "v" & i & ", "
Next
code = code & "v300" & vbCrLf
For i = 1 To 300
  code = code & "v" & i & " = " & i & vbCrLf
Next
code = code & "Wide = v1 + v150 + v300 + Depth(395, deepest)" & vbCrLf & "End Function"
ExecuteGlobal code
WScript.Echo Wide()
WScript.Echo Fresh(3)

' A number written over a variable that held text, an object or an array.
Dim x
x = "abc" : x = 2 : x = x + 1.5 : WScript.Echo TypeName(x) & " " & x
Set x = New Noisy : x.Name = "replaced" : x = 1 + 1 : WScript.Echo TypeName(x) & " " & x
x = Array(1, 2) : x = CLng(7) * 3 : WScript.Echo TypeName(x) & " " & x
x = "7" : x = x < 8 : WScript.Echo TypeName(x) & " " & x
