' Consulta de Comentarios
' The comments, newest first, with their classification and date; the extra item IDTipo keeps
' them to one kind of commented object (0 or none: every kind), and a typed text finds them by
' their text. A double click opens the comment in the comment window and runs the query
' again.
Dim mintTipo, mstrTexto

Const COL_ID = 0, COL_FECHA = 1, COL_TEXTO = 3
Const CELDA_FONDO = 6, CELDA_LETRA = 7

Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select c.ComID, c.ComFecha, k.CCoNombre, c.ComMemo, k.CCoColorFuente, k.CCoColorFondo " & _
        "From Comentarios c Left Join ClasificacionComentarios k On k.CCoCodigo = c.ComClasificacion " & _
        "Where 1 = 1"
    If CLng(mintTipo) > 0 Then sSql = sSql & " And c.ComTipo = " & CLng(mintTipo)
    If Len(Trim(mstrTexto)) > 0 Then sSql = sSql & " And c.ComMemo Like " & SqlTexto("%" & Trim(mstrTexto) & "%")
    SqlInforme = sSql & " Order By c.ComFecha Desc, c.ComID Desc"
End Function

Sub fnc_InicializarFiltros()
    PanelTexto "Consulta de Comentarios", Array(2, 3, 4, 6), "Texto"
End Sub

Sub fnc_InicializarControles()
    mintTipo = 0
    If IsNumeric(IDTipo) Then mintTipo = CLng(IDTipo)
    ColumnasGrilla "Id|<Fecha|<Clasificación|<Comentario", Array(0, 1100, 1800, 6000)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, sFecha
    mstrTexto = Texto.Text(0)
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme("", ""))
    Do While Not rs.EOF
        sFecha = ""
        If Not IsNull(rs("ComFecha").Value) Then sFecha = Format(CDate(rs("ComFecha")), "dd/mm/yyyy")
        vsData.AddItem rs("ComID") & vbTab & sFecha & vbTab & rs("CCoNombre") & vbTab & Replace(rs("ComMemo") & "", vbCrLf, " ")
        ' Each comment in its classification's colours.
        If Not IsNull(rs("CCoColorFondo").Value) Then vsData.Cell(CELDA_FONDO, vsData.Rows - 1, COL_FECHA, vsData.Rows - 1, COL_TEXTO) = CLng(rs("CCoColorFondo"))
        If Not IsNull(rs("CCoColorFuente").Value) Then vsData.Cell(CELDA_LETRA, vsData.Rows - 1, COL_FECHA, vsData.Rows - 1, COL_TEXTO) = CLng(rs("CCoColorFuente"))
        rs.MoveNext
    Loop
    rs.Close
End Sub

' The comment opens in the comment window (after the user's rights); what the user saved is
' stored and the query runs again.
Sub vsData_DblClick()
    Dim lngFila, sID, rs, objComentario, objVentana
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ID)
    If Len(sID) = 0 Then Exit Sub
    Set rs = OpenResultset("Select * From Comentarios Where ComID = " & CLng(sID))
    If rs.EOF Then
        rs.Close
        Exit Sub
    End If
    Set objComentario = CreateObject("notesbox.clsComentario")
    objComentario.Id = CLng(rs("ComID"))
    objComentario.Tipo = CInt(rs("ComTipo"))
    objComentario.IDTipo = CLng(rs("ComIDTipo"))
    If Not IsNull(rs("ComClasificacion").Value) Then objComentario.Clasificacion = CInt(rs("ComClasificacion"))
    If Not IsNull(rs("ComFecha").Value) Then objComentario.Fecha = CDate(rs("ComFecha"))
    objComentario.Memo = rs("ComMemo") & ""
    If Not IsNull(rs("ComUsuario").Value) Then objComentario.Usuario = CInt(rs("ComUsuario"))
    If Not IsNull(rs("Modificado").Value) Then objComentario.Modificado = CDate(rs("Modificado"))
    rs.Close
    Set objVentana = CreateObject("notesbox.clsfrmComentario")
    Set objVentana.Connect = rdoCBase
    objVentana.KeyApp = prmQKey
    objVentana.Usuario = CInt(psIDUsuario)
    objVentana.Empresa = CInt(psIDEmpresa)
    If objVentana.IngresoComentario(objComentario) = 1 Then objComentario.SaveComentario rdoCBase
    fnc_CargarLista
End Sub
