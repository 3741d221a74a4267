' Consulta de Contactos
' The contacts the user may see (those without an owner and the user's own), not deleted, with
' their category and default mail address; a typed text finds them by any part of their name.
Dim mstrTexto

Const COL_ID = 0

Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select e.EntID, e.EntGuardarComo, k.ClaNombre, " & _
        "(Select Min(m.EMaDireccion) From genEMails m Where m.EMaIDEnte = e.EntID And m.EMaPredeterminada = 1) As Correo " & _
        "From genEntes e Left Join genClasificacionesEntes k On k.ClaCodigo = e.EntClasificacion " & _
        "Where e.EntFechaEliminado Is Null And (e.EntOwner Is Null Or e.EntOwner = " & SqlTexto(CStr(CLng(psIDUsuario))) & ")"
    If Len(Trim(mstrTexto)) > 0 Then sSql = sSql & " And e.EntGuardarComo Like " & SqlTexto("%" & Trim(mstrTexto) & "%")
    SqlInforme = sSql & " Order By e.EntGuardarComo"
End Function

Sub fnc_InicializarFiltros()
    PanelTexto "Consulta de Contactos", Array(2, 3, 4, 6), "Nombre"
End Sub

Sub fnc_InicializarControles()
    ColumnasGrilla "Id|<Nombre|<Categoría|<Correo", Array(0, 0, 2000, 3000)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs
    mstrTexto = Texto.Text(0)
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme("", ""))
    Do While Not rs.EOF
        vsData.AddItem rs("EntID") & vbTab & rs("EntGuardarComo") & vbTab & rs("ClaNombre") & vbTab & rs("Correo")
        rs.MoveNext
    Loop
    rs.Close
End Sub
