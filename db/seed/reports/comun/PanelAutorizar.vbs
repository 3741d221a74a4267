' The filter panel of an authorising report: the period, and on the document's button strip the
' button that runs the report's Autorizar.
Sub PanelAutorizar(sTitulo)
    Query.Tit_Caption = sTitulo
    Query.Fil_Filas = 1
    Query.AddAccion(2) = 1
    Query.AddAccion(4) = 1
    ControlesPeriodo 0, 800, 460, 1
    Boton.AddControl 0, 60, 60, 1500, 6
    Boton.Caption(0) = "Autorizar"
    Boton.Accion(0) = "ACCION:vymqfs:Autorizar"
    Query.GridTabIndex = 10
End Sub
