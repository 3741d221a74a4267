-- Quote types and the quotes of one currency in another.

CREATE TABLE genTipoCotizacionMoneda (
    TCMCodigo smallint NOT NULL PRIMARY KEY,
    TCMNombre varchar(60) NOT NULL,
    TCMLogo varchar(255) NULL,
    TCMIndice smallint NULL,
    TCMDownConfig varchar(1000) NULL
)
GO

CREATE TABLE genCotizacionesMoneda (
    CMoMoneda smallint NOT NULL REFERENCES genMonedas (MonID),
    CMoCotizaEn smallint NOT NULL REFERENCES genMonedas (MonID),
    CMoTipoCotizacion smallint NOT NULL REFERENCES genTipoCotizacionMoneda (TCMCodigo),
    CMoFecha datetime NOT NULL,
    CMoCompra money NOT NULL,
    CMoVenta money NULL,
    CONSTRAINT PK_genCotizacionesMoneda PRIMARY KEY (CMoMoneda, CMoCotizaEn, CMoTipoCotizacion, CMoFecha)
)
GO
