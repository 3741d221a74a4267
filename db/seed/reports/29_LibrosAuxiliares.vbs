' Libros auxiliares
' The sales book (documents the company issues) or the purchase book (documents it receives) of
' a period: each document in force of a type that carries taxes and moves money, with its net
' amount (its article lines after discounts), its taxes and its total in the accounting
' currency; credit notes subtract. The book's totals close it. A double click opens the
' document.
Dim mintLibro

Const COL_ID = 0
Const LIBRO_VENTAS = 1, LIBRO_COMPRAS = -1

' An issued document that goes to the debit adds to the sales book; a received one that goes to
' the credit adds to the purchase book; the others (credit notes) subtract. A document without
' article lines is all net.
Function SqlInforme(sDesde, sHasta)
    Dim intLibro, intDebe, sSigno, sCambio, sNeto
    intLibro = LIBRO_VENTAS
    If CLng(mintLibro) = LIBRO_COMPRAS Then intLibro = LIBRO_COMPRAS
    intDebe = 1
    If intLibro = LIBRO_COMPRAS Then intDebe = 0
    sSigno = "(Case When k.CCoVaAlDebe = " & intDebe & " Then 1 Else -1 End)"
    sCambio = "(Case When c.ComMoneda Is Null Or c.ComMoneda = e.EmpMonedaContabilidad Then 1 Else c.ComTC End)"
    sNeto = "(Select Sum(a.CArCantidad * (a.CArImporteNeto - IsNull(a.CArDescuento, 0) - IsNull(a.CArDescuentoContable, 0))) " & _
        "From ComprobanteArticulo a Where a.CArComprobante = c.ComID)"
    SqlInforme = "Select c.ComID, c.ComFecha, t.TCoAbreviacion, c.ComNumero, n.EntGuardarComo, " & _
        sSigno & " * " & sCambio & " * IsNull(" & sNeto & ", c.ComTotal) As Neto, " & _
        sSigno & " * " & sCambio & " * c.ComTotal As Total " & _
        "From cceComprobantes c Inner Join cceTipoComprobante t On t.TCoCodigo = c.ComTipo " & _
        "Inner Join sisClasificacionComprobante k On k.CCoCodigo = t.TCoClasificacion " & _
        "Inner Join cceEmpresas e On e.EmpID = c.ComIDEmpresa " & _
        "Left Join genEntes n On n.EntID = c.ComProveedor " & _
        "Where c.ComIDEmpresa = " & CLng(psIDEmpresa) & CondicionEstado("c.ComEstado") & _
        " And t.TCoLlevaImpuestos = 1 And k.CCoMuevePesos = 1 And k.CCoEmitido = " & intLibro & _
        " And c.ComFecha Between " & sDesde & " And " & sHasta & _
        " Order By c.ComFecha, c.ComID"
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Libros auxiliares", 2, Array(2, 3, 4, 6)
    Label.AddControl 0, 100, 460, 700, 1
    Label.Caption(0) = "Libro"
    Combo.AddControl 0, 800, 460, 2500, 2
    ControlesPeriodo 1, 800, 835, 3
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    Combo.Clear 0
    Combo.AddItemData 0, "Libro de ventas", LIBRO_VENTAS
    Combo.AddItemData 0, "Libro de compras", LIBRO_COMPRAS
    Combo.ListIndex(0) = 0
    ColumnasGrilla "Id|<Fecha|<Comprobante|<Contacto|>Neto|>Impuestos|>Total", Array(0, 1100, 0, 0, 1500, 1500, 1500)
    vsData.ColHidden(COL_ID) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dblNeto, dblTotal, t(2)
    mintLibro = LIBRO_VENTAS
    If IsNumeric(Combo.ItemData(0)) Then
        If CLng(Combo.ItemData(0)) = LIBRO_COMPRAS Then mintLibro = LIBRO_COMPRAS
    End If
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        dblNeto = 0
        If Not IsNull(rs("Neto").Value) Then dblNeto = CDbl(rs("Neto"))
        dblTotal = 0
        If Not IsNull(rs("Total").Value) Then dblTotal = CDbl(rs("Total"))
        vsData.AddItem rs("ComID") & vbTab & Format(CDate(rs("ComFecha")), "dd/mm/yyyy") & vbTab & _
            rs("TCoAbreviacion") & " " & rs("ComNumero") & vbTab & rs("EntGuardarComo") & vbTab & _
            Format(dblNeto, psRedondeoMon) & vbTab & Format(dblTotal - dblNeto, psRedondeoMon) & vbTab & _
            Format(dblTotal, psRedondeoMon)
        t(0) = t(0) + dblNeto
        t(2) = t(2) + dblTotal
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & vbTab & "Totales" & vbTab & Format(t(0), psRedondeoMon) & vbTab & _
        Format(t(2) - t(0), psRedondeoMon) & vbTab & Format(t(2), psRedondeoMon)
    Query.SetProgress ""
End Sub

Sub vsData_DblClick()
    AbrirComprobanteDeFila COL_ID
End Sub
