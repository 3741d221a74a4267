' Autorizar Asientos
' The period's registered entries that nobody has authorised yet, with their total. The user
' ticks entries and authorises them with the button: only with the right "T" on the entries,
' all in one transaction, and only while each entry is still as it was read; an entry changed
' meanwhile undoes the whole authorisation. A double click opens the entry.
Const COL_MARCA = 0, COL_ASIENTO = 1, COL_SELLO = 2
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
    If Not TieneDerecho("PasajeAsientos", DERECHO_AUTORIZAR, vbTextCompare) Then
        AutorizarLista = -1
        Exit Function
    End If
    AutorizarLista = ActualizarSinCambios(aAsientos, "Update cceAsientos Set AsiVerificado = 1, AsiUsuarioVerificador = " & _
        CLng(psIDUsuario) & ", AsiFechaModificado = '" & Format(Now, "yyyymmdd hh:nn:ss") & "'", "AsiID", _
        " And AsiEmpresa = " & CLng(psIDEmpresa) & " And AsiEstado = 1 And AsiVerificado = 0", "AsiFechaModificado")
End Function

Sub fnc_InicializarFiltros()
    PanelAutorizar "Autorizar Asientos"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "^Autorizar|Asiento|Sello|<Fecha|<Leyenda|>Importe", Array(900, 0, 0, 1100, 0, 1600)
    vsData.ColDataType(COL_MARCA) = 11
    vsData.ColHidden(COL_ASIENTO) = True
    vsData.ColHidden(COL_SELLO) = True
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
    AutorizarMarcadas COL_MARCA, COL_ASIENTO, COL_SELLO, "asientos", "Autorizar Asientos"
End Sub

Sub vsData_DblClick()
    AbrirAsientoDeFila COL_ASIENTO
End Sub
