-- A frequent movement belongs to a company and, optionally, to one user (none: every user's);
-- state 0 is an active movement.
ALTER TABLE genMovimientosFrecuentes ADD MFrEmpresa int NULL
GO
ALTER TABLE genMovimientosFrecuentes ADD MFrUsuario int NULL
GO
ALTER TABLE genMovimientosFrecuentes ADD MFrEstado smallint NOT NULL DEFAULT 0
GO

-- The schedule of a frequent movement: the date of its next occurrence under the rule
-- MFrRecurrencia (a frequency string); no date, or an inactive schedule, schedules nothing.
CREATE TABLE genAgendaMovFrecuentes (
    AMFIDMovimiento int NOT NULL PRIMARY KEY REFERENCES genMovimientosFrecuentes (MFrID),
    AMFFechaDesde datetime NULL,
    AMFActiva bit NOT NULL DEFAULT 1
)
GO
