' Autorizar Comprobantes
' The company's documents of the period in a normal state that nobody has authorised yet, with
' their totals. The user ticks documents and authorises them with the button: only with the
' right "T" on the documents, all in one transaction, and only while each document is still as
' it was read; a document changed meanwhile undoes the whole authorisation. A double click
' opens the document.
Const COL_MARCA = 0, COL_ID = 1, COL_SELLO = 2
Const DERECHO_AUTORIZAR = "T"

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.ComID, c.ComFecha, c.ComFechaModificacion, t.TCoNombre, c.ComNumero, n.EntGuardarComo, " & _
        "m.MonSimbolo, c.ComTotal " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Left Join genMonedas m On m.MonID = c.ComMoneda " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " And c.ComUsuarioAutoriza Is Null" & _
        " And c.ComFecha Between " & sDesde & " And " & sHasta & _
        " Order By c.ComFecha, c.ComID"
End Function

' Authorises the documents of the list ("id|stamp" items): -1 without the right, -2 when a
' document changed since it was read (nothing is written then), else the number authorised.
Function AutorizarLista(aComprobantes)
    If Not TieneDerecho("Comprobantes", DERECHO_AUTORIZAR, vbBinaryCompare) Then
        AutorizarLista = -1
        Exit Function
    End If
    AutorizarLista = ActualizarSinCambios(aComprobantes, "Update cceComprobantes Set ComUsuarioAutoriza = " & _
        CLng(psIDUsuario) & ", ComFechaModificacion = '" & Format(Now, "yyyymmdd hh:nn:ss") & "'", "ComID", _
        " And ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("ComEstado") & " And ComUsuarioAutoriza Is Null", _
        "ComFechaModificacion")
End Function

Sub fnc_InicializarFiltros()
    PanelAutorizar "Autorizar Comprobantes"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "^Autorizar|Id|Sello|<Fecha|<Tipo|<Número|<Contacto|>Total", Array(900, 0, 0, 1100, 2200, 1300, 0, 1600)
    vsData.ColDataType(COL_MARCA) = 11
    vsData.ColHidden(COL_ID) = True
    vsData.ColHidden(COL_SELLO) = True
    vsData.Editable = True
End Sub

Sub fnc_CargarLista()
    Dim rs, sSello, dblTotal
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sSello = ""
        If Not IsNull(rs("ComFechaModificacion").Value) Then sSello = CStr(CDate(rs("ComFechaModificacion")))
        dblTotal = 0
        If Not IsNull(rs("ComTotal").Value) Then dblTotal = CDbl(rs("ComTotal"))
        vsData.AddItem vbTab & rs("ComID") & vbTab & sSello & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & _
            vbTab & rs("TCoNombre") & vbTab & rs("ComNumero") & vbTab & rs("EntGuardarComo") & vbTab & _
            rs("MonSimbolo") & " " & Format(dblTotal, psRedondeoMon)
        rs.MoveNext
    Loop
    rs.Close
End Sub

Sub Autorizar()
    AutorizarMarcadas COL_MARCA, COL_ID, COL_SELLO, "comprobantes", "Autorizar Comprobantes"
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
