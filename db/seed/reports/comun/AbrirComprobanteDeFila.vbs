' The document whose key the current row holds in a column opens.
Sub AbrirComprobanteDeFila(intColumna)
    Dim sID
    sID = CeldaDeFila(intColumna)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:Comprobantes<prm>Show:=EM" & CLng(psIDEmpresa) & "|ID" & CLng(sID) & "</prm>"
End Sub
