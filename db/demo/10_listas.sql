-- The demo company's coded lists: branches and the workstation, units, brands, taxes and rates,
-- stock states, tax and discount categories, occupations, ratio types, projects, cost centres
-- and contact categories.
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2) VALUES (77, 1, 'Casa central', NULL, 1, 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2) VALUES (77, 2, 'Sucursal Norte', 'Av. Italia 2020', 1, 2);
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'Sucursales';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1) VALUES (86, 1, 'localhost', 1);
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'Terminales';
GO
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1) VALUES (72, 1, 'Unidad', 'u', 0);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1) VALUES (72, 2, 'Kilogramo', 'kg', 3);
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'UnidadesMedidas';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (71, 1, 'Genérica');
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'Marcas';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1) VALUES (70, 1, 'Disponible', 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1) VALUES (70, 2, 'Reservado', 2);
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'EstadosStock';
GO
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor2) VALUES (16, 1, 'IVA', 'Impuesto al valor agregado', 1);
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'cceImpuestos';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1, CTeValor2) VALUES (17, 1, 'IVA básico', 1, 22);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1, CTeValor2) VALUES (17, 2, 'IVA mínimo', 1, 10);
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'cceTasasImpuestos';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (78, 1, 'Responsable inscripto', 'RI');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (78, 2, 'Consumidor final', 'CF');
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'CatImpClientes';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (79, 1, 'Artículo gravado al 22%', 'Gravado 22%');
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'CatImpTipoArticulo';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (84, 1, 'Mayoristas');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (8, 1, 'Contador');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto) VALUES (8, 2, 'Vendedor');
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'genOcupaciones';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (21, 1, 'Liquidez', 'Activo corriente sobre pasivo corriente');
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'genTiposRatio';
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'genCatDescuento';
GO
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (14, 1, 'Obra Norte', 'OBN');
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'cceProyectos';
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (15, 1, 'Administración', 'ADM');
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo) VALUES (15, 2, 'Ventas', 'VTA');
UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'cceDepartamentos';
GO
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1, CTeValor3, CTeSiNo1) VALUES (10, 1, 'Clientes', 1, 1, 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1, CTeValor3, CTeSiNo1) VALUES (10, 2, 'Proveedores', 1, 2, 1);
INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor3, CTeSiNo1) VALUES (10, 3, 'Bancos', 3, 1);
UPDATE genAutonumerico SET AutContador = 3 WHERE AutTabla = 'genClasificacionesEntes';
-- The categories the demo's users see: the operator of a single-user installation (0) and the
-- first user dbtool adds (1).
INSERT INTO genListas (LisIDLista, LisIDClave, LisLista) VALUES (1, 0, '1,2,3');
INSERT INTO genListas (LisIDLista, LisIDClave, LisLista) VALUES (1, 1, '1,2,3');
GO
