-- Articles with their varieties and barcodes, and the current prices and stock the article
-- finder shows (units and brands are generic lists).

CREATE TABLE Articulo (
    ArtID int NOT NULL PRIMARY KEY,
    ArtEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    ArtCodigo varchar(30) NOT NULL,
    ArtNombre varchar(100) NOT NULL,
    ArtNombreCorto varchar(40) NULL,
    ArtDescripcion varchar(255) NULL,
    ArtDescripcionCorta varchar(60) NULL,
    ArtDescripcionLarga text NULL,
    ArtTipo smallint NOT NULL DEFAULT 1,
    ArtUnidadMedida smallint NOT NULL,
    ArtMarca int NULL,
    ArtProveedor int NULL,
    ArtCodigoProveedor varchar(30) NULL,
    ArtCatDescuento smallint NULL,
    ArtFoto varchar(255) NULL,
    ArtPideNroSerie bit NOT NULL DEFAULT 0,
    ArtEnUso bit NOT NULL DEFAULT 1,
    ArtEnVenta bit NOT NULL DEFAULT 1,
    ArtEsCombo bit NOT NULL DEFAULT 0,
    ArtValidoMayorQ bit NOT NULL DEFAULT 0,
    ArtNoUtilizarGenerico bit NOT NULL DEFAULT 0
)
GO
CREATE UNIQUE INDEX IX_Articulo_Codigo ON Articulo (ArtEmpresa, ArtCodigo)
GO

CREATE TABLE ArticuloVariedad (
    AVaID smallint NOT NULL,
    AVaArticulo int NOT NULL REFERENCES Articulo (ArtID),
    AVaNombre varchar(60) NOT NULL,
    AVaEnUso bit NOT NULL DEFAULT 1,
    CONSTRAINT PK_ArticuloVariedad PRIMARY KEY (AVaArticulo, AVaID)
)
GO

-- ACBCodigo is a LIKE pattern: "%" stands for the variable part of a weighed or priced barcode.
CREATE TABLE ArticuloCodigoBarras (
    ACBCodigo varchar(40) NOT NULL,
    ACBArticulo int NOT NULL REFERENCES Articulo (ArtID),
    ACBVariedad smallint NOT NULL DEFAULT 0,
    ACBCantidad float NOT NULL DEFAULT 1,
    ACBLargo smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_ArticuloCodigoBarras PRIMARY KEY (ACBCodigo, ACBArticulo, ACBVariedad)
)
GO

-- A price type of a company (TPrTipo 1: cash) with its instalment terms.
CREATE TABLE TipoDePrecio (
    TPrID smallint NOT NULL PRIMARY KEY,
    TPrEmpresa int NOT NULL REFERENCES cceEmpresas (EmpID),
    TPrListaPrecio int NOT NULL DEFAULT 0,
    TPrTipo smallint NOT NULL DEFAULT 1,
    TPrAbreviacion varchar(10) NULL,
    TPrMoneda smallint NULL,
    TPrNombre varchar(60) NULL,
    -- Sales on instalments (TPrTipo 3 also asks for a down payment): the number of instalments
    -- and the days from the sale to the down payment and to the first instalment, and between
    -- instalments.
    TPrCuotas smallint NULL,
    TPrQDiasVtoEntrega smallint NULL,
    TPrQDiasVtoCuota1 smallint NULL,
    TPrDistanciaCuotas smallint NULL,
    TPrCoeficiente float NULL,
    TPrLlevaConforme smallint NULL,
    TPrHabilitado smallint NULL,
    Modificado datetime NULL
)
GO

CREATE TABLE PrecioVigente (
    PViArticulo int NOT NULL REFERENCES Articulo (ArtID),
    PViVariedad smallint NOT NULL DEFAULT 0,
    PViTipoPrecio smallint NOT NULL REFERENCES TipoDePrecio (TPrID),
    PViCantidad float NOT NULL DEFAULT 1,
    PViMoneda smallint NOT NULL REFERENCES genMonedas (MonID),
    PViPrecio money NOT NULL,
    PViHabilitado bit NOT NULL DEFAULT 1,
    CONSTRAINT PK_PrecioVigente PRIMARY KEY (PViArticulo, PViVariedad, PViTipoPrecio, PViCantidad)
)
GO

CREATE TABLE StockDisponible (
    SDiArticulo int NOT NULL REFERENCES Articulo (ArtID),
    SDiVariedad smallint NOT NULL DEFAULT 0,
    SDiCantidad float NOT NULL DEFAULT 0,
    CONSTRAINT PK_StockDisponible PRIMARY KEY (SDiArticulo, SDiVariedad)
)
GO
