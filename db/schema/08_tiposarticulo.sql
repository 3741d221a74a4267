-- Article types and discount categories: the advanced article search looks articles up by their
-- names, and the article screens read whether a type moves stock.

CREATE TABLE TipoArticulo (
    TArID smallint NOT NULL PRIMARY KEY,
    TArNombre varchar(60) NOT NULL,
    TArMueveStock bit NOT NULL DEFAULT 1
)
GO

CREATE TABLE CategoriaDescuento (
    CDeCodigo smallint NOT NULL PRIMARY KEY,
    CDeNombre varchar(60) NOT NULL
)
GO
