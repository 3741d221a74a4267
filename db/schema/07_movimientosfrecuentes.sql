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

-- The journal entry a movement of kind 1 stands for: its book (genLibros code; Null or 0: none)
-- and the user who authorises it, beside its lines.
ALTER TABLE genMovimientosFrecuentes ADD MFrLibro smallint NULL
GO
ALTER TABLE genMovimientosFrecuentes ADD MFrUsuarioAutoriza int NULL
GO
-- A line of a movement of kind 1. An account in the accounting currency keeps its amount in
-- MFLImporte; an account in another currency (MFLCodigoME not 0) keeps the accounting-currency
-- amount in MFLImporteMC and is converted at the day's rate when the entry is made.
CREATE TABLE genMovFrecuentesLineas (
    MFLIDMovimiento int NOT NULL REFERENCES genMovimientosFrecuentes (MFrID) ON DELETE CASCADE,
    MFLOrden smallint NOT NULL,
    MFLCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    MFLProyecto smallint NULL,
    MFLDepartamento smallint NULL,
    MFLDebe bit NOT NULL,
    MFLImporte money NULL,
    MFLImporteMC money NULL,
    MFLCodigoME smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_genMovFrecuentesLineas PRIMARY KEY (MFLIDMovimiento, MFLOrden)
)
GO
-- When a user last applied a movement: the recent list of the frequent-entries menu.
CREATE TABLE genMovFrecuentesUso (
    MFUUsuario int NOT NULL,
    MFUIDMovimiento int NOT NULL REFERENCES genMovimientosFrecuentes (MFrID) ON DELETE CASCADE,
    MFUFecha datetime NOT NULL,
    CONSTRAINT PK_genMovFrecuentesUso PRIMARY KEY (MFUUsuario, MFUIDMovimiento)
)
GO
