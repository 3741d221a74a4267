' Listado de asientos
' The journal of a period: each registered entry of the company with its lines, debit and
' credit in the accounting currency, and the totals of the period. A check box adds the drafts;
' incomplete and deleted entries never count. A double click opens the entry.
Dim mblnBorradores, mdblDebe, mdblHaber

Const COL_ASIENTO = 0

' The statement of the report for two date literals.
Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, c.CueCodigo, c.CueNombre, " & _
        "Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End As Debe, " & _
        "Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & CondicionAsientos(mblnBorradores) & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Order By a.AsiFechaAsiento, a.AsiID, l.ACuOrden"
End Function

Sub fnc_InicializarFiltros()
    PanelBorradores "Listado de asientos"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Asiento|<Fecha|<Leyenda|<Código|<Cuenta|>Debe|>Haber", Array(0, 1100, 0, 900, 0, 1500, 1500)
    vsData.ColHidden(COL_ASIENTO) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, lngAsiento, sFila
    mblnBorradores = (CStr(Check.Value(0)) = "1")
    mdblDebe = 0
    mdblHaber = 0
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    lngAsiento = -1
    Do While Not rs.EOF
        sFila = rs("AsiID") & vbTab
        If rs("AsiID") <> lngAsiento Then
            sFila = sFila & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & vbTab & rs("AsiLeyenda") & vbTab
            lngAsiento = rs("AsiID")
        Else
            sFila = sFila & vbTab & vbTab
        End If
        sFila = sFila & rs("CueCodigo") & vbTab & rs("CueNombre") & vbTab & _
            Importe(rs("Debe")) & vbTab & Importe(rs("Haber"))
        vsData.AddItem sFila
        mdblDebe = mdblDebe + CDbl(rs("Debe"))
        mdblHaber = mdblHaber + CDbl(rs("Haber"))
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "Totales" & vbTab & vbTab & vbTab & Importe(mdblDebe) & vbTab & Importe(mdblHaber)
    Query.SetProgress ""
End Sub

' The entry of the line opens in the journal-entry document.
Sub vsData_DblClick()
    AbrirAsientoDeFila COL_ASIENTO
End Sub
