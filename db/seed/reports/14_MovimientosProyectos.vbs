' Movimientos
' The period's registered lines that carry a project or a cost centre, grouped by project and
' then by cost centre, with the debit and credit of each group and the totals. A double click
' on a line opens its entry.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, c.CueCodigo, c.CueNombre, " & _
        "IsNull(l.ACuProyecto, 0) As Proyecto, IsNull(l.ACuDepartamento, 0) As Departamento, " & _
        "p.ProNombre, d.DepNombre, Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End As Debe, " & _
        "Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Left Join cceProyectos p On p.ProCodigo = l.ACuProyecto " & _
        "Left Join cceDepartamentos d On d.DepCodigo = l.ACuDepartamento " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And (IsNull(l.ACuProyecto, 0) > 0 Or IsNull(l.ACuDepartamento, 0) > 0)" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Order By IsNull(l.ACuProyecto, 0), IsNull(l.ACuDepartamento, 0), a.AsiFechaAsiento, a.AsiID"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Movimientos por proyecto y centro de costo"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Asiento|<Fecha|<Leyenda|<Cuenta|>Debe|>Haber", Array(0, 1100, 0, 0, 1500, 1500)
    vsData.ColHidden(0) = True
End Sub

Function Grupo(rs)
    Dim sProyecto, sCentro
    sProyecto = "Sin proyecto"
    If Not IsNull(rs("ProNombre").Value) Then sProyecto = "Proyecto " & rs("ProNombre")
    sCentro = "sin centro de costo"
    If Not IsNull(rs("DepNombre").Value) Then sCentro = "centro de costo " & rs("DepNombre")
    Grupo = sProyecto & ", " & sCentro
End Function

Sub fnc_CargarLista()
    Dim rs, sGrupo, dblDebe, dblHaber, dblTotalDebe, dblTotalHaber
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        If Grupo(rs) <> sGrupo Then
            If Len(sGrupo) > 0 Then FilaNegrita vbTab & vbTab & "Total" & vbTab & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber)
            sGrupo = Grupo(rs)
            FilaNegrita vbTab & vbTab & sGrupo
            dblDebe = 0
            dblHaber = 0
        End If
        vsData.AddItem rs("AsiID") & vbTab & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & vbTab & rs("AsiLeyenda") & _
            vbTab & rs("CueCodigo") & " " & rs("CueNombre") & vbTab & Importe(rs("Debe")) & vbTab & Importe(rs("Haber"))
        dblDebe = dblDebe + CDbl(rs("Debe"))
        dblHaber = dblHaber + CDbl(rs("Haber"))
        dblTotalDebe = dblTotalDebe + CDbl(rs("Debe"))
        dblTotalHaber = dblTotalHaber + CDbl(rs("Haber"))
        rs.MoveNext
    Loop
    rs.Close
    If Len(sGrupo) > 0 Then FilaNegrita vbTab & vbTab & "Total" & vbTab & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber)
    FilaNegrita vbTab & vbTab & "Totales" & vbTab & vbTab & Importe(dblTotalDebe) & vbTab & Importe(dblTotalHaber)
    Query.SetProgress ""
End Sub

' The entry of the line opens in the journal-entry document.
Sub vsData_DblClick()
    AbrirAsientoDeFila 0
End Sub
