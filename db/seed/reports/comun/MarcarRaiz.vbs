' Places the account and every folder above it in a statement section (the root type).
Sub MarcarRaiz(dicRaiz, dicPadre, ByVal lngID, intRaiz)
    Do While dicPadre.Exists(lngID)
        dicRaiz(lngID) = intRaiz
        lngID = dicPadre(lngID)
    Loop
End Sub
