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

Sub fnc_InicializarFiltros()
    PanelPeriodo "Estado de Evolución del Patrimonio"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Concepto|>Saldo inicial|>Movimientos|>Saldo final", Array(0, 1700, 1700, 1700)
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
