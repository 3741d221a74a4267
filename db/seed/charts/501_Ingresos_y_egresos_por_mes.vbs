' Ingresos y egresos por mes
' Lo ganado en las cuentas de ingresos y lo gastado en las de egresos, por unidad de la escala de
' tiempo elegida (por mes al abrir).
Dim gr, glbCubos, glbIngresos, glbEgresos, glbDibujo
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
End Function

Function fnc_SetGrafica()
  Dim rs, sql, unidad, k
  unidad = Escala.Escala
  glbCubos = gr.Cubos(unidad, Escala.Fecha1, Escala.Fecha2)
  glbIngresos = gr.Ceros(glbCubos)
  glbEgresos = gr.Ceros(glbCubos)
  sql = "SELECT a.AsiFechaAsiento AS Fecha, " & _
        "SUM(CASE WHEN t.TCuID = 4 OR t.TCuHijaDe = 4 THEN (CASE WHEN l.ACuDebe IS NULL THEN l.ACuImporteMC ELSE -l.ACuImporteMC END) ELSE 0 END) AS Ingresos, " & _
        "SUM(CASE WHEN t.TCuID = 5 OR t.TCuHijaDe = 5 THEN (CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE l.ACuImporteMC END) ELSE 0 END) AS Egresos " & _
        "FROM cceAsientos a INNER JOIN cceAsientoCuenta l ON l.ACuIDAsiento = a.AsiID " & _
        "INNER JOIN cceCuentas c ON c.CueID = l.ACuCuenta " & _
        "INNER JOIN sisTipoCuenta t ON t.TCuID = c.CueTipo " & _
        "WHERE a.AsiEmpresa = " & psIDEmpresa & " AND a.AsiEstado IN (" & psDocEstadosNormales & ") " & _
        "AND a.AsiFechaAsiento >= " & gr.FechaSQL(Escala.Fecha1) & " AND a.AsiFechaAsiento < " & gr.FechaSQL(DateAdd("d", 1, Escala.Fecha2)) & " " & _
        "GROUP BY a.AsiFechaAsiento"
  Set rs = rdoCBase.OpenResultset(sql)
  Do While Not rs.EOF
    k = gr.Cubo(glbCubos, unidad, rs.rdoColumns("Fecha").Value)
    If k >= 0 Then
      glbIngresos(k) = glbIngresos(k) + rs.rdoColumns("Ingresos").Value
      glbEgresos(k) = glbEgresos(k) + rs.rdoColumns("Egresos").Value
    End If
    rs.MoveNext
  Loop
  rs.Close
  fnc_SetGrafica = fnc_AplicarFormato()
End Function

Function fnc_AplicarFormato()
  Dim etiquetas, resultado, acumulado, i, total, moneda
  etiquetas = gr.Etiquetas(Escala.Escala, glbCubos)
  resultado = gr.Ceros(glbCubos)
  acumulado = gr.Ceros(glbCubos)
  total = 0
  For i = 0 To UBound(glbCubos)
    resultado(i) = glbIngresos(i) - glbEgresos(i)
    total = total + resultado(i)
    acumulado(i) = total
  Next
  moneda = "Importe (" & psSimboloMonedaConta & ")"
  glbDibujo = glbDibujo + 1
  fnc_AplicarFormato = gr.Dibujar("ie", glbDibujo, Array( _
    Array("Ingresos y egresos", "Período", moneda, etiquetas, Array("Ingresos", "Egresos"), Array(glbIngresos, glbEgresos)), _
    Array("Resultado", "Período", moneda, etiquetas, Array("Resultado"), Array(resultado)), _
    Array("Resultado acumulado", "Período", moneda, etiquetas, Array("Acumulado"), Array(acumulado)), _
    Array("Egresos", "Período", moneda, etiquetas, Array("Egresos"), Array(glbEgresos))))
End Function
