' Ventas por mes
' Las ventas (ingresos operativos) y su costo por unidad de la escala de tiempo elegida.
Dim gr, glbCubos, glbVentas, glbCosto, glbDibujo
glbDibujo = 0

Sub CargarFunciones()
  Dim cs
  Set cs = CreateObject("scriptrun.clsCodeScript")
  If Not cs.Execute("gr_FuncionesGrafica") Then Err.Raise 5, "gr_FuncionesGrafica", cs.LastError
  ExecuteGlobal cs.prm_OutResult & vbCr & "Set gr = New clsGrafica"
End Sub

Function fnc_InicializarControles()
  CargarFunciones
  Query.Fil_Filas = 1
  Escala.AddControl 450, 150, 900, 1
  Escala.Escala = 3
  Escala.Periodo = 12
  Query.TipoGrafica = 2
  Query.ColorGrafica = 2
End Function

Function fnc_SetGrafica()
  Dim rs, sql, unidad, k
  unidad = Escala.Escala
  glbCubos = gr.Cubos(unidad, Escala.Fecha1, Escala.Fecha2)
  glbVentas = gr.Ceros(glbCubos)
  glbCosto = gr.Ceros(glbCubos)
  sql = "SELECT a.AsiFechaAsiento AS Fecha, " & _
        "SUM(CASE WHEN c.CueTipo = 29 THEN (CASE WHEN l.ACuDebe IS NULL THEN l.ACuImporteMC ELSE -l.ACuImporteMC END) ELSE 0 END) AS Ventas, " & _
        "SUM(CASE WHEN c.CueTipo = 33 THEN (CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE l.ACuImporteMC END) ELSE 0 END) AS Costo " & _
        "FROM cceAsientos a INNER JOIN cceAsientoCuenta l ON l.ACuIDAsiento = a.AsiID " & _
        "INNER JOIN cceCuentas c ON c.CueID = l.ACuCuenta " & _
        "WHERE a.AsiEmpresa = " & psIDEmpresa & " AND a.AsiEstado IN (" & psDocEstadosNormales & ") " & _
        "AND c.CueTipo IN (29, 33) " & _
        "AND a.AsiFechaAsiento >= " & gr.FechaSQL(Escala.Fecha1) & " AND a.AsiFechaAsiento < " & gr.FechaSQL(DateAdd("d", 1, Escala.Fecha2)) & " " & _
        "GROUP BY a.AsiFechaAsiento"
  Set rs = rdoCBase.OpenResultset(sql)
  Do While Not rs.EOF
    k = gr.Cubo(glbCubos, unidad, rs.rdoColumns("Fecha").Value)
    If k >= 0 Then
      glbVentas(k) = glbVentas(k) + rs.rdoColumns("Ventas").Value
      glbCosto(k) = glbCosto(k) + rs.rdoColumns("Costo").Value
    End If
    rs.MoveNext
  Loop
  rs.Close
  fnc_SetGrafica = fnc_AplicarFormato()
End Function

Function fnc_AplicarFormato()
  Dim etiquetas, acumulado, margen, i, total, moneda
  etiquetas = gr.Etiquetas(Escala.Escala, glbCubos)
  acumulado = gr.Ceros(glbCubos)
  margen = gr.Ceros(glbCubos)
  total = 0
  For i = 0 To UBound(glbCubos)
    total = total + glbVentas(i)
    acumulado(i) = total
    margen(i) = glbVentas(i) - glbCosto(i)
  Next
  moneda = "Importe (" & psSimboloMonedaConta & ")"
  glbDibujo = glbDibujo + 1
  fnc_AplicarFormato = gr.Dibujar("vm", glbDibujo, Array( _
    Array("Ventas por mes", "Período", moneda, etiquetas, Array("Ventas"), Array(glbVentas)), _
    Array("Ventas acumuladas", "Período", moneda, etiquetas, Array("Acumulado"), Array(acumulado)), _
    Array("Ventas y costo de ventas", "Período", moneda, etiquetas, Array("Ventas", "Costo"), Array(glbVentas, glbCosto)), _
    Array("Margen bruto", "Período", moneda, etiquetas, Array("Margen"), Array(margen))))
End Function
