' The filter panel of a statement: one row with the period.
Sub PanelPeriodo(sTitulo)
    Encabezado sTitulo, 1, Array(4, 6)
    ControlesPeriodo 0, 800, 460, 1
    Query.GridTabIndex = 10
End Sub
