' Comprobantes Frecuentes
' The frequent documents and their document type, with their schedule when they have one. Movements of the company that are active and
' belong to every user or to the current one; a text filters by name. A double click opens
' the movement in the frequent-movements wizard.
Const TIPO_MOVIMIENTO = 2
Dim mstrTexto

Function SqlInforme(sDesde, sHasta)
    SqlInforme = SqlMovimientos(TIPO_MOVIMIENTO, False, mstrTexto)
End Function

Sub fnc_InicializarFiltros()
    PanelTexto "Comprobantes Frecuentes", Array(2, 4, 6), "Nombre"
End Sub

Sub fnc_InicializarControles()
    ColumnasMovimientos True
End Sub

Sub fnc_CargarLista()
    mstrTexto = Texto.Text(0)
    CargarMovimientos SqlInforme("", "")
End Sub

Sub vsData_DblClick()
    AbrirMovimiento TIPO_MOVIMIENTO, 0
End Sub
