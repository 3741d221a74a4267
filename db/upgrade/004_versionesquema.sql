-- From here on the database records its version; the upgrade writes the row.
CREATE TABLE sisVersionEsquema (
    VEsNumero int NOT NULL
)
GO
