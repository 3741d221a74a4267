' Origen y Aplicación de Fondos
' Where the period's funds came from and where they went: the change of every account that is
' not cash or a bank during the period, as a source (less assets, more liabilities, equity or
' result) or a use (more assets, less liabilities or equity); sources less uses give the change
' in cash and banks, shown with their balances at the start and the end.
Const TIPO_CAJA = 8, TIPO_BANCOS = 9

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueCodigo, c.CueNombre, c.CueTipo, " & _
        "Sum(Case When a.AsiFechaAsiento < " & sDesde & " Then Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End Else 0 End) As Inicial, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " Then Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End Else 0 End) As Variacion " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueCodigo, c.CueNombre, c.CueTipo Order By c.CueCodigo"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Origen y Aplicación de Fondos"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Cuenta|>Origen|>Aplicación", Array(0, 1800, 1800)
End Sub

Sub fnc_CargarLista()
    Dim rs, dblOrigen, dblAplicacion, dblCajaInicial, dblCajaVariacion, dblVariacion
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        dblVariacion = CDbl(rs("Variacion"))
        If CInt(rs("CueTipo")) = TIPO_CAJA Or CInt(rs("CueTipo")) = TIPO_BANCOS Then
            dblCajaInicial = dblCajaInicial + CDbl(rs("Inicial"))
            dblCajaVariacion = dblCajaVariacion + dblVariacion
        ElseIf Round(dblVariacion, 2) < 0 Then
            ' A credit movement provides funds.
            vsData.AddItem rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Format(-dblVariacion, psRedondeoMon)
            dblOrigen = dblOrigen - dblVariacion
        ElseIf Round(dblVariacion, 2) > 0 Then
            vsData.AddItem rs("CueCodigo") & " " & rs("CueNombre") & vbTab & vbTab & Format(dblVariacion, psRedondeoMon)
            dblAplicacion = dblAplicacion + dblVariacion
        End If
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita "Totales" & vbTab & Format(dblOrigen, psRedondeoMon) & vbTab & Format(dblAplicacion, psRedondeoMon)
    FilaNegrita "Variación de caja y bancos" & vbTab & Format(dblOrigen - dblAplicacion, psRedondeoMon)
    vsData.AddItem "Caja y bancos al inicio" & vbTab & Format(dblCajaInicial, psRedondeoMon)
    vsData.AddItem "Caja y bancos al cierre" & vbTab & Format(dblCajaInicial + dblCajaVariacion, psRedondeoMon)
    Query.SetProgress ""
End Sub
