' Arrays: fixed, dynamic, multi-dimensional, ReDim Preserve, copies.
Dim a(3), m(2, 3), d(), i, j, s, b

a(0) = "zero" : a(3) = 3
WScript.Echo "bounds:", LBound(a), UBound(a), TypeName(a), VarType(a)
WScript.Echo "values:", a(0), a(3), IsEmpty(a(1))

For i = 0 To 2
  For j = 0 To 3
    m(i, j) = i * 10 + j
  Next
Next
WScript.Echo "2D:", UBound(m, 1), UBound(m, 2), m(2, 3), m(1, 2)

ReDim d(2)
d(0) = "a" : d(1) = "b" : d(2) = "c"
ReDim Preserve d(4)
WScript.Echo "preserve:", UBound(d), d(0), d(2), IsEmpty(d(4))
ReDim d(1)
WScript.Echo "redim clears:", UBound(d), IsEmpty(d(0))

b = a
b(0) = "changed"
WScript.Echo "copy is a copy:", a(0), b(0)

s = ""
For Each i In Array("x", "y", "z")
  s = s & i
Next
WScript.Echo "for each:", s

b = Array(1, Array(2, 3), "four")
WScript.Echo "nested:", b(1)(1), UBound(b(1)), IsArray(b), IsArray(b(0))

Erase a
WScript.Echo "erase keeps a fixed array's size:", UBound(a), IsEmpty(a(0))
Erase d
WScript.Echo "erase frees a dynamic array:", IsArray(d)

WScript.Echo "split/join:", Join(Split("a,b,c", ","), "-"), UBound(Split("")), UBound(Split("x y z"))

On Error Resume Next
WScript.Echo a(9)
WScript.Echo "out of range:", Err.Number, Err.Description
Err.Clear
WScript.Echo UBound(d)
WScript.Echo "bounds of an erased array:", Err.Number
Err.Clear
ReDim a(5)
WScript.Echo "redim of a fixed array:", Err.Number
Err.Clear
Dim unsized()
x = unsized()
WScript.Echo "an array declared without bounds has no element, read:", Err.Number
Err.Clear
unsized() = 1
WScript.Echo "written:", Err.Number
Err.Clear
Sub TakesByReference(v)
End Sub
TakesByReference unsized()
WScript.Echo "passed by reference:", Err.Number
Err.Clear
ReDim huge(211111111, 3)
WScript.Echo "an array too large for memory:", Err.Number
Err.Clear
ReDim wraps(2147483646, 2147483646, 3)
WScript.Echo "an array whose size overflows:", Err.Number
Err.Clear
ReDim wraps(2)
wraps(2) = "kept"
WScript.Echo "redim after the refusal:", wraps(2), Err.Number
