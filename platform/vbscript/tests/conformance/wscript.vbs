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
WScript.Quit 0
WScript.Echo "not reached"
