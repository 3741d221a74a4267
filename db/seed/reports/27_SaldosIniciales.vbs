' Saldos Iniciales
' The opening balances: the lines of the company's registered opening-balance entries of the
' period (the book of the first opening), account by account, with the debit and credit totals.
Const COL_CODIGO = 0, COL_CUENTA = 1, COL_DEBE = 2, COL_HABER = 3

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueCodigo, c.CueNombre, " & _
        "Sum(Case When l.ACuDebe Is Not Null Then l.ACuImporteMC Else 0 End) As Debe, " & _
        "Sum(Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End) As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiTipo In (Select ParValor From genParametros Where ParNombre = 'sis_LibroAsientoPrimeraApertura')" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By c.CueCodigo, c.CueNombre Order By c.CueCodigo"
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
    PanelPeriodo "Saldos Iniciales"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 4
    vsData.FixedCols = 0
    vsData.FormatString = "<Código|<Cuenta|>Debe|>Haber"
    vsData.ColWidth(COL_CODIGO) = 1000
    vsData.ColWidth(COL_CUENTA) = 4000
    vsData.ColWidth(COL_DEBE) = 1600
    vsData.ColWidth(COL_HABER) = 1600
End Sub

Sub fnc_CargarLista()
    Dim rs, dblDebe, dblHaber
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        vsData.AddItem rs("CueCodigo") & vbTab & rs("CueNombre") & vbTab & Importe(rs("Debe")) & vbTab & Importe(rs("Haber"))
        dblDebe = dblDebe + CDbl(rs("Debe"))
        dblHaber = dblHaber + CDbl(rs("Haber"))
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & "Totales" & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber)
    Query.SetProgress ""
End Sub
