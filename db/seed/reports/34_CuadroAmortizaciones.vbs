' Cuadro de Amortizaciones
' The fixed assets at the end of the period: each fixed-asset account's original value and each
' accumulated-depreciation account's balance with the period's depreciation, and the net value
' (original value less accumulated depreciation), as the balance sheet shows them.
Const TIPO_BIENES_USO = 16, TIPO_AMORTIZACION = 17

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, c.CueTipo, " & _
        "Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " Then Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End Else 0 End) As Periodo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And c.CueTipo In (" & TIPO_BIENES_USO & ", " & TIPO_AMORTIZACION & ")" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID, c.CueCodigo, c.CueNombre, c.CueTipo Order By c.CueCodigo"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Cuadro de Amortizaciones"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Cuenta|>Valor de origen|>Amortización del ejercicio|>Amortización acumulada|>Valor neto", Array(0, 1700, 1700, 1700, 1700)
End Sub

Sub fnc_CargarLista()
    Dim rs, dblOrigen, dblEjercicio, dblAcumulada
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        If CInt(rs("CueTipo")) = TIPO_BIENES_USO Then
            vsData.AddItem rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Format(rs("Saldo"), psRedondeoMon) & _
                vbTab & vbTab & vbTab & Format(rs("Saldo"), psRedondeoMon)
            dblOrigen = dblOrigen + CDbl(rs("Saldo"))
        Else
            vsData.AddItem rs("CueCodigo") & " " & rs("CueNombre") & vbTab & vbTab & Format(-CDbl(rs("Periodo")), psRedondeoMon) & _
                vbTab & Format(-CDbl(rs("Saldo")), psRedondeoMon) & vbTab & Format(CDbl(rs("Saldo")), psRedondeoMon)
            dblEjercicio = dblEjercicio - CDbl(rs("Periodo"))
            dblAcumulada = dblAcumulada - CDbl(rs("Saldo"))
        End If
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita "Totales" & vbTab & Format(dblOrigen, psRedondeoMon) & vbTab & Format(dblEjercicio, psRedondeoMon) & _
        vbTab & Format(dblAcumulada, psRedondeoMon) & vbTab & Format(dblOrigen - dblAcumulada, psRedondeoMon)
    Query.SetProgress ""
End Sub
