' Egresos por cuenta
' En qué se gastó: los egresos del rango elegido repartidos por cuenta, por tipo de cuenta y por
' unidad de la escala de tiempo. Se abre como torta.
Dim gr, glbCubos, glbCuentas, glbTipos, glbPorCubo, glbDibujo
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
  Query.TipoGrafica = 4
  Query.ColorGrafica = 3
End Function

Function fnc_SetGrafica()
  Dim rs, sql, unidad, k, importe, cuenta, tipo
  unidad = Escala.Escala
  glbCubos = gr.Cubos(unidad, Escala.Fecha1, Escala.Fecha2)
  glbPorCubo = gr.Ceros(glbCubos)
  Set glbCuentas = CreateObject("Scripting.Dictionary")
  Set glbTipos = CreateObject("Scripting.Dictionary")
  sql = "SELECT c.CueNombre AS Cuenta, t.TCuNombre AS Tipo, a.AsiFechaAsiento AS Fecha, " & _
        "SUM(CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE l.ACuImporteMC END) AS Importe " & _
        "FROM cceAsientos a INNER JOIN cceAsientoCuenta l ON l.ACuIDAsiento = a.AsiID " & _
        "INNER JOIN cceCuentas c ON c.CueID = l.ACuCuenta " & _
        "INNER JOIN sisTipoCuenta t ON t.TCuID = c.CueTipo " & _
        "WHERE a.AsiEmpresa = " & psIDEmpresa & " AND a.AsiEstado IN (" & psDocEstadosNormales & ") " & _
        "AND (t.TCuID = 5 OR t.TCuHijaDe = 5) " & _
        "AND a.AsiFechaAsiento >= " & gr.FechaSQL(Escala.Fecha1) & " AND a.AsiFechaAsiento < " & gr.FechaSQL(DateAdd("d", 1, Escala.Fecha2)) & " " & _
        "GROUP BY c.CueNombre, t.TCuNombre, a.AsiFechaAsiento"
  Set rs = rdoCBase.OpenResultset(sql)
  Do While Not rs.EOF
    importe = rs.rdoColumns("Importe").Value
    cuenta = Trim(rs.rdoColumns("Cuenta").Value)
    tipo = Trim(rs.rdoColumns("Tipo").Value)
    glbCuentas(cuenta) = glbCuentas(cuenta) + importe
    glbTipos(tipo) = glbTipos(tipo) + importe
    k = gr.Cubo(glbCubos, unidad, rs.rdoColumns("Fecha").Value)
    If k >= 0 Then glbPorCubo(k) = glbPorCubo(k) + importe
    rs.MoveNext
  Loop
  rs.Close
  If glbCuentas.Count = 0 Then
    glbCuentas.Add "Sin egresos", 0
    glbTipos.Add "Sin egresos", 0
  End If
  fnc_SetGrafica = fnc_AplicarFormato()
End Function

Function fnc_AplicarFormato()
  Dim etiquetas, moneda, acumulado, i, total
  etiquetas = gr.Etiquetas(Escala.Escala, glbCubos)
  acumulado = gr.Ceros(glbCubos)
  total = 0
  For i = 0 To UBound(glbCubos)
    total = total + glbPorCubo(i)
    acumulado(i) = total
  Next
  moneda = "Importe (" & psSimboloMonedaConta & ")"
  glbDibujo = glbDibujo + 1
  fnc_AplicarFormato = gr.Dibujar("ec", glbDibujo, Array( _
    Array("Egresos por cuenta", "Cuenta", moneda, glbCuentas.Keys, Array("Egresos"), Array(glbCuentas.Items)), _
    Array("Egresos por tipo de cuenta", "Tipo", moneda, glbTipos.Keys, Array("Egresos"), Array(glbTipos.Items)), _
    Array("Egresos por período", "Período", moneda, etiquetas, Array("Egresos"), Array(glbPorCubo)), _
    Array("Egresos acumulados", "Período", moneda, etiquetas, Array("Acumulado"), Array(acumulado))))
End Function
