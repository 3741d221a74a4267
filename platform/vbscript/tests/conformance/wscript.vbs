' The WScript object of vbsrun.
Dim a
WScript.Echo "arguments:", WScript.Arguments.Count
For Each a In WScript.Arguments
  WScript.Echo "arg:", a
Next
WScript.Echo "first:", WScript.Arguments(0)
WScript.StdOut.Write "written "
WScript.StdOut.WriteLine "line"
WScript.Echo
WScript.Echo "several", 1, True, Null
WScript.Echo "name:", WScript.ScriptName
' A surrogate pair written in two halves is one character; a lone half does not stop the output.
WScript.StdOut.Write ChrW(&HD83D)
WScript.StdOut.WriteLine ChrW(&HDE00)
WScript.StdOut.Write ChrW(&HD800)
WScript.Echo "after a lone half"
WScript.Quit 0
WScript.Echo "not reached"
