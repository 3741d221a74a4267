' Conversions, inspection and math.
Sub T(label, value)
  If IsNull(value) Then
    WScript.Echo label & " => Null"
  Else
    WScript.Echo label & " => " & value & " (" & TypeName(value) & ")"
  End If
End Sub

T "CInt(2.5)", CInt(2.5)
T "CInt(3.5)", CInt(3.5)
T "CLng(""12"")", CLng("12")
T "CDbl(""1,5"")", CDbl("1,5")
T "CStr(1.5)", CStr(1.5)
T "CBool(0)", CBool(0)
T "CBool(""True"")", CBool("True")
T "CByte(200)", CByte(200)
T "CCur(1.23456)", CCur(1.23456)
T "CSng(1.5)", CSng(1.5)
T "CDate(""15/01/2024"")", CDate("15/01/2024")
T "Int(-2.5)", Int(-2.5)
T "Fix(-2.5)", Fix(-2.5)
T "Round(2.5)", Round(2.5)
T "Round(2.567, 2)", Round(2.567, 2)
T "Abs(-3)", Abs(-3)
T "Sgn(-3)", Sgn(-3)
T "Sqr(16)", Sqr(16)
T "Exp(0)", Exp(0)
T "Log(1)", Log(1)
T "Val-like IsNumeric", IsNumeric("12,5")
T "IsNumeric(""abc"")", IsNumeric("abc")
T "IsDate(""31/12/2024"")", IsDate("31/12/2024")
T "IsEmpty(Empty)", IsEmpty(Empty)
T "IsNull(Null)", IsNull(Null)
T "VarType(""x"")", VarType("x")
T "VarType(Null)", VarType(Null)
T "VarType(1.5)", VarType(1.5)
T "TypeName(Nothing)", TypeName(Nothing)
T "TypeName(Empty)", TypeName(Empty)
T "FormatNumber", FormatNumber(1234.5, 2)
T "FormatPercent", FormatPercent(0.25, 0)
T "FormatCurrency", FormatCurrency(10)
T "RGB", RGB(255, 0, 1)
Randomize 1
Dim r : r = Rnd
T "Rnd in range", r >= 0 And r < 1
On Error Resume Next
T "CByte(300)", CByte(300)
WScript.Echo "CByte(300) error:", Err.Number
Err.Clear
T "Sqr(-1)", Sqr(-1)
WScript.Echo "Sqr(-1) error:", Err.Number
