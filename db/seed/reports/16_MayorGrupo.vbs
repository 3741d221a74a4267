' Mayor de un Grupo
' The ledger of every account under a folder of the chart of accounts for a period: each
' account's lines with its running balance, its balance before the period and at its end. The
' folder comes from the account box. A double click on a line opens its entry.
Dim mstrCuentas

' The accounts under the folder, at any depth, as a list for an In clause.
Function CuentasDelGrupo(lngCarpeta)
    Dim rs, dicPadre, lngID, lngArriba, sLista
    Set dicPadre = CreateObject("Scripting.Dictionary")
    Set rs = OpenResultset("Select CueID, CueHijaDe From cceCuentas Where CueIDEmpresa = " & CLng(psIDEmpresa))
    Do While Not rs.EOF
        If IsNull(rs("CueHijaDe").Value) Then dicPadre(CLng(rs("CueID"))) = 0 Else dicPadre(CLng(rs("CueID"))) = CLng(rs("CueHijaDe"))
        rs.MoveNext
    Loop
    rs.Close
    sLista = CStr(CLng(lngCarpeta))
    For Each lngID In dicPadre.Keys
        lngArriba = dicPadre(lngID)
        Do While lngArriba > 0
            If lngArriba = CLng(lngCarpeta) Then
                sLista = sLista & ", " & lngID
                Exit Do
            End If
            If dicPadre.Exists(lngArriba) Then lngArriba = dicPadre(lngArriba) Else lngArriba = 0
        Loop
    Next
    CuentasDelGrupo = sLista
End Function

'' The accounts are compared as an expression, not through their index: with the index the
' embedded engine walks the accounts' lines once per entry of the period.
Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, c.CueCodigo, c.CueNombre, a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, " & _
        "Case When a.AsiFechaAsiento < " & sDesde & " Then 1 Else 0 End As Anterior, " & _
        "Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End As Debe, Case When l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End As Haber " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And l.ACuCuenta + 0 In (" & mstrCuentas & ")" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Order By c.CueCodigo, a.AsiFechaAsiento, a.AsiID, l.ACuOrden"
End Function

Sub fnc_InicializarFiltros()
    PanelPeriodo "Mayor de un Grupo"
    Query.Fil_Filas = 2
    Label.AddControl 2, 100, 835, 700, 6
    Label.Caption(2) = "Grupo"
    UbicarCaja tCuenta, 800, 835, 3500, 7
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Asiento|<Fecha|<Leyenda|>Debe|>Haber|>Saldo", Array(0, 1100, 0, 1500, 1500, 1500)
    vsData.ColHidden(0) = True
End Sub

Sub CerrarCuenta(dblSaldo)
    FilaNegrita vbTab & vbTab & "Saldo final" & vbTab & vbTab & vbTab & Format(dblSaldo, psRedondeoMon)
End Sub

Sub fnc_CargarLista()
    Dim rs, lngCarpeta, lngCuenta, dblSaldo, blnAnterior
    lngCarpeta = 0
    If IsNumeric(tCuenta.Cuenta) Then lngCarpeta = CLng(tCuenta.Cuenta)
    vsData.Rows = 1
    If lngCarpeta <= 0 Then Exit Sub
    Query.SetProgress "Generando reporte"
    mstrCuentas = CuentasDelGrupo(lngCarpeta)
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    lngCuenta = -1
    Do While Not rs.EOF
        If CLng(rs("CueID")) <> lngCuenta Then
            If lngCuenta <> -1 Then CerrarCuenta dblSaldo
            lngCuenta = CLng(rs("CueID"))
            FilaNegrita vbTab & vbTab & rs("CueCodigo") & " " & rs("CueNombre")
            dblSaldo = 0
            blnAnterior = True
        End If
        dblSaldo = dblSaldo + CDbl(rs("Debe")) - CDbl(rs("Haber"))
        If CLng(rs("Anterior")) = 0 Then
            If blnAnterior Then
                vsData.AddItem vbTab & vbTab & "Saldo anterior" & vbTab & vbTab & vbTab & _
                    Format(dblSaldo - CDbl(rs("Debe")) + CDbl(rs("Haber")), psRedondeoMon)
                blnAnterior = False
            End If
            vsData.AddItem rs("AsiID") & vbTab & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & vbTab & rs("AsiLeyenda") & _
                vbTab & Importe(rs("Debe")) & vbTab & Importe(rs("Haber")) & vbTab & Format(dblSaldo, psRedondeoMon)
        End If
        rs.MoveNext
    Loop
    rs.Close
    If lngCuenta <> -1 Then CerrarCuenta dblSaldo
    Query.SetProgress ""
End Sub

' The entry of the line opens in the journal-entry document.
Sub vsData_DblClick()
    AbrirAsientoDeFila 0
End Sub
