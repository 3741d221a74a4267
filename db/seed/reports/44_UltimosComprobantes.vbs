' Últimos Comprobantes
' The company's documents in force that were entered or changed last, the latest first: how
' many the combo says (50 unless chosen), with their date, type, number, contact, total and the
' moment of their last change. A double click opens the document.
Dim mlngCantidad

Const COL_ID = 0, COL_FECHA = 1, COL_TIPO = 2, COL_NUMERO = 3, COL_CONTACTO = 4, COL_TOTAL = 5
Const COL_MODIFICADO = 6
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
    Query.Tit_Caption = "Últimos Comprobantes"
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(2) = 1
    Query.AddAccion(3) = 1
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 900, 1
    Label.Caption(0) = "Mostrar"
    Combo.AddControl 0, 1000, 100, 1500, 2
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    Dim v
    Combo.Clear 0
    For Each v In Array(20, 50, 100, 500)
        Combo.AddItemData 0, v & " comprobantes", v
    Next
    Combo.ListIndex(0) = 1
    vsData.Cols = 7
    vsData.FixedCols = 0
    vsData.FormatString = "Id|<Fecha|<Tipo|<Número|<Contacto|>Total|<Modificado"
    vsData.ColHidden(COL_ID) = True
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_TIPO) = 2200
    vsData.ColWidth(COL_NUMERO) = 1300
    vsData.ColWidth(COL_CONTACTO) = 3000
    vsData.ColWidth(COL_TOTAL) = 1700
    vsData.ColWidth(COL_MODIFICADO) = 1600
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
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ID)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:Comprobantes<prm>Show:=EM" & CLng(psIDEmpresa) & "|ID" & CLng(sID) & "</prm>"
End Sub
