' Mayor de Cuentas
' The ledger of one account for a period: its balance before the period, each registered line
' of the period with the running balance, and the closing balance. The account comes from the
' account box or from the trial balance that opened the report (prmCuenta, prmDesde and
' prmHasta). A double click on a line opens its entry.
Dim mlngCuenta

Const COL_ASIENTO = 0

'' The account is compared as an expression, not through its index: with the index the embedded
' engine walks all the account's lines once per entry of the period.
Function SqlSaldoAnterior(sDesde)
    SqlSaldoAnterior = "Select Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And l.ACuCuenta + 0 = " & CLng(mlngCuenta) & " And a.AsiFechaAsiento < " & sDesde
End Function

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, " & _
        "Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End As Debe, " & _
        "Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And l.ACuCuenta + 0 = " & CLng(mlngCuenta) & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Order By a.AsiFechaAsiento, a.AsiID, l.ACuOrden"
End Function

' A date of eight digits, year first, as the trial balance passes it.
Function FechaDeTexto(s)
    FechaDeTexto = DateSerial(CInt(Left(s, 4)), CInt(Mid(s, 5, 2)), CInt(Right(s, 2)))
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Mayor de Cuentas", 2, Array(2, 3, 4, 6)
    Label.AddControl 0, 100, 460, 700, 1
    Label.Caption(0) = "Cuenta"
    UbicarCaja tCuenta, 800, 460, 3500, 2
    ControlesPeriodo 1, 800, 835, 3
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    If Len(CStr(prmDesde)) = 8 And IsNumeric(prmDesde) Then odFecha.DateValue(0) = FechaDeTexto(CStr(prmDesde))
    If Len(CStr(prmHasta)) = 8 And IsNumeric(prmHasta) Then odFecha.DateValue(1) = FechaDeTexto(CStr(prmHasta))
    If IsNumeric(prmCuenta) Then
        If CLng(prmCuenta) > 0 Then tCuenta.SetCuenta CLng(prmCuenta), 0, 0
    End If
    ColumnasGrilla "Asiento|<Fecha|<Leyenda|>Debe|>Haber|>Saldo", Array(0, 1100, 0, 1500, 1500, 1500)
    vsData.ColHidden(COL_ASIENTO) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dblSaldo, dblDebe, dblHaber, sDesde, vDebe, vHaber
    mlngCuenta = 0
    If IsNumeric(tCuenta.Cuenta) Then mlngCuenta = CLng(tCuenta.Cuenta)
    vsData.Rows = 1
    If mlngCuenta <= 0 Then Exit Sub
    Query.SetProgress "Generando reporte"
    sDesde = qnFFQuery(odFecha.DateValue(0))
    Set rs = OpenResultset(SqlSaldoAnterior(sDesde))
    dblSaldo = 0
    If Not rs.EOF Then
        If Not IsNull(rs(0).Value) Then dblSaldo = CDbl(rs(0))
    End If
    rs.Close
    vsData.AddItem vbTab & vbTab & "Saldo anterior" & vbTab & vbTab & vbTab & Format(dblSaldo, psRedondeoMon)
    Set rs = OpenResultset(SqlInforme(sDesde, qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        ' Each amount is read from the line once: every read builds a column object.
        vDebe = rs("Debe")
        vHaber = rs("Haber")
        dblSaldo = dblSaldo + CDbl(vDebe) - CDbl(vHaber)
        dblDebe = dblDebe + CDbl(vDebe)
        dblHaber = dblHaber + CDbl(vHaber)
        vsData.AddItem rs("AsiID") & vbTab & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & vbTab & _
            rs("AsiLeyenda") & vbTab & Importe(vDebe) & vbTab & Importe(vHaber) & vbTab & _
            Format(dblSaldo, psRedondeoMon)
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "Saldo final" & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber) & vbTab & _
        Format(dblSaldo, psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirAsientoDeFila COL_ASIENTO
End Sub
