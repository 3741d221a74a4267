-- A frequent movement belongs to a company and, optionally, to one user (none: every user's);
-- state 0 is an active movement.
ALTER TABLE genMovimientosFrecuentes ADD MFrEmpresa int NULL
GO
ALTER TABLE genMovimientosFrecuentes ADD MFrUsuario int NULL
GO
ALTER TABLE genMovimientosFrecuentes ADD MFrEstado smallint NOT NULL DEFAULT 0
GO
-- The kind of movement (1 a journal entry, 2 a document) and its mode: the document type
-- (cceTipoComprobante.TCoCodigo) of a document.
ALTER TABLE genMovimientosFrecuentes ADD MFRTipo smallint NOT NULL DEFAULT 1
GO
ALTER TABLE genMovimientosFrecuentes ADD MFRModalidad int NULL
GO

-- The schedule of a frequent movement: the date of its next occurrence under the rule
-- MFrRecurrencia (a frequency string); no date, or an inactive schedule, schedules nothing.
CREATE TABLE genAgendaMovFrecuentes (
    AMFIDMovimiento int NOT NULL PRIMARY KEY REFERENCES genMovimientosFrecuentes (MFrID),
    AMFFechaDesde datetime NULL,
    AMFActiva bit NOT NULL DEFAULT 1
)
GO
