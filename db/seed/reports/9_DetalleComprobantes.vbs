' Detalle de Comprobantes
' The article lines of the company's documents of a period in a normal state, narrowed by
' document type, contact and article: the document, the article with its variety, the quantity,
' the net unit amount after discounts and the line's amount, with the period's totals. A double
' click opens the document.
Dim mlngTipo, mlngEnte, mlngArticulo

Const COL_ID = 0, COL_FECHA = 1, COL_COMPROBANTE = 2, COL_CONTACTO = 3, COL_ARTICULO = 4
Const COL_CANTIDAD = 5, COL_UNITARIO = 6, COL_IMPORTE = 7

Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select c.ComID, c.ComFecha, t.TCoAbreviacion, c.ComNumero, n.EntGuardarComo, r.ArtCodigo, r.ArtNombre, " & _
        "v.AVaNombre, l.CArCantidad As Cantidad, " & _
        "(l.CArImporteNeto - IsNull(l.CArDescuento, 0) - IsNull(l.CArDescuentoContable, 0)) As Unitario, " & _
        "l.CArCantidad * (l.CArImporteNeto - IsNull(l.CArDescuento, 0) - IsNull(l.CArDescuentoContable, 0)) As Importe " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Inner Join ComprobanteArticulo l On l.CArComprobante = c.ComID " & _
        "Inner Join Articulo r On r.ArtID = l.CArArticulo " & _
        "Left Join ArticuloVariedad v On v.AVaArticulo = l.CArArticulo And v.AVaID = l.CArVariedad " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " And c.ComFecha Between " & sDesde & " And " & sHasta
    If CLng(mlngTipo) > 0 Then sSql = sSql & " And c.ComTipo = " & CLng(mlngTipo)
    If CLng(mlngEnte) > 0 Then sSql = sSql & " And c.ComProveedor = " & CLng(mlngEnte)
    If CLng(mlngArticulo) > 0 Then sSql = sSql & " And l.CArArticulo = " & CLng(mlngArticulo)
    SqlInforme = sSql & " Order By c.ComFecha, c.ComID, l.CArID"
End Function

Sub fnc_InicializarFiltros()
    Query.Tit_Caption = "Detalle de Comprobantes"
    Query.Fil_Filas = 2
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(2) = 1
    Query.AddAccion(3) = 1
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 700, 1
    Label.Caption(0) = "Desde"
    odFecha.AddControl 0, 800, 100, 1300, 2
    Label.AddControl 1, 2250, 100, 600, 3
    Label.Caption(1) = "Hasta"
    odFecha.AddControl 1, 2900, 100, 1300, 4
    cfPeriodo.Visible = True
    cfPeriodo.TabIndex = 5
    Label.AddControl 2, 100, 475, 700, 6
    Label.Caption(2) = "Tipo"
    Combo.AddControl 0, 800, 475, 2700, 7
    Label.AddControl 3, 3650, 475, 800, 8
    Label.Caption(3) = "Contacto"
    tEnte.Visible = True
    tEnte.Left = 4500
    tEnte.Top = 475
    tEnte.Width = 2800
    tEnte.TabIndex = 9
    Label.AddControl 4, 7450, 475, 800, 10
    Label.Caption(4) = "Artículo"
    tArticulo.Visible = True
    tArticulo.Left = 8300
    tArticulo.Top = 475
    tArticulo.Width = 2800
    tArticulo.TabIndex = 11
    Query.GridTabIndex = 20
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    CargarTipos
    vsData.Cols = 8
    vsData.FixedCols = 0
    vsData.FormatString = "Id|<Fecha|<Comprobante|<Contacto|<Artículo|>Cantidad|>Unitario|>Importe"
    vsData.ColHidden(COL_ID) = True
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_COMPROBANTE) = 1500
    vsData.ColWidth(COL_CONTACTO) = 2800
    vsData.ColWidth(COL_ARTICULO) = 3200
    vsData.ColWidth(COL_CANTIDAD) = 1000
    vsData.ColWidth(COL_UNITARIO) = 1300
    vsData.ColWidth(COL_IMPORTE) = 1500
End Sub

Sub fnc_CargarLista()
    Dim rs, dblTotal, sArticulo
    mlngTipo = Numero(Combo.ItemData(0))
    mlngEnte = Numero(tEnte.Ente)
    mlngArticulo = Numero(tArticulo.Id)
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    dblTotal = 0
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sArticulo = rs("ArtCodigo") & " " & rs("ArtNombre")
        If Not IsNull(rs("AVaNombre").Value) Then sArticulo = sArticulo & " (" & rs("AVaNombre") & ")"
        vsData.AddItem rs("ComID") & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & vbTab & _
            rs("TCoAbreviacion") & " " & rs("ComNumero") & vbTab & rs("EntGuardarComo") & vbTab & sArticulo & vbTab & _
            Monto(rs("Cantidad")) & vbTab & Format(Monto(rs("Unitario")), psRedondeoMon) & vbTab & _
            Format(Monto(rs("Importe")), psRedondeoMon)
        dblTotal = dblTotal + Monto(rs("Importe"))
        rs.MoveNext
    Loop
    rs.Close
    vsData.AddItem vbTab & vbTab & "Total" & vbTab & vbTab & vbTab & vbTab & vbTab & Format(dblTotal, psRedondeoMon)
    vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, vsData.Cols - 1) = True
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ID)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:Comprobantes<prm>Show:=EM" & CLng(psIDEmpresa) & "|ID" & CLng(sID) & "</prm>"
End Sub
