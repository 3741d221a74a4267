' ByRef and ByVal, array elements by reference, recursion, wrong argument counts, errors.
Dim g, a(3), b(2, 2), r, x, y
Sub P(v)
  If IsNull(v) Then
    WScript.Echo "Null"
  Else
    WScript.Echo TypeName(v) & " " & v
  End If
End Sub
Sub Inc(v)
  v = v + 1
End Sub
Sub IncVal(ByVal v)
  v = v + 1
End Sub
Sub IncRef(ByRef v)
  v = v + 1
End Sub
Sub Twice(p, q)
  p = p * 2
  q = q * 3
End Sub
Function Add(p, q)
  Add = p + q
End Function
Function AddAndBump(p, q)
  p = p + 1
  AddAndBump = p + q
End Function
Function Fib(n)
  If n < 2 Then
    Fib = n
  Else
    Fib = Fib(n - 1) + Fib(n - 2)
  End If
End Function
Function Fact(n)
  If n <= 1 Then
    Fact = 1
  Else
    Fact = n * Fact(n - 1)
  End If
End Function
Function Deep(n)
  Deep = Deep(n + 1)
End Function
Function NoValue()
End Function
Function SelfRef(n)
  SelfRef = n
  SelfRef = SelfRef + 1
End Function
g = 1
Inc g : P g
IncVal g : P g
IncRef g : P g
Inc (g) : P g
Call Inc(g) : P g
Call Inc((g)) : P g
a(1) = 5
Inc a(1) : P a(1)
IncVal a(1) : P a(1)
b(1, 2) = 7
Inc b(1, 2) : P b(1, 2)
x = 2 : y = 3
Twice x, y : P x : P y
Twice x, x : P x
P Add(1, 2)
P Add(CInt(32767), CInt(1))
P Add("a", "b")
P Add(1.5, CLng(2))
P Add(Null, 1)
P Add(Empty, Empty)
x = 10
P AddAndBump(x, x) : P x
P AddAndBump((x), x) : P x
P AddAndBump(x + 0, 1) : P x
P AddAndBump(a(1), a(1)) : P a(1)
P Fib(15)
P Fact(12)
P Fact(13)
P Fact(20)
P SelfRef(4)
P TypeName(NoValue())
P IsEmpty(NoValue)
r = 0
For x = 1 To 1000
  r = Add(r, x)
Next
P r
Function Counter(ByRef c)
  c = c + 1
  Counter = c
End Function
x = 0
P Counter(x) + Counter(x) * 10 : P x
On Error Resume Next
r = Deep(1) : P Err.Number : Err.Clear
r = Add(1) : P Err.Number : Err.Clear
r = Add(1, 2, 3) : P Err.Number : Err.Clear
Inc : P Err.Number : Err.Clear
r = a(7) : P Err.Number : Err.Clear
a(9) = 1 : P Err.Number : Err.Clear
r = b(1) : P Err.Number : Err.Clear
r = "x" * 2 : P Err.Number : Err.Clear
r = CInt(40000) : P Err.Number : Err.Clear
r = CLng(CDbl(3000000000)) : P Err.Number : Err.Clear
r = 1 / 0 : P Err.Number : Err.Clear
r = 0 / 0 : P Err.Number : Err.Clear
r = 1E308 * 10 : P Err.Number : Err.Clear
r = CInt(32767) * CInt(2) : P r & " " & TypeName(r) : Err.Clear
r = 5 Mod 0 : P Err.Number : Err.Clear
r = 5 \ 0 : P Err.Number : Err.Clear
r = 2 ^ 5000 : P Err.Number : Err.Clear
r = CByte(255) + CByte(1) : P TypeName(r) & " " & r
r = CByte(0) - CByte(1) : P TypeName(r) & " " & r
r = -CLng(-2147483648) : P TypeName(r) & " " & r
r = CCur(922337203685477) * 10 : P Err.Number : Err.Clear
r = Nothing + 1 : P Err.Number : Err.Clear
Set x = Nothing
r = x.Foo : P Err.Number : Err.Clear
r = Undefined1 + 1 : P Err.Number & " " & TypeName(r) : Err.Clear
For x = 1 To 3
  r = a(x * 3) : P x & " " & Err.Number : Err.Clear
  r = x / (x - 2) : P x & " " & Err.Number : Err.Clear
Next
x = 0
Do While x < 3
  x = x + 1
  r = "a" + x : P x & " " & Err.Number : Err.Clear
Loop
On Error GoTo 0
Function Throws(n)
  Throws = 1 / n
End Function
Function Catches(n)
  On Error Resume Next
  Catches = Throws(n)
  Catches = Catches & " e" & Err.Number
End Function
P Catches(0)
P Catches(4)
Function Resumes()
  On Error Resume Next
  Dim z
  For z = 1 To 3
    Resumes = Resumes & z
    Err.Raise 450
    Resumes = Resumes & "-" & Err.Number & ";"
  Next
End Function
P Resumes()
Class C
  Public v
  Private Sub Class_Initialize() : v = 1 : End Sub
  Public Function Grow(n)
    Dim i
    For i = 1 To n
      v = v + i
    Next
    Grow = v
  End Function
  Public Sub Bump(ByRef q)
    q = q + v
  End Sub
End Class
Dim o
Set o = New C
P o.Grow(10)
x = 1 : o.Bump x : P x
o.Bump a(1) : P a(1)
o.v = 2.5 : P o.Grow(3)
P Fib("10")
P Fib(CInt(12))
P Fib(CLng(12))
P Fib(12.0)
