' Whether the user holds a right (a letter of what Query.Permiso answers) on an object of the
' company; intComparar (vbBinaryCompare, vbTextCompare) says whether the letter's case counts.
Function TieneDerecho(sObjeto, sDerecho, intComparar)
    TieneDerecho = InStr(1, Query.Permiso(sObjeto, CLng(psIDEmpresa)), sDerecho, intComparar) > 0
End Function
