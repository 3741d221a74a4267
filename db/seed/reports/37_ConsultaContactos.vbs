' Consulta de Contactos
' The contacts the user may see (those without an owner and the user's own), not deleted, with
' their category and default mail address; a typed text finds them by any part of their name.
Dim mstrTexto

Const COL_ID = 0, COL_NOMBRE = 1, COL_CATEGORIA = 2, COL_CORREO = 3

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
    Query.Tit_Caption = "Consulta de Contactos"
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(2) = 1
    Query.AddAccion(3) = 1
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 900, 1
    Label.Caption(0) = "Nombre"
    Texto.AddControl 0, 1000, 100, 3000, 2
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    vsData.Cols = 4
    vsData.FixedCols = 0
    vsData.FormatString = "Id|<Nombre|<Categoría|<Correo"
    vsData.ColHidden(COL_ID) = True
    vsData.ColWidth(COL_NOMBRE) = 3500
    vsData.ColWidth(COL_CATEGORIA) = 2000
    vsData.ColWidth(COL_CORREO) = 3000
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
