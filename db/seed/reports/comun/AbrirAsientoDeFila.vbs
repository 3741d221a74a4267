' The entry whose key the current row holds in a column opens in the journal-entry document.
Sub AbrirAsientoDeFila(intColumna)
    Dim sID
    sID = CeldaDeFila(intColumna)
    If Len(sID) = 0 Then Exit Sub
    Query.NavigateTo "vymcod:Frame_Comodin<prm>[nombrevbd]:=vymingasiento;;[pshacerasi]:=no;;" & _
        "[prmprm]:=prmidasi=" & CLng(sID) & "</prm>"
End Sub
