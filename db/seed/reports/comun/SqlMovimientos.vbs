' The company's active frequent movements of a kind (1 entries, 2 documents, 3 notices, 5 task
' lists) that belong to every user or to the current one: only the scheduled ones when asked,
' and those whose name holds the typed text when there is one; the next date first.
Function SqlMovimientos(intTipo, blnAgendados, sTexto)
    Dim sSql
    sSql = "Select m.MFrID, m.MFrNombre, t.TCoNombre, g.AMFFechaDesde, g.AMFActiva " & _
        "From genMovimientosFrecuentes m " & _
        "Left Join genAgendaMovFrecuentes g On g.AMFIDMovimiento = m.MFrID " & _
        "Left Join cceTipoComprobante t On t.TCoCodigo = m.MFRModalidad And m.MFRTipo = 2 " & _
        "Where m.MFrEmpresa = " & CLng(psIDEmpresa) & " And m.MFRTipo = " & CLng(intTipo) & _
        " And m.MFrEstado = 0 And (m.MFrUsuario Is Null Or m.MFrUsuario = " & CLng(psIDUsuario) & ")"
    If blnAgendados Then sSql = sSql & " And g.AMFActiva = 1 And g.AMFFechaDesde Is Not Null"
    If Len(Trim(sTexto)) > 0 Then sSql = sSql & " And m.MFrNombre Like " & SqlTexto("%" & Trim(sTexto) & "%")
    SqlMovimientos = sSql & " Order By g.AMFFechaDesde, m.MFrNombre"
End Function
