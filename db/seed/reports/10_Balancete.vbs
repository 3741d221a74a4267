' Balancete
' The trial balance of sums and balances: for each account the period's debits and credits and
' its balance at the end of the period (movements before the period included), folders with the
' subtotals of their children, and the totals. Only registered entries count. A double click on
' an account opens its ledger for the same period.
Dim mdtDesde, mdtHasta

Const COL_CUENTA = 0, COL_SALDO = 5

' One row per account with entries up to the end of the period.
Function SqlInforme(sDesde, sHasta)
    SqlInforme = "Select c.CueID, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " And l.ACuDebe Is Not Null Then l.ACuImporteMC Else 0 End) As Debe, " & _
        "Sum(Case When a.AsiFechaAsiento >= " & sDesde & " And l.ACuDebe Is Null Then l.ACuImporteMC Else 0 End) As Haber, " & _
        "Sum(Case When l.ACuDebe Is Null Then -l.ACuImporteMC Else l.ACuImporteMC End) As Saldo " & _
        "From cceAsientos a Inner Join cceAsientoCuenta l On l.ACuIDAsiento = a.AsiID " & _
        "Inner Join cceCuentas c On c.CueID = l.ACuCuenta " & _
        "Where a.AsiEmpresa = " & CLng(psIDEmpresa) & " And c.CueIDEmpresa = " & CLng(psIDEmpresa) & _
        " And a.AsiEstado = 1 And a.AsiFechaAsiento <= " & sHasta & _
        " Group By c.CueID"
End Function

Sub fnc_InicializarFiltros()
    Encabezado "Balancete", 1, Array(2, 4, 6)
    ControlesPeriodo 0, 800, 460, 1
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    PeriodoPorDefecto
    ColumnasGrilla "Id|<Código|<Cuenta|>Debe|>Haber|>Saldo", Array(0, 1000, 0, 1600, 1600, 1600)
    vsData.ColHidden(COL_CUENTA) = True
End Sub

Sub fnc_CargarLista()
    Dim rs, dicDebe, dicHaber, dicSaldo, dicPadre, colOrden, lngID, lngPadre, i, dblDebe, dblHaber
    mdtDesde = odFecha.DateValue(0)
    mdtHasta = odFecha.DateValue(1)
    Query.SetProgress "Generando reporte"
    vsData.Rows = 1
    Set dicDebe = CreateObject("Scripting.Dictionary")
    Set dicHaber = CreateObject("Scripting.Dictionary")
    Set dicSaldo = CreateObject("Scripting.Dictionary")
    Set dicPadre = CreateObject("Scripting.Dictionary")
    Set colOrden = CreateObject("Scripting.Dictionary")
    CargarCuentas colOrden, dicPadre
    For Each lngID In colOrden.Keys
        dicDebe(lngID) = 0: dicHaber(lngID) = 0: dicSaldo(lngID) = 0
    Next
    Set rs = OpenResultset(SqlInforme(qnFFQuery(mdtDesde), qnFFQuery(mdtHasta)))
    Do While Not rs.EOF
        ' Each account's sums go to it and to every folder above it.
        lngID = CLng(rs("CueID"))
        dblDebe = dblDebe + CDbl(rs("Debe"))
        dblHaber = dblHaber + CDbl(rs("Haber"))
        Do While dicPadre.Exists(lngID)
            dicDebe(lngID) = dicDebe(lngID) + CDbl(rs("Debe"))
            dicHaber(lngID) = dicHaber(lngID) + CDbl(rs("Haber"))
            dicSaldo(lngID) = dicSaldo(lngID) + CDbl(rs("Saldo"))
            lngID = dicPadre(lngID)
        Loop
        rs.MoveNext
    Loop
    rs.Close
    For Each lngID In colOrden.Keys
        If dicDebe(lngID) <> 0 Or dicHaber(lngID) <> 0 Or dicSaldo(lngID) <> 0 Then
            vsData.AddItem lngID & vbTab & colOrden(lngID)(0) & vbTab & colOrden(lngID)(1) & vbTab & _
                Importe(dicDebe(lngID)) & vbTab & Importe(dicHaber(lngID)) & vbTab & Format(dicSaldo(lngID), psRedondeoMon)
            If colOrden(lngID)(2) Then vsData.Cell(13, vsData.Rows - 1, 0, vsData.Rows - 1, COL_SALDO) = True
        End If
    Next
    FilaNegrita vbTab & vbTab & "Totales" & vbTab & Importe(dblDebe) & vbTab & Importe(dblHaber)
    Query.SetProgress ""
End Sub

' The account's ledger for the same period.
Sub vsData_DblClick()
    AbrirMayorDeFila COL_CUENTA, mdtDesde, mdtHasta
End Sub
