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

Sub fnc_InicializarFiltros()
    PanelPeriodo "Gastos Deducibles"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Cuenta|>Importe", Array(0, 1800)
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
