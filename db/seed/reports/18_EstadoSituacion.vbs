' Estado de Situación
' The balance sheet at the end of the period: assets, liabilities and equity by account, folders
' with the subtotals of their children, and the period's result carried in equity so that
' assets equal liabilities, equity and result. An account is placed by its type's root and its
' balance's sign; only registered entries count.

Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, Case When t.TCuHijaDe Is Null Then t.TCuID Else t.TCuHijaDe End As Raiz, Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Inner Join sisTipoCuenta t On t.TCuID = c.CueTipo " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And a.AsiEstado = 1" & _
        " And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID, t.TCuHijaDe, t.TCuID"
End Function

Sub PeriodoPorDefecto()
    Dim rs, dCierre
    Set rs = OpenResultset("Select EmpFCierreEjercicio From cceEmpresas Where EmpID = " & CLng(psIDEmpresa))
    If Not rs.EOF Then
        If Not IsNull(rs(0).Value) Then dCierre = CDate(rs(0))
    End If
    rs.Close
    If IsEmpty(dCierre) Then dCierre = DateSerial(Year(Date), 12, 31)
    odFecha.DateValue(0) = DateAdd("yyyy", -1, dCierre) + 1
    odFecha.DateValue(1) = dCierre
End Sub

Sub PanelPeriodo(sTitulo)
    Query.Tit_Caption = sTitulo
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 700, 1
    Label.Caption(0) = "Desde"
    odFecha.AddControl 0, 800, 100, 1300, 2
    Label.AddControl 1, 2250, 100, 600, 3
    Label.Caption(1) = "Hasta"
    odFecha.AddControl 1, 2900, 100, 1300, 4
    cfPeriodo.Visible = True
    cfPeriodo.TabIndex = 5
    Query.GridTabIndex = 10
End Sub

Function Importe(v)
    If CDbl(v) = 0 Then
        Importe = ""
    Else
        Importe = Format(v, psRedondeoMon)
    End If
End Function

Sub FilaNegrita(sTexto)
    vsData.AddItem sTexto
    vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, vsData.Cols - 1) = True
End Sub

' Account id to code, name, folder flag and parent, in code order.
Function CargarCuentas(dicCuentas, dicPadre)
    Dim rs, lngID
    Set rs = OpenResultset("Select CueID, CueCodigo, CueNombre, CueHijaDe, CueEsCarpeta From cceCuentas " & _
        "Where CueIDEmpresa = " & CLng(psIDEmpresa) & " Order By CueCodigo")
    Do While Not rs.EOF
        lngID = CLng(rs("CueID"))
        dicCuentas.Add lngID, Array(rs("CueCodigo").Value, rs("CueNombre").Value, CBool(rs("CueEsCarpeta")))
        If IsNull(rs("CueHijaDe").Value) Then dicPadre(lngID) = 0 Else dicPadre(lngID) = CLng(rs("CueHijaDe"))
        rs.MoveNext
    Loop
    rs.Close
End Function

' Adds an amount to the account and to every folder above it.
Sub Acumular(dicImporte, dicPadre, ByVal lngID, dblImporte)
    Do While dicPadre.Exists(lngID)
        If dicImporte.Exists(lngID) Then
            dicImporte(lngID) = dicImporte(lngID) + dblImporte
        Else
            dicImporte(lngID) = dblImporte
        End If
        lngID = dicPadre(lngID)
    Loop
End Sub

' The rows of one statement section: every account and folder with an amount, in code order,
' folders in bold.
Sub MostrarSeccion(dicCuentas, dicImporte, dicRaiz, intRaiz)
    Dim lngID
    For Each lngID In dicCuentas.Keys
        If dicImporte.Exists(lngID) And dicRaiz.Exists(lngID) Then
            If dicRaiz(lngID) = intRaiz And Round(dicImporte(lngID), 2) <> 0 Then
                vsData.AddItem lngID & vbTab & dicCuentas(lngID)(0) & vbTab & dicCuentas(lngID)(1) & vbTab & _
                    Format(dicImporte(lngID), psRedondeoMon)
                If dicCuentas(lngID)(2) Then vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, 3) = True
            End If
        End If
    Next
End Sub

Sub fnc_InicializarFiltros()
    PanelPeriodo "Estado de Situación"
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    vsData.Cols = 4
    vsData.FixedCols = 0
    vsData.FormatString = "Id|<Código|<Cuenta|>Importe"
    vsData.ColHidden(0) = True
    vsData.ColWidth(1) = 1000
    vsData.ColWidth(2) = 4200
    vsData.ColWidth(3) = 1800
End Sub

Sub fnc_CargarLista()
    Dim rs, dicCuentas, dicPadre, dicImporte, dicRaiz, lngID, intRaiz, dblImporte, dblTotal(5)
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set dicCuentas = CreateObject("Scripting.Dictionary")
    Set dicPadre = CreateObject("Scripting.Dictionary")
    Set dicImporte = CreateObject("Scripting.Dictionary")
    Set dicRaiz = CreateObject("Scripting.Dictionary")
    CargarCuentas dicCuentas, dicPadre
    Set rs = OpenResultset(SqlInforme(qnFFQuery(odFecha.DateValue(0)), qnFFQuery(odFecha.DateValue(1))))
    Do While Not rs.EOF
        lngID = CLng(rs("CueID"))
        intRaiz = CInt(rs("Raiz"))
        ' Assets show their debit balance, the other roots their credit balance (negative for
        ' expenses), so that income and expenses add up to the result.
        dblImporte = CDbl(rs("Saldo"))
        If intRaiz <> 1 Then dblImporte = -dblImporte
        dblTotal(intRaiz) = dblTotal(intRaiz) + dblImporte
        If intRaiz <= 3 Then
            Acumular dicImporte, dicPadre, lngID, dblImporte
            Do While dicPadre.Exists(lngID)
                dicRaiz(lngID) = intRaiz
                lngID = dicPadre(lngID)
            Loop
        End If
        rs.MoveNext
    Loop
    rs.Close
    FilaNegrita vbTab & vbTab & "ACTIVO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 1
    FilaNegrita vbTab & vbTab & "Total del Activo" & vbTab & Format(dblTotal(1), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "PASIVO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 2
    FilaNegrita vbTab & vbTab & "Total del Pasivo" & vbTab & Format(dblTotal(2), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "PATRIMONIO"
    MostrarSeccion dicCuentas, dicImporte, dicRaiz, 3
    ' The result of income less expenses, not yet closed into equity.
    vsData.AddItem vbTab & vbTab & "Resultado del ejercicio" & vbTab & Format(dblTotal(4) + dblTotal(5), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "Total del Patrimonio" & vbTab & Format(dblTotal(3) + dblTotal(4) + dblTotal(5), psRedondeoMon)
    FilaNegrita vbTab & vbTab & "Total del Pasivo y Patrimonio" & vbTab & _
        Format(dblTotal(2) + dblTotal(3) + dblTotal(4) + dblTotal(5), psRedondeoMon)
    Query.SetProgress ""
End Sub
