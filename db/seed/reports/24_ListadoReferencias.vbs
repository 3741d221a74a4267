' Listado de Referencias
' The references (customers' invoices, cheques, bank documents) that documents in force keep on
' the company's accounts, or on the account in the box, dated in the period: the account, the
' reference, its date, due date and amount, whether it is still pending or already processed
' (paid, deposited, reconciled) and the document that gave it, with the total. A check box
' leaves only the pending ones. A double click opens the document.
Dim mlngCuenta, mblnPendientes

Const COL_ID = 0
' Above this state a reference has been processed.
Const ESTADO_PROCESADA = 10

' Each reference with the first document in force that uses it.
Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select u.ComID, cu.CueCodigo, cu.CueNombre, r.RefID, r.RefReferencia, r.RefFecha, r.RefVencimiento, " & _
        "r.RefImporte, r.RefEstado, t.TCoAbreviacion, c.ComNumero " & _
        "From cceReferencias r " & _
        "Inner Join (Select l.CCuIDReferencia As Referencia, Min(l.CCuIDComprobante) As ComID " & _
        "From cceComprobanteCuenta l Inner Join cceComprobantes d On d.ComID = l.CCuIDComprobante " & _
        "Where d.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("d.ComEstado") & _
        " Group By l.CCuIDReferencia) u On u.Referencia = r.RefID " & _
        "Inner Join cceComprobantes c On c.ComID = u.ComID " & _
        "Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Inner Join cceCuentas cu On cu.CueID = r.RefIDCuenta " & _
        "Where cu.CueIDEmpresa = " & CLng(psIDEmpresa) & _
        " And r.RefFecha Between " & sDesde & " And " & sHasta
    If CLng(mlngCuenta) > 0 Then sSql = sSql & " And r.RefIDCuenta = " & CLng(mlngCuenta)
    If mblnPendientes Then sSql = sSql & " And (r.RefEstado Is Null Or r.RefEstado <= " & ESTADO_PROCESADA & ")"
    SqlInforme = sSql & " Order By cu.CueCodigo, r.RefVencimiento, r.RefReferencia"
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Listado de Referencias", 2, Array(2, 3, 4, 6)
    Label.AddControl 0, 100, 460, 700, 1
    Label.Caption(0) = "Cuenta"
    UbicarCaja tCuenta, 800, 460, 3500, 2
    ControlesPeriodo 1, 800, 835, 3
    Check.AddControl 0, 6700, 835, 2200, 8
    Check.Caption(0) = "Sólo pendientes"
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Cuenta|<Referencia|<Fecha|<Vencimiento|>Importe|<Estado|<Comprobante", Array(0, 0, 1500, 1100, 1100, 1500, 1100, 1600)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, sEstado, dblTotal
    mlngCuenta = 0
    If IsNumeric(tCuenta.Cuenta) Then mlngCuenta = CLng(tCuenta.Cuenta)
    mblnPendientes = (CStr(Check.Value(0)) = "1")
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    dblTotal = 0
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sEstado = "Pendiente"
        If Not IsNull(rs("RefEstado").Value) Then
            If CLng(rs("RefEstado")) > ESTADO_PROCESADA Then sEstado = "Procesada"
        End If
        vsData.AddItem rs("ComID") & vbTab & rs("CueCodigo") & " " & rs("CueNombre") & vbTab & rs("RefReferencia") & _
            vbTab & Format(CDate(rs("RefFecha")), "dd/mm/yyyy") & vbTab & Format(CDate(rs("RefVencimiento")), "dd/mm/yyyy") & _
            vbTab & Format(CDbl(rs("RefImporte")), psRedondeoMon) & vbTab & sEstado & vbTab & _
            rs("TCoAbreviacion") & " " & rs("ComNumero")
        dblTotal = dblTotal + CDbl(rs("RefImporte"))
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & "Total" & vbTab & vbTab & vbTab & vbTab & Format(dblTotal, psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
