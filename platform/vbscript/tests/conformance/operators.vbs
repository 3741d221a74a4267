' Literals and operators: each line shows the expression, its value and its subtype.
Sub T(label, value)
  If IsNull(value) Then
    WScript.Echo label & " => Null"
  Else
    WScript.Echo label & " => " & value & " (" & TypeName(value) & ")"
  End If
End Sub

T "&HFF", &HFF
T "&HFFFF", &HFFFF
T "&H10000", &H10000
T "&O17", &O17
T "&HFFFFFFFF", &HFFFFFFFF
T "32767", 32767
T "32768", 32768
T "2147483648", 2147483648
T "1.5E3", 1.5E3
T ".5", .5
T """say """"hi""""""", "say ""hi"""
T "#1/15/2024#", #1/15/2024#
T "#2024-03-01 14:30#", #2024-03-01 14:30#
T "True", True
T "2 + 3 * 4", 2 + 3 * 4
T "(2 + 3) * 4", (2 + 3) * 4
T "2 ^ 3 ^ 2", 2 ^ 3 ^ 2
T "-2 ^ 2", -2 ^ 2
T "2 ^ -1", 2 ^ -1
T "7 \ 2", 7 \ 2
T "-7 \ 2", -7 \ 2
T "7 Mod 3", 7 Mod 3
T "-7 Mod 3", -7 Mod 3
T "7 / 2", 7 / 2
T "10 \ 3 * 2", 10 \ 3 * 2
T "10 Mod 4 \ 2", 10 Mod 4 \ 2
T "32767 + 1", 32767 + 1
T "2147483647 + 1", 2147483647 + 1
T "200 * 200", 200 * 200
T """3"" + 4", "3" + 4
T """3"" + ""4""", "3" + "4"
T """3"" & 4", "3" & 4
T "1 + 2 & 3", 1 + 2 & 3
T "Null + 1", Null + 1
T "Null & ""a""", Null & "a"
T "Empty + 1", Empty + 1
T "1 = 1", 1 = 1
T "1 < 2 = True", 1 < 2 = True
T """a"" < ""b""", "a" < "b"
T """a"" = ""A""", "a" = "A"
T "Null = Null", Null = Null
T "Not True", Not True
T "Not 0", Not 0
T "True And False", True And False
T "True Or False", True Or False
T "True Xor True", True Xor True
T "False Eqv False", False Eqv False
T "True Imp False", True Imp False
T "12 And 10", 12 And 10
T "12 Or 3", 12 Or 3
T "Not 1 = 2", Not 1 = 2
T "Null And False", Null And False
T "Null Or True", Null Or True
T "1 + _ (line continuation)", 1 + _
    2

Dim a, b
Set a = CreateObject("Scripting.Dictionary")
Set b = a
T "a Is b", a Is b
T "a Is Nothing", a Is Nothing
Set b = Nothing
T "b Is Nothing", b Is Nothing
Rem a comment line
T "CaSe InSeNsItIvE", cstr(LEN("abc")) ' trailing comment
