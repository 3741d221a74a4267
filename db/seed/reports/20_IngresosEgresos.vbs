' Ingresos y Egresos
' Income and expenses of the period month by month, with each month's result and the totals.
' Only registered entries of the period count.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select Year(a.AsiFechaAsiento) As Anio, Month(a.AsiFechaAsiento) As Mes, " & _
        "Sum(Case When Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End = 4 Then -(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) Else 0 End) As Ingresos, " & _
        "Sum(Case When Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End = 5 Then (Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) Else 0 End) As Egresos " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By Year(a.AsiFechaAsiento), Month(a.AsiFechaAsiento)" & _
        " Order By Year(a.AsiFechaAsiento), Month(a.AsiFechaAsiento)"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Ingresos y Egresos"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Mes|>Ingresos|>Egresos|>Resultado", Array(1800, 1800, 1800, 1800)
End Sub

Sub fnc_CargarLista()
    Dim rs, dblIngresos, dblEgresos, sMes
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        If CDbl(rs("Ingresos")) <> 0 Or CDbl(rs("Egresos")) <> 0 Then
            sMes = Format(DateSerial(CInt(rs("Anio")), CInt(rs("Mes")), 1), "Mmmm yyyy")
            vsData.AddItem UCase(Left(sMes, 1)) & Mid(sMes, 2) & vbTab & Format(rs("Ingresos"), psRedondeoMon) & vbTab & _
                Format(rs("Egresos"), psRedondeoMon) & vbTab & Format(CDbl(rs("Ingresos")) - CDbl(rs("Egresos")), psRedondeoMon)
            dblIngresos = dblIngresos + CDbl(rs("Ingresos"))
            dblEgresos = dblEgresos + CDbl(rs("Egresos"))
        End If
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita "Totales" & vbTab & Format(dblIngresos, psRedondeoMon) & vbTab & Format(dblEgresos, psRedondeoMon) & _
        vbTab & Format(dblIngresos - dblEgresos, psRedondeoMon)
    Query.SetProgress ""
End Sub
