' Autorizar Comprobantes
' The company's documents of the period in a normal state that nobody has authorised yet, with
' their totals. The user ticks documents and authorises them with the button: only with the
' right "T" on the documents, all in one transaction, and only while each document is still as
' it was read; a document changed meanwhile undoes the whole authorisation. A double click
' opens the document.
Const COL_MARCA = 0, COL_ID = 1, COL_SELLO = 2, COL_FECHA = 3, COL_TIPO = 4, COL_NUMERO = 5
Const COL_CONTACTO = 6, COL_TOTAL = 7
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
    Dim sItem, aPartes, intHechos
    If InStr(1, Query.Permiso("Comprobantes", CLng(psIDEmpresa)), DERECHO_AUTORIZAR, vbBinaryCompare) = 0 Then
        AutorizarLista = -1
        Exit Function
    End If
    rdoCBase.BeginTrans
    intHechos = 0
    For Each sItem In aComprobantes
        aPartes = Split(sItem, "|")
        rdoCBase.Execute "Update cceComprobantes Set ComUsuarioAutoriza = " & CLng(psIDUsuario) & _
            ", ComFechaModificacion = '" & Format(Now, "yyyymmdd hh:nn:ss") & "'" & _
            " Where ComID = " & CLng(aPartes(0)) & " And ComIDEmpresa = " & CLng(psIDEmpresa) & _
            CondicionEstado("ComEstado") & " And ComUsuarioAutoriza Is Null And ComFechaModificacion" & SelloSQL(aPartes(1))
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
    Query.Tit_Caption = "Autorizar Comprobantes"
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
    vsData.Cols = 8
    vsData.FixedCols = 0
    vsData.FormatString = "^Autorizar|Id|Sello|<Fecha|<Tipo|<Número|<Contacto|>Total"
    vsData.ColDataType(COL_MARCA) = 11
    vsData.ColHidden(COL_ID) = True
    vsData.ColHidden(COL_SELLO) = True
    vsData.ColWidth(COL_MARCA) = 900
    vsData.ColWidth(COL_FECHA) = 1100
    vsData.ColWidth(COL_TIPO) = 2200
    vsData.ColWidth(COL_NUMERO) = 1300
    vsData.ColWidth(COL_CONTACTO) = 3000
    vsData.ColWidth(COL_TOTAL) = 1600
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
    Dim lngFila, sLista, intResultado
    For lngFila = 1 To vsData.Rows - 1
        If CBool(vsData.Cell(5, lngFila, COL_MARCA) = 1) Then
            If Len(sLista) > 0 Then sLista = sLista & vbLf
            sLista = sLista & vsData.Cell(0, lngFila, COL_ID) & "|" & vsData.Cell(0, lngFila, COL_SELLO)
        End If
    Next
    If Len(sLista) = 0 Then
        MsgBox "Marque los comprobantes a autorizar.", vbInformation, "Autorizar Comprobantes"
        Exit Sub
    End If
    intResultado = AutorizarLista(Split(sLista, vbLf))
    Select Case intResultado
    Case -1
        MsgBox "No tiene permiso para autorizar comprobantes.", vbExclamation, "Autorizar Comprobantes"
    Case -2
        MsgBox "Otro usuario modificó uno de los comprobantes marcados: no se autorizó ninguno. La consulta se actualiza.", _
            vbExclamation, "Autorizar Comprobantes"
        fnc_CargarLista
    Case Else
        fnc_CargarLista
    End Select
End Sub

Sub vsData_DblClick()
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ID)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:Comprobantes<prm>Show:=EM" & CLng(psIDEmpresa) & "|ID" & CLng(sID) & "</prm>"
End Sub
