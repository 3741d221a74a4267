' Cuentas Corrientes
' The running account of each contact (or of the contact in the box) in the company's
' receivable and payable accounts: the balance the documents in force left before the period,
' each document of the period that debits or credits one of those accounts, in the account's
' currency, with the running balance, and the balance at the end; the totals of all of them
' close the report. A double click opens the document.
Dim mlngEnte

Const COL_ID = 0
Const REFERENCIA_CLIENTES = 1, REFERENCIA_PROVEEDORES = 2

' Every line up to the end of the period; those before it only add to the previous balance.
Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select c.ComProveedor, n.EntGuardarComo, cu.CueID, cu.CueCodigo, cu.CueNombre, c.ComID, c.ComFecha, " & _
        "t.TCoAbreviacion, c.ComNumero, c.ComAsiento, " & _
        "Case When c.ComFecha < " & sDesde & " Then 1 Else 0 End As Anterior, " & _
        "Case When l.CCuDebe Is Null Then 0 Else l.CCuImporteCuenta End As Debe, " & _
        "Case When l.CCuDebe Is Null Then l.CCuImporteCuenta Else 0 End As Haber " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Inner Join cceComprobanteCuenta l On l.CCuIDComprobante = c.ComID " & _
        "Inner Join cceCuentas cu On cu.CueID = l.CCuIDCuenta " & _
        "Inner Join sisTipoCuenta k On k.TCuID = cu.CueTipo " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " And k.TCuTipoReferencia In (" & REFERENCIA_CLIENTES & ", " & REFERENCIA_PROVEEDORES & ")" & _
        " And c.ComFecha <= " & sHasta
    If CLng(mlngEnte) > 0 Then sSql = sSql & " And c.ComProveedor = " & CLng(mlngEnte)
    SqlInforme = sSql & " Order By n.EntGuardarComo, c.ComProveedor, cu.CueCodigo, c.ComFecha, c.ComID"
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Cuentas Corrientes", 2, Array(2, 3, 4, 6)
    Label.AddControl 0, 100, 460, 800, 1
    Label.Caption(0) = "Contacto"
    UbicarCaja tEnte, 900, 460, 3300, 2
    ControlesPeriodo 1, 900, 835, 3
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Fecha|<Comprobante|>Asiento|>Debe|>Haber|>Saldo", Array(0, 1100, 0, 900, 1500, 1500, 1500)
    vsData.ColHidden(COL_ID) = True
End Sub

' The previous balance of a contact's account, written when its first line of the period or its
' closing comes.
Sub AbrirCuenta(sTitulo, dblAnterior)
    FilaNegrita vbTab & vbTab & sTitulo
    vsData.AddItem vbTab & vbTab & "Saldo anterior" & vbTab & vbTab & vbTab & vbTab & Format(dblAnterior, psRedondeoMon)
End Sub

Sub CerrarCuenta(dblDebe, dblHaber, dblSaldo)
    FilaNegrita vbTab & vbTab & "Saldo final" & vbTab & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber) & _
        vbTab & Format(dblSaldo, psRedondeoMon)
End Sub

Sub fnc_CargarLista()
    Dim rs, sClave, sActual, sTitulo, blnAbierta, dblSaldo, dblDebe, dblHaber, t(2), sAsiento
    mlngEnte = Numero(tEnte.Ente)
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    sActual = ""
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        sClave = rs("ComProveedor") & "|" & rs("CueID")
        If sClave <> sActual Then
            If Len(sActual) > 0 Then
                If Not blnAbierta Then AbrirCuenta sTitulo, dblSaldo
                CerrarCuenta dblDebe, dblHaber, dblSaldo
                t(2) = t(2) + dblSaldo
            End If
            sActual = sClave
            sTitulo = rs("EntGuardarComo") & ""
            If Len(sTitulo) = 0 Then sTitulo = "(Sin contacto)"
            sTitulo = sTitulo & " - " & rs("CueCodigo") & " " & rs("CueNombre")
            blnAbierta = False
            dblSaldo = 0: dblDebe = 0: dblHaber = 0
        End If
        If CLng(rs("Anterior")) = 1 Then
            dblSaldo = dblSaldo + CDbl(rs("Debe")) - CDbl(rs("Haber"))
        Else
            If Not blnAbierta Then
                AbrirCuenta sTitulo, dblSaldo
                blnAbierta = True
            End If
            dblSaldo = dblSaldo + CDbl(rs("Debe")) - CDbl(rs("Haber"))
            dblDebe = dblDebe + CDbl(rs("Debe"))
            dblHaber = dblHaber + CDbl(rs("Haber"))
            t(0) = t(0) + CDbl(rs("Debe"))
            t(1) = t(1) + CDbl(rs("Haber"))
            sAsiento = ""
            If Not IsNull(rs("ComAsiento").Value) Then
                If CLng(rs("ComAsiento")) > 0 Then sAsiento = CStr(rs("ComAsiento"))
            End If
            vsData.AddItem rs("ComID") & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & vbTab & _
                rs("TCoAbreviacion") & " " & rs("ComNumero") & vbTab & sAsiento & vbTab & Importe(rs("Debe")) & _
                vbTab & Importe(rs("Haber")) & vbTab & Format(dblSaldo, psRedondeoMon)
        End If
        rs.MoveNext
    Loop
    rs.Close
    If Len(sActual) > 0 Then
        If Not blnAbierta Then AbrirCuenta sTitulo, dblSaldo
        CerrarCuenta dblDebe, dblHaber, dblSaldo
        t(2) = t(2) + dblSaldo
    End If
    FilaNegrita vbTab & vbTab & "Totales" & vbTab & vbTab & Importe(t(0)) & vbTab & Importe(t(1)) & vbTab & _
        Format(t(2), psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
