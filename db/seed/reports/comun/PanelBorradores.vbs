' The filter panel of a list of entry lines: the period and the check box (0) that adds the
' drafts.
Sub PanelBorradores(sTitulo)
    Encabezado sTitulo, 1, Array(2, 3, 4, 6)
    ControlesPeriodo 0, 800, 460, 1
    Check.AddControl 0, 6700, 460, 2200, 6
    Check.Caption(0) = "Incluir borradores"
    Query.GridTabIndex = 10
End Sub
