' Scripting.Dictionary and RegExp.
Dim d, k, s, re, m, ms
Set d = CreateObject("Scripting.Dictionary")
d.Add "b", 2
d.Add "a", 1
d("c") = 3
d.Item("a") = 10
WScript.Echo "count:", d.Count, d("a"), d.Item("c"), d.Exists("b"), d.Exists("B")
s = ""
For Each k In d
  s = s & k & "=" & d(k) & " "
Next
WScript.Echo "in order:", s
WScript.Echo "keys/items:", Join(d.Keys, ","), Join(d.Items, ",")
d.Remove "b"
WScript.Echo "after remove:", d.Count, Join(d.Keys, ",")
d.Key("a") = "z"
WScript.Echo "renamed key:", Join(d.Keys, ","), d("z")
WScript.Echo "read missing adds it:", IsEmpty(d("new")), d.Count
d.Add 1, "one"
WScript.Echo "number key:", d(1), d.Exists("1")
On Error Resume Next
d.Add "z", 0
WScript.Echo "duplicate key:", Err.Number
Err.Clear
d.Remove "nope"
WScript.Echo "remove missing:", Err.Number
On Error GoTo 0
d.RemoveAll
d.CompareMode = vbTextCompare
d.Add "Key", 1
WScript.Echo "text mode:", d.Exists("KEY")

Set re = New RegExp
re.Pattern = "(\d+)-(\d+)"
re.Global = True
WScript.Echo "test:", re.Test("a 12-34 b"), re.Test("none")
Set ms = re.Execute("x 1-2 y 33-44")
WScript.Echo "matches:", ms.Count
For Each m In ms
  WScript.Echo " ", m.Value, m.FirstIndex, m.Length, m.SubMatches(0), m.SubMatches(1)
Next
WScript.Echo "replace:", re.Replace("1-2 and 3-4", "$2-$1")
re.Global = False
WScript.Echo "replace first:", re.Replace("1-2 and 3-4", "[$&]")
re.Pattern = "^abc$"
re.IgnoreCase = True
WScript.Echo "ignore case:", re.Test("ABC")
re.IgnoreCase = False
WScript.Echo "case again:", re.Test("ABC"), re.Test("abc")
Set re = CreateObject("VBScript.RegExp")
WScript.Echo "created:", TypeName(re)
