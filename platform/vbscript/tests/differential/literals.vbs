' Every operator with a literal on either side.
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
Sub Lits()
 Dim a, r, i, j
 On Error Resume Next
 j = 0
 For i = 0 To UBound(vals)
  a = vals(i)
  Err.Clear : r = Empty : r = a + 1 : Show "lit " & names(i) & " + 1", r
  Err.Clear : r = Empty : r = 1 + a : Show "lit 1 + " & names(i), r
  Err.Clear : r = Empty : r = a - 1 : Show "lit " & names(i) & " - 1", r
  Err.Clear : r = Empty : r = 1 - a : Show "lit 1 - " & names(i), r
  Err.Clear : r = Empty : r = a * 1 : Show "lit " & names(i) & " * 1", r
  Err.Clear : r = Empty : r = 1 * a : Show "lit 1 * " & names(i), r
  Err.Clear : r = Empty : r = a / 1 : Show "lit " & names(i) & " / 1", r
  Err.Clear : r = Empty : r = 1 / a : Show "lit 1 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 1 : Show "lit " & names(i) & " \ 1", r
  Err.Clear : r = Empty : r = 1 \ a : Show "lit 1 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 1 : Show "lit " & names(i) & " Mod 1", r
  Err.Clear : r = Empty : r = 1 Mod a : Show "lit 1 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 1 : Show "lit " & names(i) & " ^ 1", r
  Err.Clear : r = Empty : r = 1 ^ a : Show "lit 1 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 1 : Show "lit " & names(i) & " & 1", r
  Err.Clear : r = Empty : r = 1 & a : Show "lit 1 & " & names(i), r
  Err.Clear : r = Empty : r = a = 1 : Show "lit " & names(i) & " = 1", r
  Err.Clear : r = Empty : r = 1 = a : Show "lit 1 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 1 : Show "lit " & names(i) & " <> 1", r
  Err.Clear : r = Empty : r = 1 <> a : Show "lit 1 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 1 : Show "lit " & names(i) & " < 1", r
  Err.Clear : r = Empty : r = 1 < a : Show "lit 1 < " & names(i), r
  Err.Clear : r = Empty : r = a > 1 : Show "lit " & names(i) & " > 1", r
  Err.Clear : r = Empty : r = 1 > a : Show "lit 1 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 1 : Show "lit " & names(i) & " <= 1", r
  Err.Clear : r = Empty : r = 1 <= a : Show "lit 1 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 1 : Show "lit " & names(i) & " >= 1", r
  Err.Clear : r = Empty : r = 1 >= a : Show "lit 1 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 1 : Show "lit " & names(i) & " And 1", r
  Err.Clear : r = Empty : r = 1 And a : Show "lit 1 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 1 : Show "lit " & names(i) & " Or 1", r
  Err.Clear : r = Empty : r = 1 Or a : Show "lit 1 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 1 : Show "lit " & names(i) & " Xor 1", r
  Err.Clear : r = Empty : r = 1 Xor a : Show "lit 1 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 1 : Show "lit " & names(i) & " Eqv 1", r
  Err.Clear : r = Empty : r = 1 Eqv a : Show "lit 1 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 1 : Show "lit " & names(i) & " Imp 1", r
  Err.Clear : r = Empty : r = 1 Imp a : Show "lit 1 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 0 : Show "lit " & names(i) & " + 0", r
  Err.Clear : r = Empty : r = 0 + a : Show "lit 0 + " & names(i), r
  Err.Clear : r = Empty : r = a - 0 : Show "lit " & names(i) & " - 0", r
  Err.Clear : r = Empty : r = 0 - a : Show "lit 0 - " & names(i), r
  Err.Clear : r = Empty : r = a * 0 : Show "lit " & names(i) & " * 0", r
  Err.Clear : r = Empty : r = 0 * a : Show "lit 0 * " & names(i), r
  Err.Clear : r = Empty : r = a / 0 : Show "lit " & names(i) & " / 0", r
  Err.Clear : r = Empty : r = 0 / a : Show "lit 0 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 0 : Show "lit " & names(i) & " \ 0", r
  Err.Clear : r = Empty : r = 0 \ a : Show "lit 0 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 0 : Show "lit " & names(i) & " Mod 0", r
  Err.Clear : r = Empty : r = 0 Mod a : Show "lit 0 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 0 : Show "lit " & names(i) & " ^ 0", r
  Err.Clear : r = Empty : r = 0 ^ a : Show "lit 0 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 0 : Show "lit " & names(i) & " & 0", r
  Err.Clear : r = Empty : r = 0 & a : Show "lit 0 & " & names(i), r
  Err.Clear : r = Empty : r = a = 0 : Show "lit " & names(i) & " = 0", r
  Err.Clear : r = Empty : r = 0 = a : Show "lit 0 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 0 : Show "lit " & names(i) & " <> 0", r
  Err.Clear : r = Empty : r = 0 <> a : Show "lit 0 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 0 : Show "lit " & names(i) & " < 0", r
  Err.Clear : r = Empty : r = 0 < a : Show "lit 0 < " & names(i), r
  Err.Clear : r = Empty : r = a > 0 : Show "lit " & names(i) & " > 0", r
  Err.Clear : r = Empty : r = 0 > a : Show "lit 0 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 0 : Show "lit " & names(i) & " <= 0", r
  Err.Clear : r = Empty : r = 0 <= a : Show "lit 0 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 0 : Show "lit " & names(i) & " >= 0", r
  Err.Clear : r = Empty : r = 0 >= a : Show "lit 0 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 0 : Show "lit " & names(i) & " And 0", r
  Err.Clear : r = Empty : r = 0 And a : Show "lit 0 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 0 : Show "lit " & names(i) & " Or 0", r
  Err.Clear : r = Empty : r = 0 Or a : Show "lit 0 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 0 : Show "lit " & names(i) & " Xor 0", r
  Err.Clear : r = Empty : r = 0 Xor a : Show "lit 0 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 0 : Show "lit " & names(i) & " Eqv 0", r
  Err.Clear : r = Empty : r = 0 Eqv a : Show "lit 0 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 0 : Show "lit " & names(i) & " Imp 0", r
  Err.Clear : r = Empty : r = 0 Imp a : Show "lit 0 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 32767 : Show "lit " & names(i) & " + 32767", r
  Err.Clear : r = Empty : r = 32767 + a : Show "lit 32767 + " & names(i), r
  Err.Clear : r = Empty : r = a - 32767 : Show "lit " & names(i) & " - 32767", r
  Err.Clear : r = Empty : r = 32767 - a : Show "lit 32767 - " & names(i), r
  Err.Clear : r = Empty : r = a * 32767 : Show "lit " & names(i) & " * 32767", r
  Err.Clear : r = Empty : r = 32767 * a : Show "lit 32767 * " & names(i), r
  Err.Clear : r = Empty : r = a / 32767 : Show "lit " & names(i) & " / 32767", r
  Err.Clear : r = Empty : r = 32767 / a : Show "lit 32767 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 32767 : Show "lit " & names(i) & " \ 32767", r
  Err.Clear : r = Empty : r = 32767 \ a : Show "lit 32767 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 32767 : Show "lit " & names(i) & " Mod 32767", r
  Err.Clear : r = Empty : r = 32767 Mod a : Show "lit 32767 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 32767 : Show "lit " & names(i) & " ^ 32767", r
  Err.Clear : r = Empty : r = 32767 ^ a : Show "lit 32767 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 32767 : Show "lit " & names(i) & " & 32767", r
  Err.Clear : r = Empty : r = 32767 & a : Show "lit 32767 & " & names(i), r
  Err.Clear : r = Empty : r = a = 32767 : Show "lit " & names(i) & " = 32767", r
  Err.Clear : r = Empty : r = 32767 = a : Show "lit 32767 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 32767 : Show "lit " & names(i) & " <> 32767", r
  Err.Clear : r = Empty : r = 32767 <> a : Show "lit 32767 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 32767 : Show "lit " & names(i) & " < 32767", r
  Err.Clear : r = Empty : r = 32767 < a : Show "lit 32767 < " & names(i), r
  Err.Clear : r = Empty : r = a > 32767 : Show "lit " & names(i) & " > 32767", r
  Err.Clear : r = Empty : r = 32767 > a : Show "lit 32767 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 32767 : Show "lit " & names(i) & " <= 32767", r
  Err.Clear : r = Empty : r = 32767 <= a : Show "lit 32767 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 32767 : Show "lit " & names(i) & " >= 32767", r
  Err.Clear : r = Empty : r = 32767 >= a : Show "lit 32767 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 32767 : Show "lit " & names(i) & " And 32767", r
  Err.Clear : r = Empty : r = 32767 And a : Show "lit 32767 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 32767 : Show "lit " & names(i) & " Or 32767", r
  Err.Clear : r = Empty : r = 32767 Or a : Show "lit 32767 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 32767 : Show "lit " & names(i) & " Xor 32767", r
  Err.Clear : r = Empty : r = 32767 Xor a : Show "lit 32767 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 32767 : Show "lit " & names(i) & " Eqv 32767", r
  Err.Clear : r = Empty : r = 32767 Eqv a : Show "lit 32767 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 32767 : Show "lit " & names(i) & " Imp 32767", r
  Err.Clear : r = Empty : r = 32767 Imp a : Show "lit 32767 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 32768 : Show "lit " & names(i) & " + 32768", r
  Err.Clear : r = Empty : r = 32768 + a : Show "lit 32768 + " & names(i), r
  Err.Clear : r = Empty : r = a - 32768 : Show "lit " & names(i) & " - 32768", r
  Err.Clear : r = Empty : r = 32768 - a : Show "lit 32768 - " & names(i), r
  Err.Clear : r = Empty : r = a * 32768 : Show "lit " & names(i) & " * 32768", r
  Err.Clear : r = Empty : r = 32768 * a : Show "lit 32768 * " & names(i), r
  Err.Clear : r = Empty : r = a / 32768 : Show "lit " & names(i) & " / 32768", r
  Err.Clear : r = Empty : r = 32768 / a : Show "lit 32768 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 32768 : Show "lit " & names(i) & " \ 32768", r
  Err.Clear : r = Empty : r = 32768 \ a : Show "lit 32768 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 32768 : Show "lit " & names(i) & " Mod 32768", r
  Err.Clear : r = Empty : r = 32768 Mod a : Show "lit 32768 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 32768 : Show "lit " & names(i) & " ^ 32768", r
  Err.Clear : r = Empty : r = 32768 ^ a : Show "lit 32768 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 32768 : Show "lit " & names(i) & " & 32768", r
  Err.Clear : r = Empty : r = 32768 & a : Show "lit 32768 & " & names(i), r
  Err.Clear : r = Empty : r = a = 32768 : Show "lit " & names(i) & " = 32768", r
  Err.Clear : r = Empty : r = 32768 = a : Show "lit 32768 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 32768 : Show "lit " & names(i) & " <> 32768", r
  Err.Clear : r = Empty : r = 32768 <> a : Show "lit 32768 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 32768 : Show "lit " & names(i) & " < 32768", r
  Err.Clear : r = Empty : r = 32768 < a : Show "lit 32768 < " & names(i), r
  Err.Clear : r = Empty : r = a > 32768 : Show "lit " & names(i) & " > 32768", r
  Err.Clear : r = Empty : r = 32768 > a : Show "lit 32768 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 32768 : Show "lit " & names(i) & " <= 32768", r
  Err.Clear : r = Empty : r = 32768 <= a : Show "lit 32768 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 32768 : Show "lit " & names(i) & " >= 32768", r
  Err.Clear : r = Empty : r = 32768 >= a : Show "lit 32768 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 32768 : Show "lit " & names(i) & " And 32768", r
  Err.Clear : r = Empty : r = 32768 And a : Show "lit 32768 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 32768 : Show "lit " & names(i) & " Or 32768", r
  Err.Clear : r = Empty : r = 32768 Or a : Show "lit 32768 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 32768 : Show "lit " & names(i) & " Xor 32768", r
  Err.Clear : r = Empty : r = 32768 Xor a : Show "lit 32768 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 32768 : Show "lit " & names(i) & " Eqv 32768", r
  Err.Clear : r = Empty : r = 32768 Eqv a : Show "lit 32768 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 32768 : Show "lit " & names(i) & " Imp 32768", r
  Err.Clear : r = Empty : r = 32768 Imp a : Show "lit 32768 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 2147483647 : Show "lit " & names(i) & " + 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 + a : Show "lit 2147483647 + " & names(i), r
  Err.Clear : r = Empty : r = a - 2147483647 : Show "lit " & names(i) & " - 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 - a : Show "lit 2147483647 - " & names(i), r
  Err.Clear : r = Empty : r = a * 2147483647 : Show "lit " & names(i) & " * 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 * a : Show "lit 2147483647 * " & names(i), r
  Err.Clear : r = Empty : r = a / 2147483647 : Show "lit " & names(i) & " / 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 / a : Show "lit 2147483647 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 2147483647 : Show "lit " & names(i) & " \ 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 \ a : Show "lit 2147483647 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 2147483647 : Show "lit " & names(i) & " Mod 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 Mod a : Show "lit 2147483647 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 2147483647 : Show "lit " & names(i) & " ^ 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 ^ a : Show "lit 2147483647 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 2147483647 : Show "lit " & names(i) & " & 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 & a : Show "lit 2147483647 & " & names(i), r
  Err.Clear : r = Empty : r = a = 2147483647 : Show "lit " & names(i) & " = 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 = a : Show "lit 2147483647 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 2147483647 : Show "lit " & names(i) & " <> 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 <> a : Show "lit 2147483647 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 2147483647 : Show "lit " & names(i) & " < 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 < a : Show "lit 2147483647 < " & names(i), r
  Err.Clear : r = Empty : r = a > 2147483647 : Show "lit " & names(i) & " > 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 > a : Show "lit 2147483647 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 2147483647 : Show "lit " & names(i) & " <= 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 <= a : Show "lit 2147483647 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 2147483647 : Show "lit " & names(i) & " >= 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 >= a : Show "lit 2147483647 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 2147483647 : Show "lit " & names(i) & " And 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 And a : Show "lit 2147483647 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 2147483647 : Show "lit " & names(i) & " Or 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 Or a : Show "lit 2147483647 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 2147483647 : Show "lit " & names(i) & " Xor 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 Xor a : Show "lit 2147483647 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 2147483647 : Show "lit " & names(i) & " Eqv 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 Eqv a : Show "lit 2147483647 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 2147483647 : Show "lit " & names(i) & " Imp 2147483647", r
  Err.Clear : r = Empty : r = 2147483647 Imp a : Show "lit 2147483647 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 2147483648 : Show "lit " & names(i) & " + 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 + a : Show "lit 2147483648 + " & names(i), r
  Err.Clear : r = Empty : r = a - 2147483648 : Show "lit " & names(i) & " - 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 - a : Show "lit 2147483648 - " & names(i), r
  Err.Clear : r = Empty : r = a * 2147483648 : Show "lit " & names(i) & " * 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 * a : Show "lit 2147483648 * " & names(i), r
  Err.Clear : r = Empty : r = a / 2147483648 : Show "lit " & names(i) & " / 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 / a : Show "lit 2147483648 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 2147483648 : Show "lit " & names(i) & " \ 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 \ a : Show "lit 2147483648 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 2147483648 : Show "lit " & names(i) & " Mod 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 Mod a : Show "lit 2147483648 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 2147483648 : Show "lit " & names(i) & " ^ 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 ^ a : Show "lit 2147483648 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 2147483648 : Show "lit " & names(i) & " & 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 & a : Show "lit 2147483648 & " & names(i), r
  Err.Clear : r = Empty : r = a = 2147483648 : Show "lit " & names(i) & " = 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 = a : Show "lit 2147483648 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 2147483648 : Show "lit " & names(i) & " <> 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 <> a : Show "lit 2147483648 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 2147483648 : Show "lit " & names(i) & " < 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 < a : Show "lit 2147483648 < " & names(i), r
  Err.Clear : r = Empty : r = a > 2147483648 : Show "lit " & names(i) & " > 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 > a : Show "lit 2147483648 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 2147483648 : Show "lit " & names(i) & " <= 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 <= a : Show "lit 2147483648 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 2147483648 : Show "lit " & names(i) & " >= 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 >= a : Show "lit 2147483648 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 2147483648 : Show "lit " & names(i) & " And 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 And a : Show "lit 2147483648 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 2147483648 : Show "lit " & names(i) & " Or 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 Or a : Show "lit 2147483648 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 2147483648 : Show "lit " & names(i) & " Xor 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 Xor a : Show "lit 2147483648 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 2147483648 : Show "lit " & names(i) & " Eqv 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 Eqv a : Show "lit 2147483648 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 2147483648 : Show "lit " & names(i) & " Imp 2147483648", r
  Err.Clear : r = Empty : r = 2147483648 Imp a : Show "lit 2147483648 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + -1 : Show "lit " & names(i) & " + -1", r
  Err.Clear : r = Empty : r = -1 + a : Show "lit -1 + " & names(i), r
  Err.Clear : r = Empty : r = a - -1 : Show "lit " & names(i) & " - -1", r
  Err.Clear : r = Empty : r = -1 - a : Show "lit -1 - " & names(i), r
  Err.Clear : r = Empty : r = a * -1 : Show "lit " & names(i) & " * -1", r
  Err.Clear : r = Empty : r = -1 * a : Show "lit -1 * " & names(i), r
  Err.Clear : r = Empty : r = a / -1 : Show "lit " & names(i) & " / -1", r
  Err.Clear : r = Empty : r = -1 / a : Show "lit -1 / " & names(i), r
  Err.Clear : r = Empty : r = a \ -1 : Show "lit " & names(i) & " \ -1", r
  Err.Clear : r = Empty : r = -1 \ a : Show "lit -1 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod -1 : Show "lit " & names(i) & " Mod -1", r
  Err.Clear : r = Empty : r = -1 Mod a : Show "lit -1 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ -1 : Show "lit " & names(i) & " ^ -1", r
  Err.Clear : r = Empty : r = -1 ^ a : Show "lit -1 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & -1 : Show "lit " & names(i) & " & -1", r
  Err.Clear : r = Empty : r = -1 & a : Show "lit -1 & " & names(i), r
  Err.Clear : r = Empty : r = a = -1 : Show "lit " & names(i) & " = -1", r
  Err.Clear : r = Empty : r = -1 = a : Show "lit -1 = " & names(i), r
  Err.Clear : r = Empty : r = a <> -1 : Show "lit " & names(i) & " <> -1", r
  Err.Clear : r = Empty : r = -1 <> a : Show "lit -1 <> " & names(i), r
  Err.Clear : r = Empty : r = a < -1 : Show "lit " & names(i) & " < -1", r
  Err.Clear : r = Empty : r = -1 < a : Show "lit -1 < " & names(i), r
  Err.Clear : r = Empty : r = a > -1 : Show "lit " & names(i) & " > -1", r
  Err.Clear : r = Empty : r = -1 > a : Show "lit -1 > " & names(i), r
  Err.Clear : r = Empty : r = a <= -1 : Show "lit " & names(i) & " <= -1", r
  Err.Clear : r = Empty : r = -1 <= a : Show "lit -1 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= -1 : Show "lit " & names(i) & " >= -1", r
  Err.Clear : r = Empty : r = -1 >= a : Show "lit -1 >= " & names(i), r
  Err.Clear : r = Empty : r = a And -1 : Show "lit " & names(i) & " And -1", r
  Err.Clear : r = Empty : r = -1 And a : Show "lit -1 And " & names(i), r
  Err.Clear : r = Empty : r = a Or -1 : Show "lit " & names(i) & " Or -1", r
  Err.Clear : r = Empty : r = -1 Or a : Show "lit -1 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor -1 : Show "lit " & names(i) & " Xor -1", r
  Err.Clear : r = Empty : r = -1 Xor a : Show "lit -1 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv -1 : Show "lit " & names(i) & " Eqv -1", r
  Err.Clear : r = Empty : r = -1 Eqv a : Show "lit -1 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp -1 : Show "lit " & names(i) & " Imp -1", r
  Err.Clear : r = Empty : r = -1 Imp a : Show "lit -1 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 1.5 : Show "lit " & names(i) & " + 1.5", r
  Err.Clear : r = Empty : r = 1.5 + a : Show "lit 1.5 + " & names(i), r
  Err.Clear : r = Empty : r = a - 1.5 : Show "lit " & names(i) & " - 1.5", r
  Err.Clear : r = Empty : r = 1.5 - a : Show "lit 1.5 - " & names(i), r
  Err.Clear : r = Empty : r = a * 1.5 : Show "lit " & names(i) & " * 1.5", r
  Err.Clear : r = Empty : r = 1.5 * a : Show "lit 1.5 * " & names(i), r
  Err.Clear : r = Empty : r = a / 1.5 : Show "lit " & names(i) & " / 1.5", r
  Err.Clear : r = Empty : r = 1.5 / a : Show "lit 1.5 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 1.5 : Show "lit " & names(i) & " \ 1.5", r
  Err.Clear : r = Empty : r = 1.5 \ a : Show "lit 1.5 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 1.5 : Show "lit " & names(i) & " Mod 1.5", r
  Err.Clear : r = Empty : r = 1.5 Mod a : Show "lit 1.5 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 1.5 : Show "lit " & names(i) & " ^ 1.5", r
  Err.Clear : r = Empty : r = 1.5 ^ a : Show "lit 1.5 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 1.5 : Show "lit " & names(i) & " & 1.5", r
  Err.Clear : r = Empty : r = 1.5 & a : Show "lit 1.5 & " & names(i), r
  Err.Clear : r = Empty : r = a = 1.5 : Show "lit " & names(i) & " = 1.5", r
  Err.Clear : r = Empty : r = 1.5 = a : Show "lit 1.5 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 1.5 : Show "lit " & names(i) & " <> 1.5", r
  Err.Clear : r = Empty : r = 1.5 <> a : Show "lit 1.5 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 1.5 : Show "lit " & names(i) & " < 1.5", r
  Err.Clear : r = Empty : r = 1.5 < a : Show "lit 1.5 < " & names(i), r
  Err.Clear : r = Empty : r = a > 1.5 : Show "lit " & names(i) & " > 1.5", r
  Err.Clear : r = Empty : r = 1.5 > a : Show "lit 1.5 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 1.5 : Show "lit " & names(i) & " <= 1.5", r
  Err.Clear : r = Empty : r = 1.5 <= a : Show "lit 1.5 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 1.5 : Show "lit " & names(i) & " >= 1.5", r
  Err.Clear : r = Empty : r = 1.5 >= a : Show "lit 1.5 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 1.5 : Show "lit " & names(i) & " And 1.5", r
  Err.Clear : r = Empty : r = 1.5 And a : Show "lit 1.5 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 1.5 : Show "lit " & names(i) & " Or 1.5", r
  Err.Clear : r = Empty : r = 1.5 Or a : Show "lit 1.5 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 1.5 : Show "lit " & names(i) & " Xor 1.5", r
  Err.Clear : r = Empty : r = 1.5 Xor a : Show "lit 1.5 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 1.5 : Show "lit " & names(i) & " Eqv 1.5", r
  Err.Clear : r = Empty : r = 1.5 Eqv a : Show "lit 1.5 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 1.5 : Show "lit " & names(i) & " Imp 1.5", r
  Err.Clear : r = Empty : r = 1.5 Imp a : Show "lit 1.5 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + 0.0 : Show "lit " & names(i) & " + 0.0", r
  Err.Clear : r = Empty : r = 0.0 + a : Show "lit 0.0 + " & names(i), r
  Err.Clear : r = Empty : r = a - 0.0 : Show "lit " & names(i) & " - 0.0", r
  Err.Clear : r = Empty : r = 0.0 - a : Show "lit 0.0 - " & names(i), r
  Err.Clear : r = Empty : r = a * 0.0 : Show "lit " & names(i) & " * 0.0", r
  Err.Clear : r = Empty : r = 0.0 * a : Show "lit 0.0 * " & names(i), r
  Err.Clear : r = Empty : r = a / 0.0 : Show "lit " & names(i) & " / 0.0", r
  Err.Clear : r = Empty : r = 0.0 / a : Show "lit 0.0 / " & names(i), r
  Err.Clear : r = Empty : r = a \ 0.0 : Show "lit " & names(i) & " \ 0.0", r
  Err.Clear : r = Empty : r = 0.0 \ a : Show "lit 0.0 \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod 0.0 : Show "lit " & names(i) & " Mod 0.0", r
  Err.Clear : r = Empty : r = 0.0 Mod a : Show "lit 0.0 Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ 0.0 : Show "lit " & names(i) & " ^ 0.0", r
  Err.Clear : r = Empty : r = 0.0 ^ a : Show "lit 0.0 ^ " & names(i), r
  Err.Clear : r = Empty : r = a & 0.0 : Show "lit " & names(i) & " & 0.0", r
  Err.Clear : r = Empty : r = 0.0 & a : Show "lit 0.0 & " & names(i), r
  Err.Clear : r = Empty : r = a = 0.0 : Show "lit " & names(i) & " = 0.0", r
  Err.Clear : r = Empty : r = 0.0 = a : Show "lit 0.0 = " & names(i), r
  Err.Clear : r = Empty : r = a <> 0.0 : Show "lit " & names(i) & " <> 0.0", r
  Err.Clear : r = Empty : r = 0.0 <> a : Show "lit 0.0 <> " & names(i), r
  Err.Clear : r = Empty : r = a < 0.0 : Show "lit " & names(i) & " < 0.0", r
  Err.Clear : r = Empty : r = 0.0 < a : Show "lit 0.0 < " & names(i), r
  Err.Clear : r = Empty : r = a > 0.0 : Show "lit " & names(i) & " > 0.0", r
  Err.Clear : r = Empty : r = 0.0 > a : Show "lit 0.0 > " & names(i), r
  Err.Clear : r = Empty : r = a <= 0.0 : Show "lit " & names(i) & " <= 0.0", r
  Err.Clear : r = Empty : r = 0.0 <= a : Show "lit 0.0 <= " & names(i), r
  Err.Clear : r = Empty : r = a >= 0.0 : Show "lit " & names(i) & " >= 0.0", r
  Err.Clear : r = Empty : r = 0.0 >= a : Show "lit 0.0 >= " & names(i), r
  Err.Clear : r = Empty : r = a And 0.0 : Show "lit " & names(i) & " And 0.0", r
  Err.Clear : r = Empty : r = 0.0 And a : Show "lit 0.0 And " & names(i), r
  Err.Clear : r = Empty : r = a Or 0.0 : Show "lit " & names(i) & " Or 0.0", r
  Err.Clear : r = Empty : r = 0.0 Or a : Show "lit 0.0 Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor 0.0 : Show "lit " & names(i) & " Xor 0.0", r
  Err.Clear : r = Empty : r = 0.0 Xor a : Show "lit 0.0 Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv 0.0 : Show "lit " & names(i) & " Eqv 0.0", r
  Err.Clear : r = Empty : r = 0.0 Eqv a : Show "lit 0.0 Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp 0.0 : Show "lit " & names(i) & " Imp 0.0", r
  Err.Clear : r = Empty : r = 0.0 Imp a : Show "lit 0.0 Imp " & names(i), r
  Err.Clear : r = Empty : r = a + "7" : Show "lit " & names(i) & " + '7'", r
  Err.Clear : r = Empty : r = "7" + a : Show "lit '7' + " & names(i), r
  Err.Clear : r = Empty : r = a - "7" : Show "lit " & names(i) & " - '7'", r
  Err.Clear : r = Empty : r = "7" - a : Show "lit '7' - " & names(i), r
  Err.Clear : r = Empty : r = a * "7" : Show "lit " & names(i) & " * '7'", r
  Err.Clear : r = Empty : r = "7" * a : Show "lit '7' * " & names(i), r
  Err.Clear : r = Empty : r = a / "7" : Show "lit " & names(i) & " / '7'", r
  Err.Clear : r = Empty : r = "7" / a : Show "lit '7' / " & names(i), r
  Err.Clear : r = Empty : r = a \ "7" : Show "lit " & names(i) & " \ '7'", r
  Err.Clear : r = Empty : r = "7" \ a : Show "lit '7' \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod "7" : Show "lit " & names(i) & " Mod '7'", r
  Err.Clear : r = Empty : r = "7" Mod a : Show "lit '7' Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ "7" : Show "lit " & names(i) & " ^ '7'", r
  Err.Clear : r = Empty : r = "7" ^ a : Show "lit '7' ^ " & names(i), r
  Err.Clear : r = Empty : r = a & "7" : Show "lit " & names(i) & " & '7'", r
  Err.Clear : r = Empty : r = "7" & a : Show "lit '7' & " & names(i), r
  Err.Clear : r = Empty : r = a = "7" : Show "lit " & names(i) & " = '7'", r
  Err.Clear : r = Empty : r = "7" = a : Show "lit '7' = " & names(i), r
  Err.Clear : r = Empty : r = a <> "7" : Show "lit " & names(i) & " <> '7'", r
  Err.Clear : r = Empty : r = "7" <> a : Show "lit '7' <> " & names(i), r
  Err.Clear : r = Empty : r = a < "7" : Show "lit " & names(i) & " < '7'", r
  Err.Clear : r = Empty : r = "7" < a : Show "lit '7' < " & names(i), r
  Err.Clear : r = Empty : r = a > "7" : Show "lit " & names(i) & " > '7'", r
  Err.Clear : r = Empty : r = "7" > a : Show "lit '7' > " & names(i), r
  Err.Clear : r = Empty : r = a <= "7" : Show "lit " & names(i) & " <= '7'", r
  Err.Clear : r = Empty : r = "7" <= a : Show "lit '7' <= " & names(i), r
  Err.Clear : r = Empty : r = a >= "7" : Show "lit " & names(i) & " >= '7'", r
  Err.Clear : r = Empty : r = "7" >= a : Show "lit '7' >= " & names(i), r
  Err.Clear : r = Empty : r = a And "7" : Show "lit " & names(i) & " And '7'", r
  Err.Clear : r = Empty : r = "7" And a : Show "lit '7' And " & names(i), r
  Err.Clear : r = Empty : r = a Or "7" : Show "lit " & names(i) & " Or '7'", r
  Err.Clear : r = Empty : r = "7" Or a : Show "lit '7' Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor "7" : Show "lit " & names(i) & " Xor '7'", r
  Err.Clear : r = Empty : r = "7" Xor a : Show "lit '7' Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv "7" : Show "lit " & names(i) & " Eqv '7'", r
  Err.Clear : r = Empty : r = "7" Eqv a : Show "lit '7' Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp "7" : Show "lit " & names(i) & " Imp '7'", r
  Err.Clear : r = Empty : r = "7" Imp a : Show "lit '7' Imp " & names(i), r
  Err.Clear : r = Empty : r = a + "x" : Show "lit " & names(i) & " + 'x'", r
  Err.Clear : r = Empty : r = "x" + a : Show "lit 'x' + " & names(i), r
  Err.Clear : r = Empty : r = a - "x" : Show "lit " & names(i) & " - 'x'", r
  Err.Clear : r = Empty : r = "x" - a : Show "lit 'x' - " & names(i), r
  Err.Clear : r = Empty : r = a * "x" : Show "lit " & names(i) & " * 'x'", r
  Err.Clear : r = Empty : r = "x" * a : Show "lit 'x' * " & names(i), r
  Err.Clear : r = Empty : r = a / "x" : Show "lit " & names(i) & " / 'x'", r
  Err.Clear : r = Empty : r = "x" / a : Show "lit 'x' / " & names(i), r
  Err.Clear : r = Empty : r = a \ "x" : Show "lit " & names(i) & " \ 'x'", r
  Err.Clear : r = Empty : r = "x" \ a : Show "lit 'x' \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod "x" : Show "lit " & names(i) & " Mod 'x'", r
  Err.Clear : r = Empty : r = "x" Mod a : Show "lit 'x' Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ "x" : Show "lit " & names(i) & " ^ 'x'", r
  Err.Clear : r = Empty : r = "x" ^ a : Show "lit 'x' ^ " & names(i), r
  Err.Clear : r = Empty : r = a & "x" : Show "lit " & names(i) & " & 'x'", r
  Err.Clear : r = Empty : r = "x" & a : Show "lit 'x' & " & names(i), r
  Err.Clear : r = Empty : r = a = "x" : Show "lit " & names(i) & " = 'x'", r
  Err.Clear : r = Empty : r = "x" = a : Show "lit 'x' = " & names(i), r
  Err.Clear : r = Empty : r = a <> "x" : Show "lit " & names(i) & " <> 'x'", r
  Err.Clear : r = Empty : r = "x" <> a : Show "lit 'x' <> " & names(i), r
  Err.Clear : r = Empty : r = a < "x" : Show "lit " & names(i) & " < 'x'", r
  Err.Clear : r = Empty : r = "x" < a : Show "lit 'x' < " & names(i), r
  Err.Clear : r = Empty : r = a > "x" : Show "lit " & names(i) & " > 'x'", r
  Err.Clear : r = Empty : r = "x" > a : Show "lit 'x' > " & names(i), r
  Err.Clear : r = Empty : r = a <= "x" : Show "lit " & names(i) & " <= 'x'", r
  Err.Clear : r = Empty : r = "x" <= a : Show "lit 'x' <= " & names(i), r
  Err.Clear : r = Empty : r = a >= "x" : Show "lit " & names(i) & " >= 'x'", r
  Err.Clear : r = Empty : r = "x" >= a : Show "lit 'x' >= " & names(i), r
  Err.Clear : r = Empty : r = a And "x" : Show "lit " & names(i) & " And 'x'", r
  Err.Clear : r = Empty : r = "x" And a : Show "lit 'x' And " & names(i), r
  Err.Clear : r = Empty : r = a Or "x" : Show "lit " & names(i) & " Or 'x'", r
  Err.Clear : r = Empty : r = "x" Or a : Show "lit 'x' Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor "x" : Show "lit " & names(i) & " Xor 'x'", r
  Err.Clear : r = Empty : r = "x" Xor a : Show "lit 'x' Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv "x" : Show "lit " & names(i) & " Eqv 'x'", r
  Err.Clear : r = Empty : r = "x" Eqv a : Show "lit 'x' Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp "x" : Show "lit " & names(i) & " Imp 'x'", r
  Err.Clear : r = Empty : r = "x" Imp a : Show "lit 'x' Imp " & names(i), r
  Err.Clear : r = Empty : r = a + True : Show "lit " & names(i) & " + True", r
  Err.Clear : r = Empty : r = True + a : Show "lit True + " & names(i), r
  Err.Clear : r = Empty : r = a - True : Show "lit " & names(i) & " - True", r
  Err.Clear : r = Empty : r = True - a : Show "lit True - " & names(i), r
  Err.Clear : r = Empty : r = a * True : Show "lit " & names(i) & " * True", r
  Err.Clear : r = Empty : r = True * a : Show "lit True * " & names(i), r
  Err.Clear : r = Empty : r = a / True : Show "lit " & names(i) & " / True", r
  Err.Clear : r = Empty : r = True / a : Show "lit True / " & names(i), r
  Err.Clear : r = Empty : r = a \ True : Show "lit " & names(i) & " \ True", r
  Err.Clear : r = Empty : r = True \ a : Show "lit True \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod True : Show "lit " & names(i) & " Mod True", r
  Err.Clear : r = Empty : r = True Mod a : Show "lit True Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ True : Show "lit " & names(i) & " ^ True", r
  Err.Clear : r = Empty : r = True ^ a : Show "lit True ^ " & names(i), r
  Err.Clear : r = Empty : r = a & True : Show "lit " & names(i) & " & True", r
  Err.Clear : r = Empty : r = True & a : Show "lit True & " & names(i), r
  Err.Clear : r = Empty : r = a = True : Show "lit " & names(i) & " = True", r
  Err.Clear : r = Empty : r = True = a : Show "lit True = " & names(i), r
  Err.Clear : r = Empty : r = a <> True : Show "lit " & names(i) & " <> True", r
  Err.Clear : r = Empty : r = True <> a : Show "lit True <> " & names(i), r
  Err.Clear : r = Empty : r = a < True : Show "lit " & names(i) & " < True", r
  Err.Clear : r = Empty : r = True < a : Show "lit True < " & names(i), r
  Err.Clear : r = Empty : r = a > True : Show "lit " & names(i) & " > True", r
  Err.Clear : r = Empty : r = True > a : Show "lit True > " & names(i), r
  Err.Clear : r = Empty : r = a <= True : Show "lit " & names(i) & " <= True", r
  Err.Clear : r = Empty : r = True <= a : Show "lit True <= " & names(i), r
  Err.Clear : r = Empty : r = a >= True : Show "lit " & names(i) & " >= True", r
  Err.Clear : r = Empty : r = True >= a : Show "lit True >= " & names(i), r
  Err.Clear : r = Empty : r = a And True : Show "lit " & names(i) & " And True", r
  Err.Clear : r = Empty : r = True And a : Show "lit True And " & names(i), r
  Err.Clear : r = Empty : r = a Or True : Show "lit " & names(i) & " Or True", r
  Err.Clear : r = Empty : r = True Or a : Show "lit True Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor True : Show "lit " & names(i) & " Xor True", r
  Err.Clear : r = Empty : r = True Xor a : Show "lit True Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv True : Show "lit " & names(i) & " Eqv True", r
  Err.Clear : r = Empty : r = True Eqv a : Show "lit True Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp True : Show "lit " & names(i) & " Imp True", r
  Err.Clear : r = Empty : r = True Imp a : Show "lit True Imp " & names(i), r
  Err.Clear : r = Empty : r = a + Null : Show "lit " & names(i) & " + Null", r
  Err.Clear : r = Empty : r = Null + a : Show "lit Null + " & names(i), r
  Err.Clear : r = Empty : r = a - Null : Show "lit " & names(i) & " - Null", r
  Err.Clear : r = Empty : r = Null - a : Show "lit Null - " & names(i), r
  Err.Clear : r = Empty : r = a * Null : Show "lit " & names(i) & " * Null", r
  Err.Clear : r = Empty : r = Null * a : Show "lit Null * " & names(i), r
  Err.Clear : r = Empty : r = a / Null : Show "lit " & names(i) & " / Null", r
  Err.Clear : r = Empty : r = Null / a : Show "lit Null / " & names(i), r
  Err.Clear : r = Empty : r = a \ Null : Show "lit " & names(i) & " \ Null", r
  Err.Clear : r = Empty : r = Null \ a : Show "lit Null \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod Null : Show "lit " & names(i) & " Mod Null", r
  Err.Clear : r = Empty : r = Null Mod a : Show "lit Null Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ Null : Show "lit " & names(i) & " ^ Null", r
  Err.Clear : r = Empty : r = Null ^ a : Show "lit Null ^ " & names(i), r
  Err.Clear : r = Empty : r = a & Null : Show "lit " & names(i) & " & Null", r
  Err.Clear : r = Empty : r = Null & a : Show "lit Null & " & names(i), r
  Err.Clear : r = Empty : r = a = Null : Show "lit " & names(i) & " = Null", r
  Err.Clear : r = Empty : r = Null = a : Show "lit Null = " & names(i), r
  Err.Clear : r = Empty : r = a <> Null : Show "lit " & names(i) & " <> Null", r
  Err.Clear : r = Empty : r = Null <> a : Show "lit Null <> " & names(i), r
  Err.Clear : r = Empty : r = a < Null : Show "lit " & names(i) & " < Null", r
  Err.Clear : r = Empty : r = Null < a : Show "lit Null < " & names(i), r
  Err.Clear : r = Empty : r = a > Null : Show "lit " & names(i) & " > Null", r
  Err.Clear : r = Empty : r = Null > a : Show "lit Null > " & names(i), r
  Err.Clear : r = Empty : r = a <= Null : Show "lit " & names(i) & " <= Null", r
  Err.Clear : r = Empty : r = Null <= a : Show "lit Null <= " & names(i), r
  Err.Clear : r = Empty : r = a >= Null : Show "lit " & names(i) & " >= Null", r
  Err.Clear : r = Empty : r = Null >= a : Show "lit Null >= " & names(i), r
  Err.Clear : r = Empty : r = a And Null : Show "lit " & names(i) & " And Null", r
  Err.Clear : r = Empty : r = Null And a : Show "lit Null And " & names(i), r
  Err.Clear : r = Empty : r = a Or Null : Show "lit " & names(i) & " Or Null", r
  Err.Clear : r = Empty : r = Null Or a : Show "lit Null Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor Null : Show "lit " & names(i) & " Xor Null", r
  Err.Clear : r = Empty : r = Null Xor a : Show "lit Null Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv Null : Show "lit " & names(i) & " Eqv Null", r
  Err.Clear : r = Empty : r = Null Eqv a : Show "lit Null Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp Null : Show "lit " & names(i) & " Imp Null", r
  Err.Clear : r = Empty : r = Null Imp a : Show "lit Null Imp " & names(i), r
  Err.Clear : r = Empty : r = a + Empty : Show "lit " & names(i) & " + Empty", r
  Err.Clear : r = Empty : r = Empty + a : Show "lit Empty + " & names(i), r
  Err.Clear : r = Empty : r = a - Empty : Show "lit " & names(i) & " - Empty", r
  Err.Clear : r = Empty : r = Empty - a : Show "lit Empty - " & names(i), r
  Err.Clear : r = Empty : r = a * Empty : Show "lit " & names(i) & " * Empty", r
  Err.Clear : r = Empty : r = Empty * a : Show "lit Empty * " & names(i), r
  Err.Clear : r = Empty : r = a / Empty : Show "lit " & names(i) & " / Empty", r
  Err.Clear : r = Empty : r = Empty / a : Show "lit Empty / " & names(i), r
  Err.Clear : r = Empty : r = a \ Empty : Show "lit " & names(i) & " \ Empty", r
  Err.Clear : r = Empty : r = Empty \ a : Show "lit Empty \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod Empty : Show "lit " & names(i) & " Mod Empty", r
  Err.Clear : r = Empty : r = Empty Mod a : Show "lit Empty Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ Empty : Show "lit " & names(i) & " ^ Empty", r
  Err.Clear : r = Empty : r = Empty ^ a : Show "lit Empty ^ " & names(i), r
  Err.Clear : r = Empty : r = a & Empty : Show "lit " & names(i) & " & Empty", r
  Err.Clear : r = Empty : r = Empty & a : Show "lit Empty & " & names(i), r
  Err.Clear : r = Empty : r = a = Empty : Show "lit " & names(i) & " = Empty", r
  Err.Clear : r = Empty : r = Empty = a : Show "lit Empty = " & names(i), r
  Err.Clear : r = Empty : r = a <> Empty : Show "lit " & names(i) & " <> Empty", r
  Err.Clear : r = Empty : r = Empty <> a : Show "lit Empty <> " & names(i), r
  Err.Clear : r = Empty : r = a < Empty : Show "lit " & names(i) & " < Empty", r
  Err.Clear : r = Empty : r = Empty < a : Show "lit Empty < " & names(i), r
  Err.Clear : r = Empty : r = a > Empty : Show "lit " & names(i) & " > Empty", r
  Err.Clear : r = Empty : r = Empty > a : Show "lit Empty > " & names(i), r
  Err.Clear : r = Empty : r = a <= Empty : Show "lit " & names(i) & " <= Empty", r
  Err.Clear : r = Empty : r = Empty <= a : Show "lit Empty <= " & names(i), r
  Err.Clear : r = Empty : r = a >= Empty : Show "lit " & names(i) & " >= Empty", r
  Err.Clear : r = Empty : r = Empty >= a : Show "lit Empty >= " & names(i), r
  Err.Clear : r = Empty : r = a And Empty : Show "lit " & names(i) & " And Empty", r
  Err.Clear : r = Empty : r = Empty And a : Show "lit Empty And " & names(i), r
  Err.Clear : r = Empty : r = a Or Empty : Show "lit " & names(i) & " Or Empty", r
  Err.Clear : r = Empty : r = Empty Or a : Show "lit Empty Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor Empty : Show "lit " & names(i) & " Xor Empty", r
  Err.Clear : r = Empty : r = Empty Xor a : Show "lit Empty Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv Empty : Show "lit " & names(i) & " Eqv Empty", r
  Err.Clear : r = Empty : r = Empty Eqv a : Show "lit Empty Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp Empty : Show "lit " & names(i) & " Imp Empty", r
  Err.Clear : r = Empty : r = Empty Imp a : Show "lit Empty Imp " & names(i), r
  Err.Clear : r = Empty : r = a + #1/2/2000# : Show "lit " & names(i) & " + #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# + a : Show "lit #1/2/2000# + " & names(i), r
  Err.Clear : r = Empty : r = a - #1/2/2000# : Show "lit " & names(i) & " - #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# - a : Show "lit #1/2/2000# - " & names(i), r
  Err.Clear : r = Empty : r = a * #1/2/2000# : Show "lit " & names(i) & " * #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# * a : Show "lit #1/2/2000# * " & names(i), r
  Err.Clear : r = Empty : r = a / #1/2/2000# : Show "lit " & names(i) & " / #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# / a : Show "lit #1/2/2000# / " & names(i), r
  Err.Clear : r = Empty : r = a \ #1/2/2000# : Show "lit " & names(i) & " \ #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# \ a : Show "lit #1/2/2000# \ " & names(i), r
  Err.Clear : r = Empty : r = a Mod #1/2/2000# : Show "lit " & names(i) & " Mod #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# Mod a : Show "lit #1/2/2000# Mod " & names(i), r
  Err.Clear : r = Empty : r = a ^ #1/2/2000# : Show "lit " & names(i) & " ^ #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# ^ a : Show "lit #1/2/2000# ^ " & names(i), r
  Err.Clear : r = Empty : r = a & #1/2/2000# : Show "lit " & names(i) & " & #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# & a : Show "lit #1/2/2000# & " & names(i), r
  Err.Clear : r = Empty : r = a = #1/2/2000# : Show "lit " & names(i) & " = #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# = a : Show "lit #1/2/2000# = " & names(i), r
  Err.Clear : r = Empty : r = a <> #1/2/2000# : Show "lit " & names(i) & " <> #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# <> a : Show "lit #1/2/2000# <> " & names(i), r
  Err.Clear : r = Empty : r = a < #1/2/2000# : Show "lit " & names(i) & " < #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# < a : Show "lit #1/2/2000# < " & names(i), r
  Err.Clear : r = Empty : r = a > #1/2/2000# : Show "lit " & names(i) & " > #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# > a : Show "lit #1/2/2000# > " & names(i), r
  Err.Clear : r = Empty : r = a <= #1/2/2000# : Show "lit " & names(i) & " <= #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# <= a : Show "lit #1/2/2000# <= " & names(i), r
  Err.Clear : r = Empty : r = a >= #1/2/2000# : Show "lit " & names(i) & " >= #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# >= a : Show "lit #1/2/2000# >= " & names(i), r
  Err.Clear : r = Empty : r = a And #1/2/2000# : Show "lit " & names(i) & " And #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# And a : Show "lit #1/2/2000# And " & names(i), r
  Err.Clear : r = Empty : r = a Or #1/2/2000# : Show "lit " & names(i) & " Or #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# Or a : Show "lit #1/2/2000# Or " & names(i), r
  Err.Clear : r = Empty : r = a Xor #1/2/2000# : Show "lit " & names(i) & " Xor #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# Xor a : Show "lit #1/2/2000# Xor " & names(i), r
  Err.Clear : r = Empty : r = a Eqv #1/2/2000# : Show "lit " & names(i) & " Eqv #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# Eqv a : Show "lit #1/2/2000# Eqv " & names(i), r
  Err.Clear : r = Empty : r = a Imp #1/2/2000# : Show "lit " & names(i) & " Imp #1/2/2000#", r
  Err.Clear : r = Empty : r = #1/2/2000# Imp a : Show "lit #1/2/2000# Imp " & names(i), r
 Next
End Sub
Lits
