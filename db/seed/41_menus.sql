-- The stored popup menus the pages open with "vymmnu:" links: 1 new items, 2 scheduled
-- tasks, 3 contact lists, 4 currencies and quotes. "-" separates groups;
-- object commands name no company: their components work on the current one.
-- MenMostrar 1 leaves the journal-entry items out for companies of class 2.
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (1, 1, 'Nuevo Contacto', 'vymnav#:Entes<prm>NewEnte:=2;;</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (1, 2, '-', NULL, NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (1, 3, 'Nueva Empresa', 'vymnav#:WEmpresas<prm>ShowWizard:=EM0</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (1, 4, 'Organizar Empresas', 'vymnav#:WEmpresas<prm>Manage:=EM0</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (2, 1, 'Aviso', 'vymnav#:ç[iPanel]WMFrecuentes<prm>ShowWizard:=MF0|Ti3|Ag1</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (2, 2, 'Comprobante Agendado', 'vymnav#:ç[iPanel]WMFrecuentes<prm>ShowWizard:=MF0|Ti2|Ag1</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (2, 3, 'Asiento Agendado', 'vymnav#:ç[iPanel]WMFrecuentes<prm>ShowWizard:=MF0|Ti1|Ag1</prm>', 1);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (2, 4, '-', NULL, NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (2, 5, 'Lista de Tareas', 'vymnav#:ç[iPanel]WMFrecuentes<prm>ShowWizard:=MF0|Ti5|Ag0</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (3, 1, 'Direcciones', 'vymnav#:MantGenerico <prm>ID:=1</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (3, 2, 'Tipos de Teléfono', 'vymnav#:MantGenerico <prm>ID:=2</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (3, 3, 'Correos Electrónicos', 'vymnav#:MantGenerico <prm>ID:=3</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (3, 4, 'Formatos de Teléfono', 'vymnav#:MantGenerico <prm>ID:=4</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (4, 1, 'Monedas', 'vymnav#:Monedas<prm>ShowMonedas</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (4, 2, 'Cotizaciones', 'vymnav#:Monedas<prm>ShowCotizaciones</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (4, 3, 'Tipos de Cotización', 'vymnav#:Monedas<prm>ShowTipoCotizaciones</prm>', NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (4, 4, '-', NULL, NULL);
INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion, MenMostrar) VALUES (4, 5, 'Descargar Cotizaciones', 'vymnav#:}[iPanel]DwnCotizaciones<prm>downall</prm>', NULL);
GO
