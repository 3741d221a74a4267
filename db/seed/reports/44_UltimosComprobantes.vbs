' Últimos Comprobantes
' The company's documents in force that were entered or changed last, the latest first: how
' many the combo says (50 unless chosen), with their date, type, number, contact, total and the
' moment of their last change. A double click opens the document.
Dim mlngCantidad

Const COL_ID = 0
Const CANTIDAD_POR_DEFECTO = 50

' The period plays no part: the latest documents are the latest whatever their date.
Function SqlInforme(sDesde, sHasta)
    Dim lngCantidad
    lngCantidad = CANTIDAD_POR_DEFECTO
    If CLng(mlngCantidad) > 0 Then lngCantidad = CLng(mlngCantidad)
    SqlInforme = "Select Top " & lngCantidad & " c.ComID, c.ComFecha, t.TCoNombre, c.ComNumero, n.EntGuardarComo, " & _
        "m.MonSimbolo, c.ComTotal, c.ComFechaModificacion " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Left Join genMonedas m On m.MonID = c.ComMoneda " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " Order By c.ComFechaModificacion Desc, c.ComID Desc"
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Últimos Comprobantes", 1, Array(2, 3, 4, 6)
    Label.AddControl 0, 100, 460, 900, 1
    Label.Caption(0) = "Mostrar"
    Combo.AddControl 0, 1000, 460, 1500, 2
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    Dim v
    Combo.Clear 0
    For Each v In Array(20, 50, 100, 500)
        Combo.AddItemData 0, v & " comprobantes", v
    Next
    Combo.ListIndex(0) = 1
    ColumnasGrilla "Id|<Fecha|<Tipo|<Número|<Contacto|>Total|<Modificado", Array(0, 1100, 2200, 1300, 0, 1700, 1600)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dblTotal, sModificado
    mlngCantidad = 0
    If IsNumeric(Combo.ItemData(0)) Then mlngCantidad = CLng(Combo.ItemData(0))
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme("", ""))
    Do While Not rs.EOF
        dblTotal = 0
        If Not IsNull(rs("ComTotal").Value) Then dblTotal = CDbl(rs("ComTotal"))
        sModificado = ""
        If Not IsNull(rs("ComFechaModificacion").Value) Then sModificado = Format(CDate(rs("ComFechaModificacion")), "dd/mm/yyyy hh:nn")
        vsData.AddItem rs("ComID") & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & vbTab & rs("TCoNombre") & _
            vbTab & rs("ComNumero") & vbTab & rs("EntGuardarComo") & vbTab & rs("MonSimbolo") & " " & _
            Format(dblTotal, psRedondeoMon) & vbTab & sModificado
        rs.MoveNext
    Loop
    rs.Close
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
