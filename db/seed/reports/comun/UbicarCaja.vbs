' Places a search box of the filter panel (tCuenta, tEnte) on a row, one row high, and shows it.
Sub UbicarCaja(objCaja, lngIzquierda, lngArriba, lngAncho, intOrden)
    objCaja.Left = lngIzquierda
    objCaja.Top = lngArriba
    objCaja.Width = lngAncho
    objCaja.Height = 315
    objCaja.Visible = True
    objCaja.TabIndex = intOrden
End Sub
