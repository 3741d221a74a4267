' A name a procedure uses without declaring it is its own local until script-level code has
' assigned a variable of that name; from then on the procedure uses the script-level variable.
Sub SetsFirst()
  shared = "procedure"
  WScript.Echo "inside:", shared
End Sub

SetsFirst
WScript.Echo "script level after the first call:", "[" & shared & "]"
shared = "script"
SetsFirst
WScript.Echo "script level after it assigned the name:", shared

Function Counts()
  For k = 1 To 3
  Next
  Execute "k = k * 10"
  Counts = Eval("k + 1")
End Function
WScript.Echo "a procedure's loop counter, seen by Execute and Eval:", Counts(), "[" & k & "]"
k = 5
WScript.Echo "once the script level has it:", Counts(), k

Sub ReadsOnly(label)
  WScript.Echo label, "[" & unseen & "]"
End Sub
ReadsOnly "read before anything assigned it:"
unseen = 1
ReadsOnly "read after the script level assigned it:"
