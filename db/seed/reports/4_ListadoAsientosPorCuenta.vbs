' Listado de asientos II
' The lines of a period's registered entries grouped by account, with each account's debit and
' credit subtotals and the totals of the period. A check box adds the drafts; incomplete and
' deleted entries never count. A double click on a line opens its entry.
Dim mblnBorradores

Const COL_ASIENTO = 0, COL_CUENTA = 1

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, " & _
        "Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End As Debe, " & _
        "Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & CondicionAsientos(mblnBorradores) & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Order By c.CueCodigo, a.AsiFechaAsiento, a.AsiID, l.ACuOrden"
End Function

Sub fnc_InicializarFiltros()
    PanelBorradores "Listado de asientos por cuenta"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Asiento|<Cuenta|<Fecha|<Leyenda|>Debe|>Haber", Array(0, 0, 1100, 0, 1500, 1500)
    vsData.ColHidden(COL_ASIENTO) = True
End Sub

Sub FilaTotal(sTexto, dblDebe, dblHaber)
    FilaNegrita vbTab & sTexto & vbTab & vbTab & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber)
End Sub

Sub fnc_CargarLista()
    Dim rs, lngCuenta, dblDebe, dblHaber, dblTotalDebe, dblTotalHaber
    mblnBorradores = (CStr(Check.Value(0)) = "1")
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    lngCuenta = -1
    Do While Not rs.EOF
        If rs("CueID") <> lngCuenta Then
            If lngCuenta <> -1 Then FilaTotal "Total de la cuenta", dblDebe, dblHaber
            vsData.AddItem vbTab & rs("CueCodigo") & " " & rs("CueNombre")
            vsData.Cell(13, vsData.Rows - 1, COL_CUENTA) = True
            lngCuenta = rs("CueID")
            dblDebe = 0
            dblHaber = 0
        End If
        vsData.AddItem rs("AsiID") & vbTab & vbTab & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & vbTab & _
            rs("AsiLeyenda") & vbTab & Importe(rs("Debe")) & vbTab & Importe(rs("Haber"))
        dblDebe = dblDebe + CDbl(rs("Debe"))
        dblHaber = dblHaber + CDbl(rs("Haber"))
        dblTotalDebe = dblTotalDebe + CDbl(rs("Debe"))
        dblTotalHaber = dblTotalHaber + CDbl(rs("Haber"))
        rs.MoveNext
    Loop
    rs.Close
    If lngCuenta <> -1 Then FilaTotal "Total de la cuenta", dblDebe, dblHaber
    FilaTotal "Totales", dblTotalDebe, dblTotalHaber
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirAsientoDeFila COL_ASIENTO
End Sub
