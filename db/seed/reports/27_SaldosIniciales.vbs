' Saldos Iniciales
' The opening balances: the lines of the company's registered opening-balance entries of the
' period (the book of the first opening), account by account, with the debit and credit totals.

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

Sub fnc_InicializarFiltros()
    PanelPeriodo "Saldos Iniciales"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Código|<Cuenta|>Debe|>Haber", Array(1000, 0, 1600, 1600)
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
