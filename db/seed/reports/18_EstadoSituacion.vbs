' Estado de Situación
' The balance sheet at the end of the period: assets, liabilities and equity by account, folders
' with the subtotals of their children, and the period's result carried in equity so that
' assets equal liabilities, equity and result. An account is placed by its type's root and its
' balance's sign; only registered entries count.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End As Raiz, Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID, t.TCuHijaDe, t.TCuID"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Estado de Situación"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Código|<Cuenta|>Importe", Array(0, 1000, 0, 1800)
    vsData.ColHidden(0) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dicCuentas, dicPadre, dicImporte, dicRaiz, lngID, intRaiz, dblImporte, dblTotal(5)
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
        ' Assets show their debit balance, the other roots their credit balance (negative for
        ' expenses), so that income and expenses add up to the result.
        dblImporte = CDbl(rs("Saldo"))
        If intRaiz <> 1 Then dblImporte = -dblImporte
        dblTotal(intRaiz) = dblTotal(intRaiz) + dblImporte
        If intRaiz <= 3 Then
            Acumular dicImporte, dicPadre, lngID, dblImporte
            MarcarRaiz dicRaiz, dicPadre, lngID, intRaiz
        End If
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "ACTIVO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 1
    FilaNegrita vbTab & vbTab & "Total del Activo" & vbTab & Format(dblTotal(1), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "PASIVO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 2
    FilaNegrita vbTab & vbTab & "Total del Pasivo" & vbTab & Format(dblTotal(2), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "PATRIMONIO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 3
    ' The result of income less expenses, not yet closed into equity.
    vsData.AddItem vbTab & vbTab & "Resultado del ejercicio" & vbTab & Format(dblTotal(4) + dblTotal(5), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "Total del Patrimonio" & vbTab & Format(dblTotal(3) + dblTotal(4) + dblTotal(5), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "Total del Pasivo y Patrimonio" & vbTab & _
        Format(dblTotal(2) + dblTotal(3) + dblTotal(4) + dblTotal(5), psRedondeoMon)
    Query.SetProgress ""
End Sub
