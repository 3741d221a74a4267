-- Definitions of the generic lists the system opens: the window's title, counter name, grid
-- statement and columns, fields and access rule per view, and the delete rules of each list.
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (8, 'Ocupaciones', 'genOcupaciones', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 8', 'Nombre|Descripción', '2500|3000', '1|1', 'Contactos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (9, 'Giros', 'genRamos', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto From genCodigoTexto Where CTeIDTipoVista = 9', 'Giro', '5000', '1', 'Contactos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (10, 'Categorías de Contactos', 'genClasificacionesEntes', 7500, NULL, NULL, 'Select g.CTeCodigo, g.CTeTextoCorto, CICNombre, d.CTeTextoCorto, TReNombre, g.CTeSiNo1 From genCodigoTexto g Left Outer Join CatImpClientes On CICCodigo = g.CTeValor1 Left Outer Join genCodigoTexto d On d.CTeIDTipoVista = 84 And d.CTeCodigo = g.CTeValor2 Left Outer Join sisTipoReferencia On TReID = g.CTeValor3 Where g.CTeIDTipoVista = 10 And g.CTeCodigo In ([prm99])', 'Categoría|Cat. impuestos|Cat. descuento|Tipo|Visible', '2500|1800|1800|1500|700', '1|1|1|1|4', 'Contactos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (14, 'Proyectos', 'cceProyectos', 6000, NULL, NULL, 'Select CTeCodigo, CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 14', 'Código|Proyecto|Abreviación', '800|3000|1500', '7|1|1', 'Empresa|M|1');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (15, 'Centros de Costo', 'cceDepartamentos', 6000, NULL, NULL, 'Select CTeCodigo, CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 15', 'Código|Centro de costo|Abreviación', '800|3000|1500', '7|1|1', 'Empresa|M|1');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (16, 'Impuestos', 'cceImpuestos', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor2 From genCodigoTexto Where CTeIDTipoVista = 16', 'Impuesto|Descripción|Posición', '2000|2800|900', '1|1|7', 'Impuestos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (17, 'Tasas de Impuestos', 'cceTasasImpuestos', 7000, NULL, NULL, 'Select TImCodigo, TImNombre, ImpNombre, TImTasa From cceTasasImpuestos Left Outer Join cceImpuestos On ImpCodigo = TImIDImpuesto', 'Tasa|Impuesto|Porcentaje', '2500|2500|1200', '1|1|7', 'Impuestos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (21, 'Tipos de Ratios', 'genTiposRatio', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 21', 'Tipo de ratio|Descripción', '2500|3000', '1|1', 'Empresa|M|1');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (70, 'Estados de Stock', 'EstadosStock', 6500, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, Case CTeValor1 When 1 Then ''Disponible'' When 2 Then ''Reservado'' When 9 Then ''Otro'' Else '''' End From genCodigoTexto Where CTeIDTipoVista = 70', 'Estado|Tipo', '3000|2000', '1|1', 'Articulos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (71, 'Marcas', 'Marcas', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 71', 'Marca|Descripción', '2500|3000', '1|1', 'Articulos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (72, 'Unidades de Medida', 'UnidadesMedidas', 6500, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1 From genCodigoTexto Where CTeIDTipoVista = 72', 'Unidad|Abreviación|Decimales', '2500|1500|1000', '1|1|7', 'Articulos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (77, 'Sucursales', 'Sucursales', 6500, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo, Case CTeValor2 When 1 Then ''Casa central'' When 2 Then ''Sucursal'' When 3 Then ''Depósito'' Else '''' End From genCodigoTexto Where CTeIDTipoVista = 77 And CTeValor1 = [prmIdEmpresa]', 'Sucursal|Ampliación|Tipo', '2500|2500|1300', '1|1|1', 'Empresa|M|1');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (78, 'Categorías de Impuestos de Contactos', 'CatImpClientes', 6500, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 78', 'Categoría|Abreviación', '3500|1500', '1|1', 'Impuestos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (79, 'Categorías de Impuestos de Tipos de Artículos', 'CatImpTipoArticulo', 6500, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 79', 'Categoría|Abreviación', '3500|1500', '1|1', 'Impuestos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (84, 'Categorías de Descuento', 'genCatDescuento', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo From genCodigoTexto Where CTeIDTipoVista = 84', 'Categoría|Descripción', '2500|3000', '1|1', 'Contactos|M|0');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (86, 'Puestos de Trabajo', 'Terminales', 6500, 'Select TerID From Terminales Where TerNombre = ''[TextoCorto]'' And TerID <> [Codigo]', NULL, 'Select TerID, TerNombre, SucNombre From Terminales Inner Join Sucursales On SucID = TerSucursal Where SucEmpresa = [prmIdEmpresa2]', 'Puesto de trabajo|Sucursal', '3000|2500', '1|1', 'Empresa|M|1');
INSERT INTO ABMGenerico (ABMIDFormVista, ABMTitulo, ABMNombreVista, ABMAnchoForm, ABMSQLValidarDuplicados, ABMIDAyuda, ABMConsulta, ABMColumnasNombre, ABMColumnasAncho, ABMColumnasAlineacion, ABMValidarAcceso)
VALUES (108, 'Libros Contables', 'genLibros', 6000, NULL, NULL, 'Select CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeSiNo1 From genCodigoTexto Where CTeIDTipoVista = 108', 'Libro|Descripción|Sistema', '2500|2500|800', '1|1|4', 'Empresa|M|0');
GO
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (8, 'TextoCorto', 'Nombre:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (8, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (9, 'TextoCorto', 'Giro:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'TextoCorto', 'Categoría:', 60, 1, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'Valor1', 'Cat. impuestos:', NULL, NULL, NULL, '78', 2, 'Select CICCodigo, CICNombre From CatImpClientes Order By CICNombre');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'Valor2', 'Cat. descuento:', NULL, NULL, NULL, '84', 2, 'Select CTeCodigo, CTeTextoCorto From genCodigoTexto Where CTeIDTipoVista = 84 Order By CTeTextoCorto');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'Valor3', 'Tipo:', NULL, NULL, NULL, NULL, 2, '1,Clientes;2,Proveedores;3,Bancos');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (10, 'ValorSiNo', 'Visible en mi lista', NULL, NULL, NULL, NULL, NULL, '1');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (14, 'TextoCorto', 'Proyecto:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (14, 'TextoLargo', 'Abreviación:', 10, NULL, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (15, 'TextoCorto', 'Centro de costo:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (15, 'TextoLargo', 'Abreviación:', 10, NULL, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (16, 'TextoCorto', 'Impuesto:', 30, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (16, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (17, 'TextoCorto', 'Tasa:', 30, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (17, 'Valor1', 'Impuesto:', NULL, 1, NULL, '16', 2, 'Select ImpCodigo, ImpNombre From cceImpuestos Order By ImpNombre');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (17, 'Valor2', 'Porcentaje:', 8, 1, NULL, NULL, 1, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (21, 'TextoCorto', 'Tipo de ratio:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (21, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (70, 'TextoCorto', 'Estado:', 40, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (70, 'Valor1', 'Tipo:', NULL, 1, NULL, NULL, 2, '1,Disponible;2,Reservado;9,Otro');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (71, 'TextoCorto', 'Marca:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (71, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (72, 'TextoCorto', 'Unidad:', 40, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (72, 'TextoLargo', 'Abreviación:', 10, NULL, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (72, 'Valor1', 'Decimales:', 1, NULL, NULL, NULL, 1, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (77, 'TextoCorto', 'Sucursal:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (77, 'TextoLargo', 'Ampliación:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (77, 'Valor2', 'Tipo:', NULL, 1, NULL, NULL, 2, '1,Casa central;2,Sucursal;3,Depósito');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (78, 'TextoCorto', 'Categoría:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (78, 'TextoLargo', 'Abreviación:', 20, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (79, 'TextoCorto', 'Categoría:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (79, 'TextoLargo', 'Abreviación:', 20, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (84, 'TextoCorto', 'Categoría:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (84, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (86, 'TextoCorto', 'Puesto de trabajo:', 60, 1, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (86, 'TextoLargo', 'Ampliación:', 100, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (86, 'Valor1', 'Sucursal:', NULL, 1, NULL, '77', 2, 'Select SucID, SucNombre From Sucursales Where SucEmpresa = [prmIdEmpresa] Order By SucNombre');
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (108, 'TextoCorto', 'Libro:', 60, 1, 1, NULL, NULL, NULL);
INSERT INTO ABMGenericoControles (ACoIDFormVista, ACoKeyControl, ACoCaption, ACoLen, ACoObligatorio, ACoDuplicado, ACoAccionF2, ACoTipo, ACoDatosCombo) VALUES (108, 'TextoLargo', 'Descripción:', 100, NULL, NULL, NULL, NULL, NULL);
GO
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('Sucursales', 1, 'Select TerID From Terminales Where TerSucursal = [prmID]', 'La sucursal tiene puestos de trabajo asignados: no se puede eliminar.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('genLibros', 1, 'Select LibCodigo From genLibros Where LibCodigo = [prmID] And LibDelSistema = 1', 'Los libros del sistema no se pueden eliminar.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('genLibros', 2, 'Select AsiID From cceAsientos Where AsiTipo = [prmID]', 'El libro tiene asientos registrados: no se puede eliminar.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('UnidadesMedidas', 1, 'Select ArtID From Articulo Where ArtUnidadMedida = [prmID]', 'Hay artículos que usan esta unidad de medida: no se puede eliminar.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('Marcas', 1, 'Select ArtID From Articulo Where ArtMarca = [prmID]', 'Hay artículos de esta marca. ¿Desea eliminarla y dejar esos artículos sin marca?', 'Update Articulo Set ArtMarca = Null Where ArtMarca = [prmID]');
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('cceImpuestos', 1, 'Select TImCodigo From cceTasasImpuestos Where TImIDImpuesto = [prmID]', 'El impuesto tiene tasas ingresadas: elimine primero sus tasas.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('cceProyectos', 1, 'Select ACuIDAsiento From cceAsientoCuenta Where ACuProyecto = [prmID]', 'El proyecto figura en líneas de asientos: no se puede eliminar.', NULL);
INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, ForMensaje, ForSQLUpdate) VALUES ('cceDepartamentos', 1, 'Select ACuIDAsiento From cceAsientoCuenta Where ACuDepartamento = [prmID]', 'El centro de costo figura en líneas de asientos: no se puede eliminar.', NULL);
GO
-- The business lines and the books every installation has.
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (9, 1, 'Comercio');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (9, 2, 'Servicios');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (9, 3, 'Industria');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (9, 4, 'Agropecuario');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 1, 'Diario', 0);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 2, 'Apertura', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 3, 'Cierre', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 4, 'Primera apertura', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 5, 'Resumen', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 6, 'Diferencia de cambio', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 7, 'Ventas', 0);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeSiNo1) VALUES (108, 8, 'Compras', 0);
GO
-- The counters of the lists (Sucursales, Terminales and cceProyectos have theirs already).
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genOcupaciones', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genRamos', 4, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genClasificacionesEntes', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceDepartamentos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceImpuestos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('cceTasasImpuestos', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genTiposRatio', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('EstadosStock', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('Marcas', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('UnidadesMedidas', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('CatImpClientes', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('CatImpTipoArticulo', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genCatDescuento', 0, 1);
INSERT INTO genAutonumerico (AutTabla, AutContador, AutPartida) VALUES ('genLibros', 8, 1);
GO
