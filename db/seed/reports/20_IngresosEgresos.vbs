' Ingresos y Egresos
' Income and expenses of the period month by month, with each month's result and the totals.
' Only registered entries of the period count.
Const COL_MES = 0, COL_INGRESOS = 1, COL_EGRESOS = 2, COL_RESULTADO = 3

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

Sub PeriodoPorDefecto()
    Dim rs, dCierre
    Set rs = OpenResultset("Select EmpFCierreEjercicio From cceEmpresas Where EmpID = " & CLng(psIDEmpresa))
    If Not rs.EOF Then
        If Not IsNull(rs(0).Value) Then dCierre = CDate(rs(0))
    End If
    rs.Close
    If IsEmpty(dCierre) Then dCierre = DateSerial(Year(Date), 12, 31)
    odFecha.DateValue(0) = DateAdd("yyyy", -1, dCierre) + 1
    odFecha.DateValue(1) = dCierre
End Sub

Sub PanelPeriodo(sTitulo)
    Query.Tit_Caption = sTitulo
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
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

Function Importe(v)
    If CDbl(v) = 0 Then
        Importe = ""
    Else
        Importe = Format(v, psRedondeoMon)
    End If
End Function

Sub FilaNegrita(sTexto)
    vsData.AddItem sTexto
    vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, vsData.Cols - 1) = True
End Sub

Sub fnc_InicializarFiltros()
    PanelPeriodo "Ingresos y Egresos"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 4
    vsData.FixedCols = 0
    vsData.FormatString = "<Mes|>Ingresos|>Egresos|>Resultado"
    vsData.ColWidth(COL_MES) = 1800
    vsData.ColWidth(COL_INGRESOS) = 1800
    vsData.ColWidth(COL_EGRESOS) = 1800
    vsData.ColWidth(COL_RESULTADO) = 1800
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
