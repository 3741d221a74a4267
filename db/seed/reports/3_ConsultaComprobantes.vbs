' Consulta de Comprobantes
' The company's documents of a period in a normal state (drafts, annulled and deleted documents
' stay out), narrowed by document type, contact and a part of the number: date, type, number,
' contact, total in the document's currency and in the accounting currency, whether it is
' authorised and the entry that summarises it, with the period's total. A double click opens
' the document.
Dim mlngTipo, mlngEnte, mstrNumero

Const COL_ID = 0

Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select c.ComID, c.ComFecha, t.TCoNombre, c.ComNumero, n.EntGuardarComo, m.MonSimbolo, c.ComTotal, " & _
        "c.ComTotal * (Case When c.ComMoneda Is Null Or c.ComMoneda = e.EmpMonedaContabilidad Then 1 Else c.ComTC End) As Importe, " & _
        "c.ComUsuarioAutoriza, c.ComAsiento " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Inner Join cceEmpresas e On e.EmpID = c.ComIDEmpresa " & _
        "Left Join genMonedas m On m.MonID = c.ComMoneda " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " And c.ComFecha Between " & sDesde & " And " & sHasta
    If CLng(mlngTipo) > 0 Then sSql = sSql & " And c.ComTipo = " & CLng(mlngTipo)
    If CLng(mlngEnte) > 0 Then sSql = sSql & " And c.ComProveedor = " & CLng(mlngEnte)
    If Len(Trim(mstrNumero)) > 0 Then sSql = sSql & " And c.ComNumero Like " & SqlTexto("%" & Trim(mstrNumero) & "%")
    SqlInforme = sSql & " Order By c.ComFecha, c.ComID"
End Function

Sub fnc_InicializarFiltros()
    PanelComprobantes "Consulta de Comprobantes", "Número"
    Texto.AddControl 0, 8300, 835, 1500, 11
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    CargarTipos
    ColumnasGrilla "Id|<Fecha|<Tipo|<Número|<Contacto|^Moneda|>Total|>Importe|^Autorizado|>Asiento", Array(0, 1100, 2200, 1300, 0, 800, 1500, 1500, 1000, 900)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dblTotal, sAutorizado, sAsiento
    mlngTipo = Numero(Combo.ItemData(0))
    mlngEnte = Numero(tEnte.Ente)
    mstrNumero = CStr(Texto.Text(0))
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    dblTotal = 0
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sAutorizado = "No"
        If Not IsNull(rs("ComUsuarioAutoriza").Value) Then sAutorizado = "Sí"
        sAsiento = ""
        If Not IsNull(rs("ComAsiento").Value) Then
            If CLng(rs("ComAsiento")) > 0 Then sAsiento = CStr(rs("ComAsiento"))
        End If
        vsData.AddItem rs("ComID") & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & vbTab & rs("TCoNombre") & _
            vbTab & rs("ComNumero") & vbTab & rs("EntGuardarComo") & vbTab & rs("MonSimbolo") & vbTab & _
            Format(Monto(rs("ComTotal")), psRedondeoMon) & vbTab & Format(Monto(rs("Importe")), psRedondeoMon) & _
            vbTab & sAutorizado & vbTab & sAsiento
        dblTotal = dblTotal + Monto(rs("Importe"))
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "Total" & vbTab & vbTab & vbTab & vbTab & vbTab & Format(dblTotal, psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
