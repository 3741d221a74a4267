' Every operator over every pair of value types, in script-level variables, in a procedure's locals
' and in place (x = x op y), and as If conditions; errors show as their numbers.
Dim vals, names, a, b, r, i, j
vals = Array(Empty, Null, True, False, CByte(200), CByte(0), CInt(32767), CInt(-32768), CInt(0), CInt(-7), CLng(2147483647), CLng(-2147483648), CLng(0), CLng(65536), 1.5, -2.5, 0.0, 1E308, CDbl(3), CCur(922337203685477), CCur(1.2345), CDate("2024-01-15 06:00"), "12", "abc", "", "1.5", CSng(2.5))
names = Array("Empty", "Null", "True", "False", "CByte(200)", "CByte(0)", "CInt(32767)", "CInt(-32768)", "CInt(0)", "CInt(-7)", "CLng(2147483647)", "CLng(-2147483648)", "CLng(0)", "CLng(65536)", "1.5", "-2.5", "0.0", "1E308", "CDbl(3)", "CCur(922337203685477)", "CCur(1.2345)", "CDate(""2024-01-15 06:00"")", """12""", """abc""", """""", """1.5""", "CSng(2.5)")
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
On Error Resume Next
For i = 0 To UBound(vals)
 For j = 0 To UBound(vals)
  a = vals(i) : b = vals(j)
  r = Empty : r = a + b : Show "g " & names(i) & " + " & names(j), r
  r = Empty : r = a - b : Show "g " & names(i) & " - " & names(j), r
  r = Empty : r = a * b : Show "g " & names(i) & " * " & names(j), r
  r = Empty : r = a / b : Show "g " & names(i) & " / " & names(j), r
  r = Empty : r = a \ b : Show "g " & names(i) & " \ " & names(j), r
  r = Empty : r = a Mod b : Show "g " & names(i) & " Mod " & names(j), r
  r = Empty : r = a ^ b : Show "g " & names(i) & " ^ " & names(j), r
  r = Empty : r = a & b : Show "g " & names(i) & " & " & names(j), r
  r = Empty : r = a = b : Show "g " & names(i) & " = " & names(j), r
  r = Empty : r = a <> b : Show "g " & names(i) & " <> " & names(j), r
  r = Empty : r = a < b : Show "g " & names(i) & " < " & names(j), r
  r = Empty : r = a > b : Show "g " & names(i) & " > " & names(j), r
  r = Empty : r = a <= b : Show "g " & names(i) & " <= " & names(j), r
  r = Empty : r = a >= b : Show "g " & names(i) & " >= " & names(j), r
  r = Empty : r = a And b : Show "g " & names(i) & " And " & names(j), r
  r = Empty : r = a Or b : Show "g " & names(i) & " Or " & names(j), r
  r = Empty : r = a Xor b : Show "g " & names(i) & " Xor " & names(j), r
  r = Empty : r = a Eqv b : Show "g " & names(i) & " Eqv " & names(j), r
  r = Empty : r = a Imp b : Show "g " & names(i) & " Imp " & names(j), r
  If a = b Then Show "gif " & names(i) & " = " & names(j), "T" Else Show "gif " & names(i) & " = " & names(j), "F"
  If a <> b Then Show "gif " & names(i) & " <> " & names(j), "T" Else Show "gif " & names(i) & " <> " & names(j), "F"
  If a < b Then Show "gif " & names(i) & " < " & names(j), "T" Else Show "gif " & names(i) & " < " & names(j), "F"
  If a > b Then Show "gif " & names(i) & " > " & names(j), "T" Else Show "gif " & names(i) & " > " & names(j), "F"
  If a <= b Then Show "gif " & names(i) & " <= " & names(j), "T" Else Show "gif " & names(i) & " <= " & names(j), "F"
  If a >= b Then Show "gif " & names(i) & " >= " & names(j), "T" Else Show "gif " & names(i) & " >= " & names(j), "F"
 Next
Next
Sub Locals()
 Dim a, b, r, i, j
 On Error Resume Next
 For i = 0 To UBound(vals)
  For j = 0 To UBound(vals)
   a = vals(i) : b = vals(j)
   r = Empty : r = a + b : Show "l " & names(i) & " + " & names(j), r
   r = Empty : r = a - b : Show "l " & names(i) & " - " & names(j), r
   r = Empty : r = a * b : Show "l " & names(i) & " * " & names(j), r
   r = Empty : r = a / b : Show "l " & names(i) & " / " & names(j), r
   r = Empty : r = a \ b : Show "l " & names(i) & " \ " & names(j), r
   r = Empty : r = a Mod b : Show "l " & names(i) & " Mod " & names(j), r
   r = Empty : r = a ^ b : Show "l " & names(i) & " ^ " & names(j), r
   r = Empty : r = a & b : Show "l " & names(i) & " & " & names(j), r
   r = Empty : r = a = b : Show "l " & names(i) & " = " & names(j), r
   r = Empty : r = a <> b : Show "l " & names(i) & " <> " & names(j), r
   r = Empty : r = a < b : Show "l " & names(i) & " < " & names(j), r
   r = Empty : r = a > b : Show "l " & names(i) & " > " & names(j), r
   r = Empty : r = a <= b : Show "l " & names(i) & " <= " & names(j), r
   r = Empty : r = a >= b : Show "l " & names(i) & " >= " & names(j), r
   r = Empty : r = a And b : Show "l " & names(i) & " And " & names(j), r
   r = Empty : r = a Or b : Show "l " & names(i) & " Or " & names(j), r
   r = Empty : r = a Xor b : Show "l " & names(i) & " Xor " & names(j), r
   r = Empty : r = a Eqv b : Show "l " & names(i) & " Eqv " & names(j), r
   r = Empty : r = a Imp b : Show "l " & names(i) & " Imp " & names(j), r
   If a = b Then Show "lif " & names(i) & " = " & names(j), "T" Else Show "lif " & names(i) & " = " & names(j), "F"
   If a <> b Then Show "lif " & names(i) & " <> " & names(j), "T" Else Show "lif " & names(i) & " <> " & names(j), "F"
   If a < b Then Show "lif " & names(i) & " < " & names(j), "T" Else Show "lif " & names(i) & " < " & names(j), "F"
   If a > b Then Show "lif " & names(i) & " > " & names(j), "T" Else Show "lif " & names(i) & " > " & names(j), "F"
   If a <= b Then Show "lif " & names(i) & " <= " & names(j), "T" Else Show "lif " & names(i) & " <= " & names(j), "F"
   If a >= b Then Show "lif " & names(i) & " >= " & names(j), "T" Else Show "lif " & names(i) & " >= " & names(j), "F"
  Next
 Next
End Sub
Locals
Sub InPlace()
 Dim a, b, r, i, j
 On Error Resume Next
 For i = 0 To UBound(vals)
  For j = 0 To UBound(vals)
   a = vals(i) : b = vals(j) : Err.Clear : a = a + b : Show "x " & names(i) & " + " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a - b : Show "x " & names(i) & " - " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a * b : Show "x " & names(i) & " * " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a / b : Show "x " & names(i) & " / " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a \ b : Show "x " & names(i) & " \ " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a Mod b : Show "x " & names(i) & " Mod " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a ^ b : Show "x " & names(i) & " ^ " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a & b : Show "x " & names(i) & " & " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a = b : Show "x " & names(i) & " = " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a <> b : Show "x " & names(i) & " <> " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a < b : Show "x " & names(i) & " < " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a > b : Show "x " & names(i) & " > " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a <= b : Show "x " & names(i) & " <= " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a >= b : Show "x " & names(i) & " >= " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a And b : Show "x " & names(i) & " And " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a Or b : Show "x " & names(i) & " Or " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a Xor b : Show "x " & names(i) & " Xor " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a Eqv b : Show "x " & names(i) & " Eqv " & names(j), a
   a = vals(i) : b = vals(j) : Err.Clear : a = a Imp b : Show "x " & names(i) & " Imp " & names(j), a
  Next
 Next
End Sub
InPlace
