' String functions, with Null where they pass it on.
Sub T(label, value)
  If IsNull(value) Then
    WScript.Echo label & " => Null"
  Else
    WScript.Echo label & " => [" & value & "] " & TypeName(value)
  End If
End Sub

T "Len", Len("hello")
T "Len(Null)", Len(Null)
T "Len(123)", Len(123)
T "Left", Left("hello", 2)
T "Right", Right("hello", 3)
T "Mid 2", Mid("hello", 2)
T "Mid 3", Mid("hello", 2, 2)
T "Mid past end", Mid("hello", 9)
T "InStr", InStr("hello", "l")
T "InStr start", InStr(4, "hello", "l")
T "InStr text", InStr(1, "HELLO", "l", vbTextCompare)
T "InStr missing", InStr("hello", "z")
T "InStrRev", InStrRev("hello", "l")
T "LCase", LCase("HeLLo")
T "UCase", UCase("HeLLo")
T "Trim", Trim("  a b  ")
T "LTrim", LTrim("  a ")
T "RTrim", RTrim("  a ")
T "Replace", Replace("a-b-c", "-", "+")
T "Replace count", Replace("a-b-c", "-", "+", 1, 1)
T "Replace text", Replace("aXbxc", "x", "_", 1, -1, vbTextCompare)
T "Space", Space(3)
T "String", String(3, "ab")
T "String code", String(2, 65)
T "StrReverse", StrReverse("abc")
T "StrComp", StrComp("a", "B")
T "StrComp text", StrComp("a", "A", 1)
T "Asc", Asc("A")
T "Chr", Chr(66)
T "ChrW", ChrW(8364)
T "AscW", AscW("€")
T "Hex", Hex(255)
T "Hex negative", Hex(-1)
T "Oct", Oct(8)
T "Join", Join(Array("a", "b", "c"))
T "Filter", Join(Filter(Array("apple", "banana", "cherry"), "an"), ",")
T "Filter exclude", Join(Filter(Array("apple", "banana", "cherry"), "an", False), ",")
T "Split limit", Join(Split("a;b;c;d", ";", 2), "|")
T "UCase(Null)", UCase(Null)
T "Escape", Escape("a b&c")
T "Unescape", Unescape("a%20b%26c")
T "Unescape keeps what is not a code", Unescape("%+4 % 4 %u+041 %zz %4")
T "Unescape wide", Unescape("%u00F1%F1")
T "concat number", "n=" & 1.5
T "vbCrLf length", Len(vbCrLf)
T "Like-style compare", "abc" < "abd"

' "s = s & f()" appends to the value s had before f ran, whatever f does to s.
Dim acc
Function Retype()
  acc = 5
  Retype = "x"
End Function
Function Rewrite()
  acc = "zz"
  Rewrite = "y"
End Function
acc = "a" : acc = acc & Retype() : T "append after retype", acc
acc = "a" : acc = acc & Rewrite() : T "append after rewrite", acc
acc = "a" : acc = acc & Null : T "append Null", acc
acc = "a" : acc = acc & 2 : T "append number", acc
' A chain "s = s & a & b" reads each piece in turn, as the operators one by one would.
acc = "a" : acc = acc & Rewrite() & acc : T "chain reads the variable after a function changed it", acc
acc = "a" : acc = acc & 1 & Null & True & "b" : T "chain of values", acc
Sub ChainFails()
  On Error Resume Next
  acc = "a"
  acc = acc & "b" & Array(1) & Rewrite()
  T "chain stops at the failing piece", acc & " " & Err.Number
End Sub
ChainFails
