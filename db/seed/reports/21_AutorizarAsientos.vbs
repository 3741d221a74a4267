' Autorizar Asientos
' The period's registered entries that nobody has authorised yet, with their total. The user
' ticks entries and authorises them with the button: only with the right "T" on the entries,
' all in one transaction, and only while each entry is still as it was read; an entry changed
' meanwhile undoes the whole authorisation. A double click opens the entry.
Const COL_MARCA = 0, COL_ASIENTO = 1, COL_SELLO = 2, COL_FECHA = 3, COL_LEYENDA = 4, COL_IMPORTE = 5
Const DERECHO_AUTORIZAR = "T"

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, a.AsiFechaModificado, " & _
        "Sum(Case When l.ACuDebe Is Null Then 0 Else l.ACuImporteMC End) As Importe " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1 And a.AsiVerificado = 0" & _
        " And a.AsiFechaAsiento Between " & sDesde & " And " & sHasta & _
        " Group By a.AsiID, a.AsiFechaAsiento, a.AsiLeyenda, a.AsiFechaModificado" & _
        " Order By a.AsiFechaAsiento, a.AsiID"
End Function

' Authorises the entries of the list ("id|stamp" items): -1 without the right, -2 when an entry
' changed since it was read (nothing is written then), else the number authorised.
Function AutorizarLista(aAsientos)
    Dim sItem, aPartes, intHechos
    If InStr(1, Query.Permiso("PasajeAsientos", CLng(psIDEmpresa)), DERECHO_AUTORIZAR, vbTextCompare) = 0 Then
        AutorizarLista = -1
        Exit Function
    End If
    rdoCBase.BeginTrans
    intHechos = 0
    For Each sItem In aAsientos
        aPartes = Split(sItem, "|")
        rdoCBase.Execute "Update cceAsientos Set AsiVerificado = 1, AsiUsuarioVerificador = " & CLng(psIDUsuario) & _
            ", AsiFechaModificado = '" & Format(Now, "yyyymmdd hh:nn:ss") & "'" & _
            " Where AsiID = " & CLng(aPartes(0)) & " And AsiEmpresa = " & CLng(psIDEmpresa) & _
            " And AsiEstado = 1 And AsiVerificado = 0 And AsiFechaModificado" & SelloSQL(aPartes(1))
        If rdoCBase.RowsAffected <> 1 Then
            rdoCBase.RollbackTrans
            AutorizarLista = -2
            Exit Function
        End If
        intHechos = intHechos + 1
    Next
    rdoCBase.CommitTrans
    AutorizarLista = intHechos
End Function

Sub fnc_InicializarFiltros()
    Query.Tit_Caption = "Autorizar Asientos"
    Query.Fil_Filas = 1
    Query.AddAccion(2) = 1
    Query.AddAccion(4) = 1
    Label.AddControl 0, 100, 100, 700, 1
    Label.Caption(0) = "Desde"
    odFecha.AddControl 0, 800, 100, 1300, 2
    Label.AddControl 1, 2250, 100, 600, 3
    Label.Caption(1) = "Hasta"
    odFecha.AddControl 1, 2900, 100, 1300, 4
    cfPeriodo.Visible = True
    cfPeriodo.TabIndex = 5
    Boton.AddControl 0, 6300, 100, 1500, 6
    Boton.Caption(0) = "Autorizar"
    Boton.Accion(0) = "ACCION:vymqfs:Autorizar"
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 6
    vsData.FixedCols = 0
    vsData.FormatString = "^Autorizar|Asiento|Sello|<Fecha|<Leyenda|>Importe"
    vsData.ColDataType(COL_MARCA) = 11
    vsData.ColHidden(COL_ASIENTO) = True
    vsData.ColHidden(COL_SELLO) = True
    vsData.ColWidth(COL_MARCA) = 900
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_LEYENDA) = 4000
    vsData.ColWidth(COL_IMPORTE) = 1600
    vsData.Editable = True
End Sub

Sub fnc_CargarLista()
    Dim rs, sSello
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sSello = ""
        If Not IsNull(rs("AsiFechaModificado").Value) Then sSello = CStr(CDate(rs("AsiFechaModificado")))
        vsData.AddItem vbTab & rs("AsiID") & vbTab & sSello & vbTab & Format(CDate(rs("AsiFechaAsiento")), "dd/mm/yyyy") & _
            vbTab & rs("AsiLeyenda") & vbTab & Format(rs("Importe"), psRedondeoMon)
        rs.MoveNext
    Loop
    rs.Close
End Sub

Sub Autorizar()
    Dim lngFila, sLista, intResultado
    For lngFila = 1 To vsData.Rows - 1
        If CBool(vsData.Cell(5, lngFila, COL_MARCA) = 1) Then
            If Len(sLista) > 0 Then sLista = sLista & vbLf
            sLista = sLista & vsData.Cell(0, lngFila, COL_ASIENTO) & "|" & vsData.Cell(0, lngFila, COL_SELLO)
        End If
    Next
    If Len(sLista) = 0 Then
        MsgBox "Marque los asientos a autorizar.", vbInformation, "Autorizar Asientos"
        Exit Sub
    End If
    intResultado = AutorizarLista(Split(sLista, vbLf))
    Select Case intResultado
    Case -1
        MsgBox "No tiene permiso para autorizar asientos.", vbExclamation, "Autorizar Asientos"
    Case -2
        MsgBox "Otro usuario modificó uno de los asientos marcados: no se autorizó ninguno. La consulta se actualiza.", _
            vbExclamation, "Autorizar Asientos"
        fnc_CargarLista
    Case Else
        fnc_CargarLista
    End Select
End Sub

Sub vsData_DblClick()
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ASIENTO)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymcod:vymingasiento<prm>[prmprm]:=prmidasi=" & CLng(sID) & "</prm>"
End Sub
