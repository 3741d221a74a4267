' Consulta de Cotizaciones
' The currency quotes of the period, newest first: the currency, the currency it is quoted in,
' the quote type, and the buying and selling rates in each currency's quote format.
Const COL_FECHA = 0, COL_MONEDA = 1, COL_EN = 2, COL_TIPO = 3, COL_COMPRA = 4, COL_VENTA = 5

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select q.CMoFecha, m.MonNombre, e.MonNombre As CotizaEn, t.TCMNombre, q.CMoCompra, q.CMoVenta, " & _
        "m.MonFormatoCotizacion " & _
        "From genCotizacionesMoneda q Inner Join genMonedas m On m.MonID = q.CMoMoneda " & _
        "Inner Join genMonedas e On e.MonID = q.CMoCotizaEn " & _
        "Inner Join genTipoCotizacionMoneda t On t.TCMCodigo = q.CMoTipoCotizacion " & _
        "Where q.CMoFecha Between " & sDesde & " And " & sHasta & _
        " Order By q.CMoFecha Desc, m.MonNombre"
End Function

Sub fnc_InicializarFiltros()
    Query.Tit_Caption = "Consulta de Cotizaciones"
    Query.Fil_Filas = 1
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
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 6
    vsData.FixedCols = 0
    vsData.FormatString = "<Fecha|<Moneda|<Cotiza en|<Tipo|>Compra|>Venta"
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_MONEDA) = 1800
    vsData.ColWidth(COL_EN) = 1800
    vsData.ColWidth(COL_TIPO) = 1500
    vsData.ColWidth(COL_COMPRA) = 1300
    vsData.ColWidth(COL_VENTA) = 1300
End Sub

Function Cotizacion(v, sFormato)
    If IsNull(v) Then
        Cotizacion = ""
    ElseIf Len(sFormato) > 0 Then
        Cotizacion = Format(v, sFormato)
    Else
        Cotizacion = Format(v, "#,##0.000")
    End If
End Function

Sub fnc_CargarLista()
    Dim rs, sFormato
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sFormato = ""
        If Not IsNull(rs("MonFormatoCotizacion").Value) Then sFormato = rs("MonFormatoCotizacion").Value
        vsData.AddItem Format(CDate(rs("CMoFecha")), "dd/mm/yyyy") & vbTab & rs("MonNombre") & vbTab & rs("CotizaEn") & _
            vbTab & rs("TCMNombre") & vbTab & Cotizacion(rs("CMoCompra").Value, sFormato) & vbTab & _
            Cotizacion(rs("CMoVenta").Value, sFormato)
        rs.MoveNext
    Loop
    rs.Close
End Sub
