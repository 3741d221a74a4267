-- The version this build makes: the number of the last step of db/upgrade. A step added there
-- sets it here too.
INSERT INTO sisVersionEsquema (VEsNumero) VALUES (5);
GO
