' Gastos Deducibles
' The period's expenses by account in three groups: those the income tax deducts, those it does
' not, and the other expenses, with the total of each group and of all the expenses.
Const TIPO_DEDUCIBLE = 41, TIPO_NO_DEDUCIBLE = 42

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueCodigo, c.CueNombre, c.CueTipo, Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End = 5" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By c.CueCodigo, c.CueNombre, c.CueTipo Order By c.CueCodigo"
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
    PanelPeriodo "Gastos Deducibles"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 2
    vsData.FixedCols = 0
    vsData.FormatString = "<Cuenta|>Importe"
    vsData.ColWidth(0) = 4500
    vsData.ColWidth(1) = 1800
End Sub

Sub fnc_CargarLista()
    Dim rs, dblGrupo(2), sGrupo(2), sFilas(2), i, intGrupo
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    sGrupo(0) = "Gastos deducibles"
    sGrupo(1) = "Gastos no deducibles"
    sGrupo(2) = "Otros egresos"
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        Select Case CInt(rs("CueTipo"))
        Case TIPO_DEDUCIBLE: intGrupo = 0
        Case TIPO_NO_DEDUCIBLE: intGrupo = 1
        Case Else: intGrupo = 2
        End Select
        sFilas(intGrupo) = sFilas(intGrupo) & rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Format(rs("Saldo"), psRedondeoMon) & vbLf
        dblGrupo(intGrupo) = dblGrupo(intGrupo) + CDbl(rs("Saldo"))
        rs.MoveNext
    Loop
    rs.Close
    For i = 0 To 2
        FilaNegrita sGrupo(i)
        Dim aFila
        For Each aFila In Split(sFilas(i), vbLf)
            If Len(aFila) > 0 Then vsData.AddItem aFila
        Next
        FilaNegrita "Total de " & LCase(sGrupo(i)) & vbTab & Format(dblGrupo(i), psRedondeoMon)
    Next
    FilaNegrita "Total de egresos" & vbTab & Format(dblGrupo(0) + dblGrupo(1) + dblGrupo(2), psRedondeoMon)
    Query.SetProgress ""
End Sub
