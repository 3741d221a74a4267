' Account id to code, name, folder flag and parent, in code order.
Function CargarCuentas(dicCuentas, dicPadre)
    Dim rs, lngID
    Set rs = OpenResultset("Select CueID, CueCodigo, CueNombre, CueHijaDe, CueEsCarpeta From cceCuentas " & _
        "Where CueIDEmpresa = " & CLng(psIDEmpresa) & " Order By CueCodigo")
    Do While Not rs.EOF
        lngID = CLng(rs("CueID"))
        dicCuentas.Add lngID, Array(rs("CueCodigo").Value, rs("CueNombre").Value, CBool(rs("CueEsCarpeta")))
        If IsNull(rs("CueHijaDe").Value) Then dicPadre(lngID) = 0 Else dicPadre(lngID) = CLng(rs("CueHijaDe"))
        rs.MoveNext
    Loop
    rs.Close
End Function
