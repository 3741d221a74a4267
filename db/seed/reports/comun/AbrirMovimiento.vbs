' The frequent movement of the current row of a list of movements opens in the
' frequent-movements wizard, on its schedule when intAgenda is 1.
Sub AbrirMovimiento(intTipo, intAgenda)
    Dim sID
    sID = CeldaDeFila(0)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymobj:WMFrecuentes<prm>ShowWizard:=MF" & CLng(sID) & "|Ti" & intTipo & "|Ag" & intAgenda & "</prm>"
End Sub
