' A run-time error inside code run by Execute ends the script at the Execute statement.
Dim x
x = 1
Execute "x = 1 / 0"
WScript.Echo "not reached"
