-- The extra settings of an account, one row at most per account; an account without a row
-- behaves as one whose columns are all Null.
-- CDAReferencia: the reference type (sisTipoReferencia.TReID) the account's lines carry; 0 or
-- Null: the account keeps no references (0 is stored, so there is no foreign key to the type).
-- CDAVtosDiferidos = 1: its references have a due date; CDAPedirQPagos = 1: they ask for the
-- number of payments; CDALabelReferencia: the account's own caption for the reference number;
-- CDANrosCorrelativos: the rule that proposes the next reference number (0 or Null: none).
CREATE TABLE cceCuentasDatosAdicionales (
    CDAIDCuenta int NOT NULL PRIMARY KEY REFERENCES cceCuentas (CueID) ON DELETE CASCADE,
    CDAReferencia smallint NULL,
    CDAVtosDiferidos bit NULL,
    CDAPedirQPagos bit NULL,
    CDANrosCorrelativos tinyint NULL,
    CDALabelReferencia varchar(30) NULL
)
GO
