' Comprobantes Frecuentes
' The frequent documents and their document type, with their schedule when they have one. Movements of the company that are active and
' belong to every user or to the current one; a text filters by name. A double click opens
' the movement in the frequent-movements wizard.
Const COL_ID = 0, COL_NOMBRE = 1, COL_DETALLE = 2, COL_PROXIMA = 3, COL_ACTIVA = 4
Const TIPO_MOVIMIENTO = 2
Dim mstrTexto

Function SqlInforme(sDesde, sHasta)
    Dim sSql
    sSql = "Select m.MFrID, m.MFrNombre, t.TCoNombre, g.AMFFechaDesde, g.AMFActiva " & _
        "From genMovimientosFrecuentes m " & _
        "Left Join genAgendaMovFrecuentes g On g.AMFIDMovimiento = m.MFrID " & _
        "Left Join cceTipoComprobante t On t.TCoCodigo = m.MFRModalidad And m.MFRTipo = 2 " & _
        "Where m.MFrEmpresa = " & CLng(psIDEmpresa) & " And m.MFRTipo = " & TIPO_MOVIMIENTO & _
        " And m.MFrEstado = 0 And (m.MFrUsuario Is Null Or m.MFrUsuario = " & CLng(psIDUsuario) & ")"
    If Len(Trim(mstrTexto)) > 0 Then sSql = sSql & " And m.MFrNombre Like " & SqlTexto("%" & Trim(mstrTexto) & "%")
    SqlInforme = sSql & " Order By g.AMFFechaDesde, m.MFrNombre"
End Function

Sub fnc_InicializarFiltros()
    Query.Tit_Caption = "Comprobantes Frecuentes"
    Query.Fil_Filas = 1
    Query.Fil_AddFilterPrint = True
    Query.AddAccion(2) = 1
    Query.AddAccion(4) = 1
    Query.AddAccion(6) = 1
    Label.AddControl 0, 100, 100, 900, 1
    Label.Caption(0) = "Nombre"
    Texto.AddControl 0, 1000, 100, 3000, 2
    Query.GridTabIndex = 10
End Sub

Sub fnc_InicializarControles()
    vsData.Cols = 5
    vsData.FixedCols = 0
    vsData.FormatString = "Id|<Nombre|<Tipo de comprobante|<Próxima fecha|^Activa"
    vsData.ColHidden(COL_ID) = True
    vsData.ColHidden(COL_DETALLE) = False
    vsData.ColWidth(COL_NOMBRE) = 4000
    vsData.ColWidth(COL_DETALLE) = 2500
    vsData.ColWidth(COL_PROXIMA) = 1400
    vsData.ColWidth(COL_ACTIVA) = 800
End Sub

Sub fnc_CargarLista()
    Dim rs, sProxima, sActiva
    mstrTexto = Texto.Text(0)
    vsData.Rows = 1
    Set rs = OpenResultset(SqlInforme("", ""))
    Do While Not rs.EOF
        sProxima = ""
        If Not IsNull(rs("AMFFechaDesde").Value) Then sProxima = Format(CDate(rs("AMFFechaDesde")), "dd/mm/yyyy")
        sActiva = ""
        If Not IsNull(rs("AMFActiva").Value) Then
            If CBool(rs("AMFActiva")) Then sActiva = "Sí" Else sActiva = "No"
        End If
        vsData.AddItem rs("MFrID") & vbTab & rs("MFrNombre") & vbTab & rs("TCoNombre") & vbTab & sProxima & vbTab & sActiva
        rs.MoveNext
    Loop
    rs.Close
End Sub

Sub vsData_DblClick()
    Dim lngFila, sID
    lngFila = vsData.Row
    If lngFila < 1 Then Exit Sub
    sID = vsData.Cell(0, lngFila, COL_ID)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:WMFrecuentes<prm>ShowWizard:=MF" & CLng(sID) & "|Ti" & TIPO_MOVIMIENTO & "|Ag0</prm>"
End Sub
