' The filter panel of a list of documents: the period, then a row with the document type (combo
' 0), the contact and the caption of a third filter (label 4), whose box the report places at
' 8300 with tab index 11.
Sub PanelComprobantes(sTitulo, sTercero)
    Encabezado sTitulo, 2, Array(2, 3, 4, 6)
    ControlesPeriodo 0, 800, 460, 1
    Label.AddControl 2, 100, 835, 700, 6
    Label.Caption(2) = "Tipo"
    Combo.AddControl 0, 800, 835, 2700, 7
    Label.AddControl 3, 3650, 835, 800, 8
    Label.Caption(3) = "Contacto"
    UbicarCaja tEnte, 4500, 835, 2800, 9
    Label.AddControl 4, 7450, 835, 800, 10
    Label.Caption(4) = sTercero
    Query.GridTabIndex = 20
End Sub
