' Subs and functions, ByRef and ByVal, Call, Exit, recursion.
Option Explicit

Sub Increment(x)
  x = x + 1
End Sub

Sub IncrementByVal(ByVal x)
  x = x + 1
End Sub

Function Twice(ByVal x)
  Twice = x * 2
End Function

Function Describe(a, b)
  If a > b Then
    Describe = "greater"
    Exit Function
  End If
  Describe = "not greater"
End Function

Sub Report(label, value)
  WScript.Echo label & ": " & value
End Sub

Function Factorial(n)
  If n <= 1 Then
    Factorial = 1
  Else
    Factorial = n * Factorial(n - 1)
  End If
End Function

Function NoResult()
End Function

Sub Deep(n)
  Deep n + 1
End Sub

Dim v
v = 1
Increment v
Report "byref", v
IncrementByVal v
Report "byval", v
Increment (v)
Report "parenthesised argument is by value", v
Call Increment(v)
Report "call keeps byref", v
Report "function", Twice(21)
Report "exit function", Describe(1, 2) & "/" & Describe(3, 2)
Report "recursion", Factorial(10)
Report "empty function", TypeName(NoResult())
Report "nested call in argument", Twice(Twice(3)) + 1
Report "statement call with expression", Twice(2) * 10

Dim a(2)
a(1) = 5
Increment a(1)
Report "array element", a(1)

On Error Resume Next
Deep 1
Report "deep recursion", Err.Number & " " & Err.Description
Err.Clear
Twice 1, 2
Report "wrong argument count", Err.Number
Err.Clear
undefinedName = 1
Report "undefined under Option Explicit", Err.Number & " " & Err.Description
On Error GoTo 0

Dim callback
Set callback = GetRef("Twice")
Report "GetRef", callback(8) & " " & TypeName(callback)
