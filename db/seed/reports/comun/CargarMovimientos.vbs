' Fills the grid of a list of frequent movements with the rows of its statement.
Sub CargarMovimientos(sSql)
    Dim rs, sProxima, sActiva
    vsData.Rows = 1
    Set rs = OpenResultset(sSql)
    Do While Not rs.EOF
        sProxima = ""
        If Not IsNull(rs("AMFFechaDesde").Value) Then sProxima = Format(CDate(rs("AMFFechaDesde")), "dd/mm/yyyy")
        sActiva = ""
        If Not IsNull(rs("AMFActiva").Value) Then
            If CBool(rs("AMFActiva")) Then sActiva = "Sí" Else sActiva = "No"
        End If
        vsData.AddItem rs("MFrID") & vbTab & rs("MFrNombre") & vbTab & rs("TCoNombre") & vbTab & sProxima & vbTab & sActiva
        rs.MoveNext
    Loop
    rs.Close
End Sub
