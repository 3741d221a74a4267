' The period on one row of the filter panel: labels intEtiqueta and intEtiqueta + 1, date boxes
' 0 and 1 from lngIzquierda on, and the period box after them, in tab order from intOrden on.
Sub ControlesPeriodo(intEtiqueta, lngIzquierda, lngArriba, intOrden)
    Label.AddControl intEtiqueta, 100, lngArriba, 700, intOrden
    Label.Caption(intEtiqueta) = "Desde"
    odFecha.AddControl 0, lngIzquierda, lngArriba, 1300, intOrden + 1
    Label.AddControl intEtiqueta + 1, lngIzquierda + 1450, lngArriba, 600, intOrden + 2
    Label.Caption(intEtiqueta + 1) = "Hasta"
    odFecha.AddControl 1, lngIzquierda + 2100, lngArriba, 1300, intOrden + 3
    cfPeriodo.Left = lngIzquierda + 3550
    cfPeriodo.Top = lngArriba
    cfPeriodo.Width = 2200
    cfPeriodo.Visible = True
    cfPeriodo.TabIndex = intOrden + 4
End Sub
