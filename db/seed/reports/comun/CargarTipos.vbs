' The company's document types in combo 0, after the item that takes all of them.
Sub CargarTipos()
    Dim rs
    Combo.Clear 0
    Combo.AddItemData 0, "(Todos)", 0
    Set rs = OpenResultset("Select TCoCodigo, TCoNombre From cceTipoComprobante Where TCoIDEmpresa = " & CLng(psIDEmpresa) & " Order By TCoNombre")
    Do While Not rs.EOF
        Combo.AddItemData 0, rs("TCoNombre"), CLng(rs("TCoCodigo"))
        rs.MoveNext
    Loop
    rs.Close
    Combo.ListIndex(0) = 0
End Sub
