' Balancete 8 Columnas
' The eight-column worksheet of the period: for each account its debits and credits, its debit
' or credit balance, and that balance placed as asset or liability (roots 1 to 3) or as loss or
' gain (roots 4 and 5); the totals show the period's result twice, as the difference of the
' balance-sheet columns and of the income columns. Only registered entries count.
Const COL_DEBE = 2, COL_HABER = 3, COL_DEUDOR = 4, COL_ACREEDOR = 5
Const COL_ACTIVO = 6, COL_PASIVO = 7, COL_PERDIDAS = 8, COL_GANANCIAS = 9

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End As Raiz, " & _
        "Sum(Case When l.ACuDebe Is Not Null Then l.ACuImporteMC Else 0 End) As Debe, " & _
        "Sum(Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End) As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By c.CueID, c.CueCodigo, c.CueNombre, t.TCuHijaDe, t.TCuID" & _
        " Order By c.CueCodigo"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Balancete 8 Columnas"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "<Código|<Cuenta|>Debe|>Haber|>Deudor|>Acreedor|>Activo|>Pasivo|>Pérdidas|>Ganancias", _
        Array(900, 0, 1400, 1400, 1400, 1400, 1400, 1400, 1400, 1400)
End Sub

Sub fnc_CargarLista()
    Dim rs, dblSaldo, v(9), t(9), i, sFila
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        For i = COL_DEBE To COL_GANANCIAS
            v(i) = 0
        Next
        v(COL_DEBE) = CDbl(rs("Debe"))
        v(COL_HABER) = CDbl(rs("Haber"))
        dblSaldo = v(COL_DEBE) - v(COL_HABER)
        If dblSaldo > 0 Then v(COL_DEUDOR) = dblSaldo Else v(COL_ACREEDOR) = -dblSaldo
        If CInt(rs("Raiz")) <= 3 Then
            v(COL_ACTIVO) = v(COL_DEUDOR)
            v(COL_PASIVO) = v(COL_ACREEDOR)
        Else
            v(COL_PERDIDAS) = v(COL_DEUDOR)
            v(COL_GANANCIAS) = v(COL_ACREEDOR)
        End If
        sFila = rs("CueCodigo") & vbTab & rs("CueNombre")
        For i = COL_DEBE To COL_GANANCIAS
            sFila = sFila & vbTab & Importe(v(i))
            t(i) = t(i) + v(i)
        Next
        vsData.AddItem sFila
        rs.MoveNext
    Loop
    rs.Close
    sFila = vbTab & "Totales"
    For i = COL_DEBE To COL_GANANCIAS
        sFila = sFila & vbTab & Importe(t(i))
    Next
    FilaNegrita sFila
    ' The result balances both pairs of columns.
    sFila = vbTab & "Resultado del ejercicio" & vbTab & vbTab & vbTab & vbTab & vbTab
    If t(COL_ACTIVO) - t(COL_PASIVO) >= 0 Then
        sFila = sFila & vbTab & Importe(t(COL_ACTIVO) - t(COL_PASIVO)) & vbTab & Importe(t(COL_ACTIVO) - t(COL_PASIVO))
    Else
        sFila = sFila & Importe(t(COL_PASIVO) - t(COL_ACTIVO)) & vbTab & vbTab & vbTab & Importe(t(COL_PASIVO) - t(COL_ACTIVO))
    End If
    FilaNegrita sFila
    Query.SetProgress ""
End Sub
