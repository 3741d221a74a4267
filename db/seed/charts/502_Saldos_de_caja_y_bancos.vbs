' Saldos de caja y bancos
' El saldo de cada cuenta de caja y de bancos al final de cada unidad de la escala de tiempo
' elegida, en la moneda de la contabilidad; las cuentas en otra moneda se pueden dejar fuera.
Dim gr, glbCubos, glbNombres, glbSaldos, glbDibujo
glbDibujo = 0

Sub CargarFunciones()
  Dim cs
  Set cs = CreateObject("scriptrun.clsCodeScript")
  If Not cs.Execute("gr_FuncionesGrafica") Then Err.Raise 5, "gr_FuncionesGrafica", cs.LastError
  ExecuteGlobal cs.prm_OutResult & vbCr & "Set gr = New clsGrafica"
End Sub

Function fnc_InicializarControles()
  CargarFunciones
  Query.Fil_Filas = 2
  Escala.AddControl 450, 150, 900, 1
  AddControl 0, 150, 850, 4200, 8
  Caption(0) = "Incluir las cuentas en moneda extranjera"
  value(0) = 1
  Escala.Escala = 3
  Escala.Periodo = 12
End Function

Function fnc_SetGrafica()
  Dim rs, sql, unidad, cuentas, nombres, i, k, cuenta, importe, fecha, saldos
  unidad = Escala.Escala
  glbCubos = gr.Cubos(unidad, Escala.Fecha1, Escala.Fecha2)
  Set cuentas = CreateObject("Scripting.Dictionary")
  Set nombres = CreateObject("Scripting.Dictionary")
  sql = "SELECT CueID, CueNombre FROM cceCuentas WHERE CueIDEmpresa = " & psIDEmpresa & _
        " AND CueTipo IN (8, 9) AND CueEsCarpeta = 0"
  If Check.value(0) = 0 Then sql = sql & " AND CueMoneda = " & psMonedaContabilidad
  Set rs = rdoCBase.OpenResultset(sql & " ORDER BY CueCodigo")
  Do While Not rs.EOF
    cuentas.Add CStr(rs.rdoColumns("CueID").Value), cuentas.Count
    nombres.Add nombres.Count, Trim(rs.rdoColumns("CueNombre").Value)
    rs.MoveNext
  Loop
  rs.Close
  If cuentas.Count = 0 Then nombres.Add 0, "Sin cuentas de caja ni bancos"
  glbNombres = nombres.Items
  ReDim glbSaldos(UBound(glbNombres))
  For i = 0 To UBound(glbNombres)
    glbSaldos(i) = gr.Ceros(glbCubos)
  Next
  sql = "SELECT l.ACuCuenta AS Cuenta, a.AsiFechaAsiento AS Fecha, " & _
        "SUM(CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE l.ACuImporteMC END) AS Importe " & _
        "FROM cceAsientos a INNER JOIN cceAsientoCuenta l ON l.ACuIDAsiento = a.AsiID " & _
        "INNER JOIN cceCuentas c ON c.CueID = l.ACuCuenta " & _
        "WHERE a.AsiEmpresa = " & psIDEmpresa & " AND a.AsiEstado IN (" & psDocEstadosNormales & ") " & _
        "AND c.CueTipo IN (8, 9) AND a.AsiFechaAsiento < " & gr.FechaSQL(DateAdd("d", 1, Escala.Fecha2)) & " " & _
        "GROUP BY l.ACuCuenta, a.AsiFechaAsiento"
  Set rs = rdoCBase.OpenResultset(sql)
  Do While Not rs.EOF
    cuenta = CStr(rs.rdoColumns("Cuenta").Value)
    If cuentas.Exists(cuenta) Then
      saldos = glbSaldos(cuentas(cuenta))
      fecha = rs.rdoColumns("Fecha").Value
      importe = rs.rdoColumns("Importe").Value
      ' A movement counts in the balance of every unit that ends on or after its date.
      For k = 0 To UBound(glbCubos)
        If fecha < gr.Siguiente(unidad, glbCubos(k)) Then saldos(k) = saldos(k) + importe
      Next
      glbSaldos(cuentas(cuenta)) = saldos
    End If
    rs.MoveNext
  Loop
  rs.Close
  fnc_SetGrafica = fnc_AplicarFormato()
End Function

Function fnc_AplicarFormato()
  Dim etiquetas, total, i, j, serie, ultimo, moneda
  etiquetas = gr.Etiquetas(Escala.Escala, glbCubos)
  total = gr.Ceros(glbCubos)
  ultimo = gr.Ceros(glbNombres)
  For j = 0 To UBound(glbSaldos)
    serie = glbSaldos(j)
    For i = 0 To UBound(glbCubos)
      total(i) = total(i) + serie(i)
    Next
    ultimo(j) = serie(UBound(serie))
  Next
  moneda = "Saldo (" & psSimboloMonedaConta & ")"
  glbDibujo = glbDibujo + 1
  fnc_AplicarFormato = gr.Dibujar("cb", glbDibujo, Array( _
    Array("Saldos de caja y bancos", "Período", moneda, etiquetas, glbNombres, glbSaldos), _
    Array("Disponible total", "Período", moneda, etiquetas, Array("Total"), Array(total)), _
    Array("Saldo al " & Format(Escala.Fecha2, "dd/mm/yyyy"), "Cuenta", moneda, glbNombres, Array("Saldo"), Array(ultimo)), _
    Array(glbNombres(0), "Período", moneda, etiquetas, Array(glbNombres(0)), Array(glbSaldos(0)))))
End Function
