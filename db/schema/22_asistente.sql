-- The billing set-up the company set-up assistant reports on and fills with defaults: tax
-- recipes and their rates, the combinations of tax categories and recipes, the links of tax
-- rates to accounting items, price-list formats, discount percentages and article prices.

-- A tax recipe: the rate of each tax by the tax's position (cceImpuestos.ImpPosTblReceta).
CREATE TABLE RecetasImpuestos (
    RImID int NOT NULL PRIMARY KEY,
    RImNombre varchar(60) NOT NULL,
    RImCoefNeteo float NULL,
    RImEnUso smallint NULL,
    RImImp1 float NULL,
    RImImp2 float NULL,
    RImImp3 float NULL,
    RImImp4 float NULL,
    RImImp5 float NULL,
    RImImp6 float NULL,
    RImImp7 float NULL,
    RImImp8 float NULL,
    RImImp9 float NULL,
    RImImp10 float NULL,
    Modificado datetime NULL
)
GO

-- The tax rates (cceTasasImpuestos.TImCodigo) a recipe uses.
CREATE TABLE RecetaTasasImpuesto (
    RTaIdReceta int NOT NULL,
    RTaIdTasa smallint NOT NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_RecetaTasasImpuesto PRIMARY KEY (RTaIdReceta, RTaIdTasa)
)
GO

-- Which recipe applies to a sale, per company, article tax category and customer tax category;
-- recipe 0 while none has been chosen.
CREATE TABLE CatImpuestosRecetas (
    IReEmpresa int NOT NULL,
    IReCatImpTipoArts int NOT NULL,
    IReCatImpClientes int NOT NULL,
    IReReceta int NOT NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_CatImpuestosRecetas PRIMARY KEY (IReEmpresa, IReCatImpTipoArts, IReCatImpClientes, IReReceta)
)
GO

-- The accounting item (an account) a tax rate posts to, per company.
CREATE TABLE cceTasasImpRubro (
    TIREmpresa int NOT NULL,
    TIRTasa int NOT NULL,
    TIRRubro int NOT NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_cceTasasImpRubro PRIMARY KEY (TIREmpresa, TIRTasa, TIRRubro)
)
GO

-- A price-list format of a company: the columns it shows, "|" and the price types it lists.
CREATE TABLE FormatoLDP (
    FLPCodigo int NOT NULL PRIMARY KEY,
    FLPIDVista smallint NULL,
    FLPEmpresa int NOT NULL,
    FLPNombre varchar(60) NOT NULL,
    FLPFormato varchar(255) NULL
)
GO

-- The automatic discount of a company for a customer category and an article discount category.
CREATE TABLE PorcentajedeDescuento (
    PDeEmpresa int NOT NULL,
    PDeCategoriaCliente int NOT NULL,
    PDeCategoriaDescuento int NOT NULL,
    PDePorcentaje money NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_PorcentajedeDescuento PRIMARY KEY (PDeEmpresa, PDeCategoriaCliente, PDeCategoriaDescuento)
)
GO

-- The price of an article in a price type.
CREATE TABLE Precios (
    PreArticulo int NOT NULL,
    PreTipoPrecio smallint NOT NULL,
    PrePrecio money NULL,
    Modificado datetime NULL,
    CONSTRAINT PK_Precios PRIMARY KEY (PreArticulo, PreTipoPrecio)
)
GO

-- A workstation serves several companies: its name is unique within a branch, not overall.
CREATE UNIQUE INDEX IX_Terminales_SucursalNombre ON genCodigoTexto (CTeValor1, CTeTextoCorto)
WHERE CTeIDTipoVista = 86
GO
