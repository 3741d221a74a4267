-- The entries' date index ends with the entry's number, so that views list a period's entries
-- by date and number straight from the index. Made again whatever its columns were.
DROP INDEX IX_cceAsientos_Fecha ON cceAsientos
GO
CREATE INDEX IX_cceAsientos_Fecha ON cceAsientos (AsiEmpresa, AsiFechaAsiento, AsiID)
GO
