-- The e-mail addresses of the contacts; one of a contact's addresses may be its default.

CREATE TABLE genEMails (
    EMaIDEnte int NOT NULL,
    EMaDireccion varchar(255) NOT NULL,
    EMaPredeterminada bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_genEMails PRIMARY KEY (EMaIDEnte, EMaDireccion)
)
GO
