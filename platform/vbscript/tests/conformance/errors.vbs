' On Error, the Err object and errors crossing procedures.
Sub Fails()
  Dim x
  x = 1 / 0
  WScript.Echo "not reached"
End Sub

Sub Guarded()
  On Error Resume Next
  Fails
  WScript.Echo "guarded sees", Err.Number
End Sub

On Error Resume Next
x = CInt("abc")
WScript.Echo "type mismatch:", Err.Number, Err.Description
Err.Clear
WScript.Echo "cleared:", Err.Number, "[" & Err.Description & "]"
x = NoExiste()
WScript.Echo "calling what is not there:", Err.Number
Err.Clear
Dim scalar
scalar = 5
x = scalar()
WScript.Echo "parentheses after a number:", Err.Number
Err.Clear
Err.Raise 1000, "MyScript", "custom failure"
WScript.Echo "raise:", Err.Number, Err.Source, Err.Description
Err.Raise vbObjectError + 7
WScript.Echo "raise object error:", Err.Number
Err.Raise 11
WScript.Echo "raise standard number:", Err.Number, Err.Description
Fails
WScript.Echo "error from a procedure:", Err.Number
On Error GoTo 0
WScript.Echo "goto 0 clears:", Err.Number
Guarded
WScript.Echo "after guarded:", Err.Number
Err.Number = 5
WScript.Echo "number is writable:", Err, Err.Number
Err.Clear
On Error Resume Next
Dim o
o.Foo
WScript.Echo "object required:", Err.Number
Err.Clear
Set o = Nothing
o.Foo
WScript.Echo "nothing:", Err.Number
Err.Clear
Set o = CreateObject("No.SuchThing")
WScript.Echo "cannot create:", Err.Number, Err.Source
Err.Clear
If 1 / 0 > 1 Then
  WScript.Echo "a failing If condition enters its block:", Err.Number
Else
  WScript.Echo "not here"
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
Err.Clear
runsItself = "Eval(runsItself)"
x = Eval(runsItself)
WScript.Echo "an expression that evaluates itself:", Err.Number
On Error GoTo 0
WScript.Echo "now an error ends the run"
Fails
