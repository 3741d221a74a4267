' Listado de asientos
' The journal of a period: each registered entry of the company with its lines, debit and
' credit in the accounting currency, and the totals of the period. A check box adds the drafts;
' incomplete and deleted entries never count. A double click opens the entry.
Dim mblnBorradores, mdblDebe, mdblHaber

Const COL_ASIENTO = 0, COL_FECHA = 1, COL_LEYENDA = 2, COL_CODIGO = 3, COL_CUENTA = 4
Const COL_DEBE = 5, COL_HABER = 6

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
    Query.Tit_Caption = "Listado de asientos"
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(2) = 1
    Query.AddAccion(3) = 1
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 700, 1
    Label.Caption(0) = "Desde"
    odFecha.AddControl 0, 800, 100, 1300, 2
    Label.AddControl 1, 2250, 100, 600, 3
    Label.Caption(1) = "Hasta"
    odFecha.AddControl 1, 2900, 100, 1300, 4
    cfPeriodo.Visible = True
    cfPeriodo.TabIndex = 5
    Check.AddControl 0, 6300, 100, 2200, 6
    Check.Caption(0) = "Incluir borradores"
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 7
    vsData.FixedCols = 0
    vsData.FormatString = "Asiento|<Fecha|<Leyenda|<Código|<Cuenta|>Debe|>Haber"
    vsData.ColHidden(COL_ASIENTO) = True
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_LEYENDA) = 3200
    vsData.ColWidth(COL_CODIGO) = 900
    vsData.ColWidth(COL_CUENTA) = 3000
    vsData.ColWidth(COL_DEBE) = 1500
    vsData.ColWidth(COL_HABER) = 1500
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
    vsData.AddItem vbTab & vbTab & "Totales" & vbTab & vbTab & vbTab & Importe(mdblDebe) & vbTab & Importe(mdblHaber)
    vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, COL_HABER) = True
    Query.SetProgress ""
End Sub

' The entry of the line opens in the journal-entry document.
Sub vsData_DblClick()
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ASIENTO)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymcod:vymingasiento<prm>[prmprm]:=prmidasi=" & CLng(sID) & "</prm>"
End Sub
