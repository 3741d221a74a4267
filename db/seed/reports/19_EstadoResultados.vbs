' Estado de Resultados
' The income statement of the period: income and expenses by account, folders with the
' subtotals of their children, and the result (income less expenses). Only registered entries
' of the period count.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End As Raiz, Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By c.CueID, t.TCuHijaDe, t.TCuID" & _
        " Having Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End In (4, 5)"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Estado de Resultados"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Código|<Cuenta|>Importe", Array(0, 1000, 0, 1800)
    vsData.ColHidden(0) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dicCuentas, dicPadre, dicImporte, dicRaiz, lngID, intRaiz, dblImporte, dblIngresos, dblEgresos
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set dicCuentas = CreateObject("Scripting.Dictionary")
    Set dicPadre = CreateObject("Scripting.Dictionary")
    Set dicImporte = CreateObject("Scripting.Dictionary")
    Set dicRaiz = CreateObject("Scripting.Dictionary")
    CargarCuentas dicCuentas, dicPadre
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        lngID = CLng(rs("CueID"))
        intRaiz = CInt(rs("Raiz"))
        dblImporte = CDbl(rs("Saldo"))
        If intRaiz = 4 Then
            dblImporte = -dblImporte
            dblIngresos = dblIngresos + dblImporte
        Else
            dblEgresos = dblEgresos + dblImporte
        End If
        Acumular dicImporte, dicPadre, lngID, dblImporte
        MarcarRaiz dicRaiz, dicPadre, lngID, intRaiz
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "INGRESOS"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 4
    FilaNegrita vbTab & vbTab & "Total de Ingresos" & vbTab & Format(dblIngresos, psRedondeoMon)
    FilaNegrita vbTab & vbTab & "EGRESOS"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 5
    FilaNegrita vbTab & vbTab & "Total de Egresos" & vbTab & Format(dblEgresos, psRedondeoMon)
    FilaNegrita vbTab & vbTab & "Resultado del ejercicio" & vbTab & Format(dblIngresos - dblEgresos, psRedondeoMon)
    Query.SetProgress ""
End Sub
