-- The demo company: one company with a chart of accounts and quotes (its branches and
-- workstation are rows of the generic lists); its year of entries follows in a file of its own.
INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpIcono, EmpGiro, EmpClase, EmpMonedaContabilidad, EmpMonedaExtranjera, EmpMostrarCodigoCta, EmpTipoTCComprobantes, EmpFechaCotizacion, EmpFCierreEjercicio, EmpPrms)
VALUES (1, 'Empresa de demostración S.A.', 1, 1, 1, 1, 2, 1, 1, 1, '20261231', '');
UPDATE genAutonumerico SET AutContador = 1 WHERE AutTabla = 'cceEmpresas';
GO
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (1, 1, '1', 'Activo', 1, 1, NULL, 1);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (2, 1, '1.1', 'Caja', 8, 1, 1, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (3, 1, '1.2', 'Banco cuenta corriente', 9, 1, 1, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (4, 1, '1.3', 'Banco caja de ahorro en dólares', 9, 2, 1, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (5, 1, '1.4', 'Deudores por ventas', 12, 1, 1, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (6, 1, '2', 'Pasivo', 2, 1, NULL, 1);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (7, 1, '2.1', 'Proveedores', 20, 1, 6, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (8, 1, '3', 'Patrimonio', 3, 1, NULL, 1);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (9, 1, '3.1', 'Capital', 25, 1, 8, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (10, 1, '4', 'Ingresos', 4, 1, NULL, 1);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (11, 1, '4.1', 'Ventas', 29, 1, 10, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (12, 1, '5', 'Egresos', 5, 1, NULL, 1);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (13, 1, '5.1', 'Compras', 33, 1, 12, 0);
INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (14, 1, '5.2', 'Sueldos', 36, 1, 12, 0);
UPDATE genAutonumerico SET AutContador = 14 WHERE AutTabla = 'cceCuentas';
GO
INSERT INTO genCotizacionesMoneda (CMoMoneda, CMoCotizaEn, CMoTipoCotizacion, CMoFecha, CMoCompra, CMoVenta) VALUES (2, 1, 1, '20261201', 39.512, 40.112);
INSERT INTO genCotizacionesMoneda (CMoMoneda, CMoCotizaEn, CMoTipoCotizacion, CMoFecha, CMoCompra, CMoVenta) VALUES (2, 1, 1, '20261202', 39.604, 40.204);
INSERT INTO genCotizacionesMoneda (CMoMoneda, CMoCotizaEn, CMoTipoCotizacion, CMoFecha, CMoCompra, CMoVenta) VALUES (3, 1, 1, '20261201', 42.8, 43.9);
GO
-- The demo runs as a multi-user installation: it opens on the log-in page.
UPDATE genParametros SET ParValor = 1 WHERE ParNombre = 'sis_MultiUsuario';
GO
-- Account groups within which a document's user may change the proposed account.
INSERT INTO cceGruposdeCuentas (GDCCodigo, GDCEmpresa, GDCNombre) VALUES (1, 1, 'Cajas y bancos');
INSERT INTO cceGruposdeCuentas (GDCCodigo, GDCEmpresa, GDCNombre) VALUES (2, 1, 'Cuentas de clientes');
INSERT INTO cceGrupoCuenta (GCuGrupo, GCuCuenta) VALUES (1, 2);
INSERT INTO cceGrupoCuenta (GCuGrupo, GCuCuenta) VALUES (1, 3);
INSERT INTO cceGrupoCuenta (GCuGrupo, GCuCuenta) VALUES (1, 4);
INSERT INTO cceGrupoCuenta (GCuGrupo, GCuCuenta) VALUES (2, 5);
GO
