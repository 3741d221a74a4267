' Eval, Execute, ExecuteGlobal and With.
Dim x, code
x = 10
WScript.Echo "eval:", Eval("x * 2 + 1"), Eval("x = 10")
Execute "x = x + 5"
WScript.Echo "execute:", x
ExecuteGlobal "Function Added(a) : Added = a + 100 : End Function"
WScript.Echo "executeglobal:", Added(1)
code = "Dim y" & vbCrLf & "y = 7" & vbCrLf & "WScript.Echo ""inner"", y"
Execute code

Class Box
  Public Width, Height
  Public Function Area()
    Area = Width * Height
  End Function
End Class

Dim b
Set b = New Box
With b
  .Width = 3
  .Height = 4
  WScript.Echo "with:", .Area(), .Width
  With New Box
    .Width = 1
    WScript.Echo "nested with:", .Width, b.Width
  End With
End With

On Error Resume Next
Eval "1 +"
WScript.Echo "eval syntax error:", Err.Number
Err.Clear
Execute "If x Then"
WScript.Echo "execute syntax error:", Err.Number
On Error GoTo 0

Function LocalScope(p)
  Dim inner
  inner = 5
  Execute "inner = inner * p"
  LocalScope = Eval("inner + 1")
End Function
WScript.Echo "eval and execute see locals:", LocalScope(3), x

Class Scoped
  Private m_value
  Public Function Run()
    m_value = 2
    Execute "m_value = m_value + 40"
    Run = Eval("m_value")
  End Function
End Class
Dim sc : Set sc = New Scoped
WScript.Echo "and class members:", sc.Run()

Sub DefineGlobal()
  ExecuteGlobal "Dim madeGlobally : madeGlobally = ""global"""
End Sub
DefineGlobal
WScript.Echo "executeglobal from a procedure:", madeGlobally
