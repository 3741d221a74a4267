' Every operator over every pair of value types, in script-level variables, in a procedure's locals,
' in place (x = x op y), with a literal on either side, and as If conditions; errors show as their
' numbers. The code of each case is written out here and run through ExecuteGlobal, so the engine
' resolves it as it would the same lines in a file.
Dim names, vals, ops, tests, literals, a, b, r, i, j, k
names = Array("Empty", "Null", "True", "False", "CByte(200)", "CByte(0)", "CInt(32767)", _
  "CInt(-32768)", "CInt(0)", "CInt(-7)", "CLng(2147483647)", "CLng(-2147483648)", "CLng(0)", _
  "CLng(65536)", "1.5", "-2.5", "0.0", "1E308", "CDbl(3)", "CCur(922337203685477)", _
  "CCur(1.2345)", "CDate(""2024-01-15 06:00"")", """12""", """abc""", """""", """1.5""", "CSng(2.5)")
ReDim vals(UBound(names))
For k = 0 To UBound(names)
  vals(k) = Eval(names(k))
Next
ops = Array("+", "-", "*", "/", "\", "Mod", "^", "&", "=", "<>", "<", ">", "<=", ">=", "And", "Or", _
  "Xor", "Eqv", "Imp")
tests = Array("=", "<>", "<", ">", "<=", ">=")
literals = Array("1", "0", "32767", "32768", "2147483647", "2147483648", "-1", "1.5", "0.0", _
  """7""", """x""", "True", "Null", "Empty", "#1/2/2000#")

Sub Show(tag, r)
  If Err.Number <> 0 Then
    WScript.Echo tag & " err " & Err.Number
  ElseIf IsNull(r) Then
    WScript.Echo tag & " Null"
  Else
    WScript.Echo tag & " " & TypeName(r) & " " & r
  End If
  Err.Clear
End Sub

' The loop over every value, around `body`; `declare` makes its variables local.
Function EachValue(declare, body)
  EachValue = declare & "On Error Resume Next" & vbLf & "For i = 0 To UBound(vals)" & vbLf _
    & body & "Next" & vbLf
End Function

Function Pairs(declare, body)
  Pairs = EachValue(declare, "For j = 0 To UBound(vals)" & vbLf & body & "Next" & vbLf)
End Function

Function Label(ctx, left, op, right)
  Label = """" & ctx & " "" & " & left & " & "" " & op & " "" & " & right
End Function

Function Operators(ctx)
  Dim op, t
  t = "a = vals(i) : b = vals(j)" & vbLf
  For Each op In ops
    t = t & "r = Empty : r = a " & op & " b : Show " & Label(ctx, "names(i)", op, "names(j)") & ", r" & vbLf
  Next
  For Each op In tests
    t = t & "If a " & op & " b Then Show " & Label(ctx & "if", "names(i)", op, "names(j)") _
      & ", ""T"" Else Show " & Label(ctx & "if", "names(i)", op, "names(j)") & ", ""F""" & vbLf
  Next
  Operators = t
End Function

Function InPlace()
  Dim op, t
  For Each op In ops
    t = t & "a = vals(i) : b = vals(j) : Err.Clear : a = a " & op & " b : Show " _
      & Label("x", "names(i)", op, "names(j)") & ", a" & vbLf
  Next
  InPlace = t
End Function

Function WithLiterals()
  Dim op, l, shown, t
  t = "a = vals(i)" & vbLf
  For Each l In literals
    shown = Replace(l, """", "'")
    For Each op In ops
      t = t & "Err.Clear : r = Empty : r = a " & op & " " & l & " : Show " _
        & Label("lit", "names(i)", op, """" & shown & """") & ", r" & vbLf
      t = t & "Err.Clear : r = Empty : r = " & l & " " & op & " a : Show " _
        & Label("lit", """" & shown & """", op, "names(i)") & ", r" & vbLf
    Next
  Next
  WithLiterals = t
End Function

Const Locals = "Dim a, b, r, i, j" & vbLf
ExecuteGlobal Pairs("", Operators("g"))
ExecuteGlobal "Sub InLocals()" & vbLf & Pairs(Locals, Operators("l")) & "End Sub"
InLocals
ExecuteGlobal "Sub Changed()" & vbLf & Pairs(Locals, InPlace()) & "End Sub"
Changed
ExecuteGlobal "Sub Literal()" & vbLf & EachValue(Locals, WithLiterals()) & "End Sub"
Literal
