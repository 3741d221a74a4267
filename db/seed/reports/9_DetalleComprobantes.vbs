' Detalle de Comprobantes
' The article lines of the company's documents of a period in a normal state, narrowed by
' document type, contact and article: the document, the article with its variety, the quantity,
' the net unit amount after discounts and the line's amount, with the period's totals. A double
' click opens the document.
Dim mlngTipo, mlngEnte, mlngArticulo

Const COL_ID = 0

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
    PanelComprobantes "Detalle de Comprobantes", "Artículo"
    tArticulo.Visible = True
    tArticulo.Left = 8300
    tArticulo.Top = 835
    tArticulo.Width = 2800
    tArticulo.TabIndex = 11
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    CargarTipos
    ColumnasGrilla "Id|<Fecha|<Comprobante|<Contacto|<Artículo|>Cantidad|>Unitario|>Importe", Array(0, 1100, 0, 0, 0, 1000, 1300, 1500)
    vsData.ColHidden(COL_ID) = True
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
    FilaNegrita vbTab & vbTab & "Total" & vbTab & vbTab & vbTab & vbTab & vbTab & Format(dblTotal, psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
