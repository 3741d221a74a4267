' Estado de Evolución
' The statement of changes in equity: for each equity account its balance at the start of the
' period, the period's movements and its balance at the end, then the period's result, so that
' the total at the end is the equity of the balance sheet. Only registered entries count.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End As Raiz, " & _
        "Sum(Case When a.AsiFechaAsiento < " & sDesde & " Then -(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) Else 0 End) As Inicial, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " Then -(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) Else 0 End) As Movimientos " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID, c.CueCodigo, c.CueNombre, t.TCuHijaDe, t.TCuID" & _
        " Order By c.CueCodigo"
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
    PanelPeriodo "Estado de Evolución del Patrimonio"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 4
    vsData.FixedCols = 0
    vsData.FormatString = "<Concepto|>Saldo inicial|>Movimientos|>Saldo final"
    vsData.ColWidth(0) = 4000
    vsData.ColWidth(1) = 1700
    vsData.ColWidth(2) = 1700
    vsData.ColWidth(3) = 1700
End Sub

Sub fnc_CargarLista()
    Dim rs, dblInicial, dblMovimientos, dblResultado, dblResultadoAnterior
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        Select Case CInt(rs("Raiz"))
        Case 3
            vsData.AddItem rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Format(rs("Inicial"), psRedondeoMon) & vbTab & _
                Format(rs("Movimientos"), psRedondeoMon) & vbTab & Format(CDbl(rs("Inicial")) + CDbl(rs("Movimientos")), psRedondeoMon)
            dblInicial = dblInicial + CDbl(rs("Inicial"))
            dblMovimientos = dblMovimientos + CDbl(rs("Movimientos"))
        Case 4, 5
            ' Results not yet closed into equity: earlier ones open the period, the period's
            ' own are its result.
            dblResultadoAnterior = dblResultadoAnterior + CDbl(rs("Inicial"))
            dblResultado = dblResultado + CDbl(rs("Movimientos"))
        End Select
        rs.MoveNext
    Loop
    rs.Close
    vsData.AddItem "Resultados no asignados" & vbTab & Format(dblResultadoAnterior, psRedondeoMon) & vbTab & vbTab & _
        Format(dblResultadoAnterior, psRedondeoMon)
    vsData.AddItem "Resultado del ejercicio" & vbTab & vbTab & Format(dblResultado, psRedondeoMon) & vbTab & Format(dblResultado, psRedondeoMon)
    FilaNegrita "Total del Patrimonio" & vbTab & Format(dblInicial + dblResultadoAnterior, psRedondeoMon) & vbTab & _
        Format(dblMovimientos + dblResultado, psRedondeoMon) & vbTab & _
        Format(dblInicial + dblResultadoAnterior + dblMovimientos + dblResultado, psRedondeoMon)
    Query.SetProgress ""
End Sub
