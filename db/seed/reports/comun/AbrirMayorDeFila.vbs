' The account whose key the current row holds in a column opens in its ledger (report 11) for
' the period.
Sub AbrirMayorDeFila(intColumna, dDesde, dHasta)
    Dim sID
    sID = CeldaDeFila(intColumna)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymcod:43<prm>[prmidqy]:=11;;[prmprm]:=prmCuenta=" & CLng(sID) & _
        "|prmDesde=" & Format(dDesde, "yyyymmdd") & "|prmHasta=" & Format(dHasta, "yyyymmdd") & "</prm>"
End Sub
