' Resumen de Ctas. Ctes.
' The running accounts at the end of the period: every account whose type keeps customers' or
' suppliers' references, with its balance before the period, the period's debits and credits
' and its balance at the end, receivables and payables apart, with their totals. Only
' registered entries count.
Const REFERENCIA_CLIENTES = 1, REFERENCIA_PROVEEDORES = 2

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, t.TCuTipoReferencia, " & _
        "Sum(Case When a.AsiFechaAsiento < " & sDesde & " Then (Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) Else 0 End) As Anterior, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " And l.ACuDebe Is Not Null Then l.ACuImporteMC Else 0 End) As Debe, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " And l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End) As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And t.TCuTipoReferencia In (" & REFERENCIA_CLIENTES & ", " & REFERENCIA_PROVEEDORES & ")" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID, c.CueCodigo, c.CueNombre, t.TCuTipoReferencia" & _
        " Order By t.TCuTipoReferencia, c.CueCodigo"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Resumen de Ctas. Ctes."
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Cuenta|>Saldo anterior|>Debe|>Haber|>Saldo", Array(0, 0, 1600, 1600, 1600, 1600)
    vsData.ColHidden(0) = True
End Sub

Sub Total(sTexto, t)
    FilaNegrita vbTab & sTexto & vbTab & Format(t(0), psRedondeoMon) & vbTab & Importe(t(1)) & vbTab & Importe(t(2)) & _
        vbTab & Format(t(0) + t(1) - t(2), psRedondeoMon)
End Sub

Sub fnc_CargarLista()
    Dim rs, intReferencia, t(2), dblAnterior
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    intReferencia = 0
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        If CInt(rs("TCuTipoReferencia")) <> intReferencia Then
            If intReferencia <> 0 Then Total "Total", t
            intReferencia = CInt(rs("TCuTipoReferencia"))
            If intReferencia = REFERENCIA_CLIENTES Then FilaNegrita vbTab & "Deudores" Else FilaNegrita vbTab & "Acreedores"
            t(0) = 0: t(1) = 0: t(2) = 0
        End If
        dblAnterior = CDbl(rs("Anterior"))
        vsData.AddItem rs("CueID") & vbTab & rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Format(dblAnterior, psRedondeoMon) & _
            vbTab & Importe(rs("Debe")) & vbTab & Importe(rs("Haber")) & vbTab & _
            Format(dblAnterior + CDbl(rs("Debe")) - CDbl(rs("Haber")), psRedondeoMon)
        t(0) = t(0) + dblAnterior
        t(1) = t(1) + CDbl(rs("Debe"))
        t(2) = t(2) + CDbl(rs("Haber"))
        rs.MoveNext
    Loop
    rs.Close
    If intReferencia <> 0 Then Total "Total", t
    Query.SetProgress ""
End Sub

' The account's ledger for the same period.
Sub vsData_DblClick()
    AbrirMayorDeFila 0, odFecha.DateValue(0), odFecha.DateValue(1)
End Sub
