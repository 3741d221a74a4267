' Classes: fields, properties, default member, Me, initialise and terminate.
Class Counter
  Private m_count
  Public Name

  Private Sub Class_Initialize()
    m_count = 0
    Name = "unnamed"
    WScript.Echo "initialize"
  End Sub

  Private Sub Class_Terminate()
    WScript.Echo "terminate " & Name
  End Sub

  Public Default Property Get Value()
    Value = m_count
  End Property

  Public Property Let Value(v)
    If v < 0 Then Err.Raise 5
    m_count = v
  End Property

  Public Function Add(n)
    m_count = m_count + n
    Set Add = Me
  End Function

  Public Sub Reset()
    Value = 0
  End Sub
End Class

Class Holder
  Private m_item
  Public Property Set Item(o)
    Set m_item = o
  End Property
  Public Property Get Item()
    Set Item = m_item
  End Property
End Class

Class Grid
  Private m_cells
  Private Sub Class_Initialize()
    ReDim m_cells(2, 2)
  End Sub
  Public Default Property Get Cell(r, c)
    Cell = m_cells(r, c)
  End Property
  Public Property Let Cell(r, c, v)
    m_cells(r, c) = v
  End Property
End Class

Dim c, h, x, g
Set g = New Grid
g.Cell(1, 2) = "x"
g(0, 0) = "y"
WScript.Echo "properties with arguments:", g.Cell(1, 2), g(0, 0), g(1, 2)
Set c = New Counter
c.Name = "first"
c.Value = 5
c.Add(2).Add 3
WScript.Echo "value:", c.Value, c, TypeName(c), IsObject(c), VarType(c.Value)
x = c
WScript.Echo "default member read:", x
c.Reset
WScript.Echo "after reset:", c.Value

Set h = New Holder
Set h.Item = c
WScript.Echo "property set/get:", h.Item.Name, h.Item Is c

On Error Resume Next
c.Value = -1
WScript.Echo "raise in property:", Err.Number
Err.Clear
c.NoSuchMember
WScript.Echo "missing member:", Err.Number
Err.Clear
x = c.m_count
WScript.Echo "private member:", Err.Number
On Error GoTo 0

Set h = Nothing
Set c = Nothing

' A long linked list goes with its head, without a recursion as deep as the list.
Class Link
  Public NextLink
End Class
Dim head, newLink, linkCount
Set head = Nothing
For linkCount = 1 To 100000
  Set newLink = New Link
  Set newLink.NextLink = head
  Set head = newLink
Next
Set newLink = Nothing
Set head = Nothing
WScript.Echo "a list of", linkCount - 1, "links released"
WScript.Echo "end"
