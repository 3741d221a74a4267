-- Demo contacts with e-mail addresses, for the mail composer's searches: customers, suppliers and
-- banks with their default address, one customer with three addresses, one supplier that only
-- user 2 sees, one deleted customer, and one bank without a default address.
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (201, 'Almacén La Estrella', 'Almacén', 'La Estrella', 1, NULL);
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (202, 'Martínez, Ana', 'Ana', 'Martínez', 1, NULL);
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (203, 'Papelera Oriental', 'Papelera', 'Oriental', 2, NULL);
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (204, 'Transportes Rápidos', 'Transportes', 'Rápidos', 2, '2');
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner, EntFechaEliminado) VALUES (205, 'Martínez Hermanos', 'Martínez', 'Hermanos', 1, NULL, '20260301');
INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, EntClasificacion, EntOwner) VALUES (206, 'Banco Comercial', 'Banco', 'Comercial', 3, NULL);
UPDATE genAutonumerico SET AutContador = 206 WHERE AutTabla = 'genEntes' AND AutContador < 206;
GO
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (201, 'ventas@laestrella.com.uy', 1);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (202, 'ana.martinez@correo.uy', 1);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (202, 'amartinez@estudio.com', 0);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (202, 'ana@martinez.info', 0);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (203, 'compras@papeleraoriental.com', 1);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (204, 'logistica@transportesrapidos.uy', 1);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (205, 'info@martinezhnos.com', 1);
INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) VALUES (206, 'empresas@bancocomercial.com.uy', 0);
GO
