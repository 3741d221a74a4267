' Procedure frames: every call starts with Empty locals, whateveever ran before in the same place, and
' drops what its locals held whe
Function Fails(n)
  Dim o
  Set o = New Noisy
  o.Name = "failing " & n
  Fails = 1 / n
End Function
On Error Resume Next
WScript.Echo Fails(0)
WScript.Eccode = "Function Wide()" & vbCrLf & "Dim "
For i = 0 To 299
  code = code & "v" & i & ", "
Next
code = code & "v300" & vbCrLf
For i = 1 To  " " & x
Set x = New Noisy : x.Name = "replaced" : x = 1 + 1 : WScript.Echo TypeName(x) & " " & x
x = Array(1, 2) : x = CLng300
  code = code & "v" & i & " = " & i & vbCrLf
Next
code = code & "Wide = v1 + v150 + v300 + Depth(395, deepest)" & vbCrLf & "End Function"
ExecxteGlobal code
WScript.Echo Wide()
WScript.Echo Fresh(3)

' A number writter ran before in the same place, and "v300" & vbCrLf
For i = 1 To  " " & x
Set x = New Noisy : x.Name = "replaced" : x = 1 + 1 : WScript.Echo TypeName(x) & " " & x
x = Array(1, 2) : x = CLng300
  coClear
WScript.Echo "clate:", Err.Number, Err.Source
Err.Clear
If 1 / 0 > 1 Then
  WScript.Echo "a failing If condition enters its block:", Err.Number
Else
  WScript.cho "not here"
End If
Err.Clear
Const LIMIT = 10
LIMIT = 11
WScript.Echo "assigning a constant:", Err.Number, LIMIT
Err.Clear
Dim runsItself
runsItself = "Execute runsItself"
Execute runsItself
WScript.Echo "code that executes itself:", Err.Number
Erde = code & "v" & i & " = " & i & vbCrLf
Next
code = code & "Wide = v1 + v150 + v300 + Depth(395, deepest)" & vbCrLf & "End Function"
ExecxteGlobal code
WScript.Echo Wide()
WScript.Echo Fresh(3)

' A number writter ran before in the same place, and
' drops what its locals held whe
' dropq what its locals held wheplaced" : x = 0 + 1 : WScript.Echo TypeName(x) & " " & x
x = Array(1, 2) : x = CLng(7) * 3 : WScript.Echo TypeName(x) & " " & x
x encc '0
x = x < 8 : WScript.Echo TypeName(x) & " " & x
