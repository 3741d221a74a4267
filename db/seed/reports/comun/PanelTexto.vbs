' The filter panel of a list a typed text narrows: one row with the text box.
Sub PanelTexto(sTitulo, aAcciones, sEtiqueta)
    Encabezado sTitulo, 1, aAcciones
    Label.AddControl 0, 100, 460, 900, 1
    Label.Caption(0) = sEtiqueta
    Texto.AddControl 0, 1000, 460, 3000, 2
    Query.GridTabIndex = 10
End Sub
