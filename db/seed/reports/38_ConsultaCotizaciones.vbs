' Consulta de Cotizaciones
' The currency quotes of the period, newest first: the currency, the currency it is quoted in,
' the quote type, and the buying and selling rates in each currency's quote format.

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
    Encabezado "Consulta de Cotizaciones", 1, Array(2, 3, 4, 6)
    ControlesPeriodo 0, 800, 460, 1
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Fecha|<Moneda|<Cotiza en|<Tipo|>Compra|>Venta", Array(1100, 1800, 1800, 1500, 1300, 1300)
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
