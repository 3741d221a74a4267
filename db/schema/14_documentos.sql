-- What documents keep besides their header (12_comprobantes.sql): the references their
-- account lines point to.

-- A reference of an account: a cheque, a bank document or an invoice, shared by the account
-- lines of every document that uses it. RefEstado is Null while the reference is open; above 10
-- it has been processed (paid, deposited, reconciled) and a document save leaves it alone.
CREATE TABLE cceReferencias (
    RefID int NOT NULL PRIMARY KEY,
    RefIDCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    RefImporte money NOT NULL,
    RefFecha datetime NOT NULL,
    RefReferencia varchar(30) NULL,
    RefVencimiento datetime NOT NULL,
    RefQPagos tinyint NULL,
    RefEstado smallint NULL,
    RefFechaEstado datetime NULL
)
GO
CREATE INDEX IX_cceReferencias_Numero ON cceReferencias (RefIDCuenta, RefReferencia)
GO

-- The account lines of a document, all rewritten on each save. CCuDebe holds the amount in the
-- document's currency of a debit line, CCuHaber that of a credit line (the other is Null);
-- CCuImporteCuenta the amount in the account's currency. CCuIDReferencia 0: no reference.
CREATE TABLE cceComprobanteCuenta (
    CCuID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CCuIDComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CCuIDCuenta int NOT NULL REFERENCES cceCuentas (CueID),
    CCuIDProyecto smallint NULL,
    CCuIDDepartamento smallint NULL,
    CCuIDReferencia int NULL,
    CCuMoneda smallint NULL,
    CCuImporteCuenta money NULL,
    CCuHaber money NULL,
    CCuDebe money NULL
)
GO
CREATE INDEX IX_cceComprobanteCuenta_Comprobante ON cceComprobanteCuenta (CCuIDComprobante)
GO
CREATE INDEX IX_cceComprobanteCuenta_Referencia ON cceComprobanteCuenta (CCuIDReferencia)
GO

-- The article lines of a document, CArID being the line's key within it. CArFalta1 and
-- CArFalta2 are the quantities still pending towards related documents: a line whose pending
-- quantity differs from CArCantidad has had goods delivered or received.
CREATE TABLE ComprobanteArticulo (
    CArComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CArID smallint NOT NULL,
    CArArticulo int NOT NULL,
    CArVariedad smallint NULL,
    CArCantidad money NULL,
    CArEstado smallint NULL,
    CArFalta1 money NULL,
    CArFalta2 money NULL,
    CArImporteNeto float NULL,
    CArRecetaImpuesto int NULL,
    CArDescuento float NULL,
    CArDescuentoContable float NULL,
    CONSTRAINT PK_ComprobanteArticulo PRIMARY KEY (CArComprobante, CArID)
)
GO
CREATE INDEX IX_ComprobanteArticulo_Articulo ON ComprobanteArticulo (CArArticulo)
GO

-- The memo of one article line.
CREATE TABLE ComprobanteArticuloMemo (
    CAMComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CAMID smallint NOT NULL,
    CAMMemo text NULL,
    CONSTRAINT PK_ComprobanteArticuloMemo PRIMARY KEY (CAMComprobante, CAMID)
)
GO

-- One relation between two documents, whichever was named first: RelTipo 1 formal, 3 without
-- quantity control, 0 removed (with RelEstado 9; RelEstado 0 is active). Rows are never deleted.
CREATE TABLE RelacionDocs (
    RelDoc1 int NOT NULL,
    RelDoc2 int NOT NULL,
    RelTipo tinyint NOT NULL DEFAULT 1,
    RelEstado smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_RelacionDocs PRIMARY KEY (RelDoc1, RelDoc2)
)
GO
CREATE INDEX IX_RelacionDocs_Doc2 ON RelacionDocs (RelDoc2)
GO

-- One payment of an instalment of a credit (CPaComprobante, the credit document) by a receipt or
-- note (CPaReciboNota); instalment 0 is the down payment. CPaOrden orders the payments of one
-- credit. The amounts are signed.
CREATE TABLE cceComprobantePago (
    CPaComprobante int NOT NULL REFERENCES cceComprobantes (ComID),
    CPaReciboNota int NOT NULL REFERENCES cceComprobantes (ComID),
    CPaCuota smallint NOT NULL,
    CPaAsignado float NOT NULL DEFAULT 0,
    CPaMora float NULL,
    CPaOrden tinyint NOT NULL DEFAULT 1,
    CONSTRAINT PK_cceComprobantePago PRIMARY KEY (CPaComprobante, CPaReciboNota, CPaCuota)
)
GO
CREATE INDEX IX_cceComprobantePago_ReciboNota ON cceComprobantePago (CPaReciboNota)
GO

-- The serial numbers of the article lines of a document (CNSId is the line's CArID), all
-- rewritten together; CNSFila only tells the rows apart.
CREATE TABLE ComprobanteNumeroSerie (
    CNSFila int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    CNSComprobante int NOT NULL,
    CNSId smallint NOT NULL,
    CNSNumeroSerie varchar(60) NULL
)
GO
CREATE INDEX IX_ComprobanteNumeroSerie_Comprobante ON ComprobanteNumeroSerie (CNSComprobante, CNSId)
GO

-- The components of a combo article: ACoCantidad units of each per unit of the combo.
CREATE TABLE ArticuloCombo (
    ACoCombo int NOT NULL REFERENCES Articulo (ArtID),
    ACoArticulo int NOT NULL REFERENCES Articulo (ArtID),
    ACoVariedad smallint NOT NULL DEFAULT 0,
    ACoCantidad money NOT NULL DEFAULT 1,
    CONSTRAINT PK_ArticuloCombo PRIMARY KEY (ACoCombo, ACoArticulo, ACoVariedad)
)
GO

-- The stock ledger: one signed quantity per movement of an article, variety and stock state at a
-- branch (MStLocal -1: what documents still owe or are owed). The stock of anything is the sum
-- of its rows; documents and the stock component only add rows.
CREATE TABLE MovimientosStock (
    MStID int IDENTITY(1,1) NOT NULL PRIMARY KEY,
    MStFecha datetime NOT NULL,
    MStComprobante int NULL,
    MStUsuario int NULL,
    MStArticulo int NOT NULL,
    MStVariedad int NOT NULL DEFAULT 0,
    MStEstado smallint NOT NULL DEFAULT 0,
    MStLocal int NOT NULL DEFAULT 0,
    MStCantidad float NOT NULL
)
GO
CREATE INDEX IX_MovimientosStock_Articulo ON MovimientosStock (MStArticulo, MStVariedad, MStLocal)
GO

-- Applies (@Deshacer 0) or undoes (1) the stock of a stored document of stock group 1 or 2: per
-- stock-moving line, combos as their components, the delivered part moves at the document's
-- branch in the line's state by the class's stock sign, and the pending part at branch -1 (state 1
-- for issued documents, 2 for received ones) against what relating it later takes away.
CREATE PROCEDURE qv_MoverStockComprobantes
    @ComID int, @Usuario int, @MoverStock tinyint, @HacerLogs tinyint, @Deshacer tinyint
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @Sentido int = CASE WHEN @Deshacer = 1 THEN -1 ELSE 1 END;
    WITH Lineas AS (
        SELECT c.ComSucursal, a.CArArticulo AS Articulo, a.CArVariedad AS Variedad, a.CArEstado AS Estado,
               a.CArCantidad AS Cantidad, a.CArFalta1 AS Falta, k.CCoSignoStock AS Signo, k.CCoEmitido AS Emitido
        FROM cceComprobantes c
        INNER JOIN cceTipoComprobante t ON c.ComTipo = t.TCoCodigo
        INNER JOIN sisClasificacionComprobante k ON t.TCoClasificacion = k.CCoCodigo
        INNER JOIN ComprobanteArticulo a ON a.CArComprobante = c.ComID
        INNER JOIN Articulo r ON a.CArArticulo = r.ArtID
        INNER JOIN TipoArticulo p ON r.ArtTipo = p.TArID
        WHERE c.ComID = @ComID AND k.CCoGrupoStock IN (1, 2) AND p.TArMueveStock = 1 AND r.ArtEsCombo = 0
        UNION ALL
        SELECT c.ComSucursal, o.ACoArticulo, o.ACoVariedad, a.CArEstado, a.CArCantidad * o.ACoCantidad,
               a.CArFalta1 * o.ACoCantidad, k.CCoSignoStock, k.CCoEmitido
        FROM cceComprobantes c
        INNER JOIN cceTipoComprobante t ON c.ComTipo = t.TCoCodigo
        INNER JOIN sisClasificacionComprobante k ON t.TCoClasificacion = k.CCoCodigo
        INNER JOIN ComprobanteArticulo a ON a.CArComprobante = c.ComID
        INNER JOIN ArticuloCombo o ON a.CArArticulo = o.ACoCombo
        INNER JOIN Articulo r ON o.ACoArticulo = r.ArtID
        INNER JOIN TipoArticulo p ON r.ArtTipo = p.TArID
        WHERE c.ComID = @ComID AND k.CCoGrupoStock IN (1, 2) AND p.TArMueveStock = 1
    ), Movimientos AS (
        SELECT ComSucursal AS Local, Articulo, Variedad, Estado,
               @Sentido * Signo * (Cantidad - ISNULL(Falta, 0)) AS Cantidad FROM Lineas
        UNION ALL
        SELECT -1, Articulo, Variedad, CASE WHEN Emitido = 1 THEN 1 ELSE 2 END,
               @Sentido * Signo * Emitido * ISNULL(Falta, 0) FROM Lineas
    )
    INSERT INTO MovimientosStock (MStFecha, MStComprobante, MStUsuario, MStArticulo, MStVariedad, MStEstado, MStLocal, MStCantidad)
    SELECT GETDATE(), @ComID, @Usuario, Articulo, ISNULL(Variedad, 0), ISNULL(Estado, 0), Local, Cantidad
    FROM Movimientos WHERE Cantidad <> 0;
END
GO

-- A goods transfer between branches (TraCodigo is the document's ComID).
CREATE TABLE Traslados (
    TraCodigo int NOT NULL PRIMARY KEY REFERENCES cceComprobantes (ComID),
    TraLocalOrigen int NOT NULL,
    TraLocalDestino int NOT NULL,
    TraTransportista int NULL,
    TraVerificado smallint NULL
)
GO

-- The credit of a sale on instalments (CreFactura is the document's ComID). CreVaCuota is the
-- last instalment fully paid (Null: not even the down payment of a price type of kind 3);
-- CreProximoVto Null: paid off.
CREATE TABLE Creditos (
    CreFactura int NOT NULL PRIMARY KEY REFERENCES cceComprobantes (ComID),
    CreTipoPrecio int NOT NULL,
    CreVaCuota smallint NULL,
    CreCuotas smallint NOT NULL DEFAULT 0,
    CreValorCuota float NOT NULL DEFAULT 0,
    CreValorEntrega float NULL,
    CreUltimoPago datetime NULL,
    CreUltimoPagoParcial tinyint NOT NULL DEFAULT 0,
    CreProximoVto datetime NULL
)
GO

-- The production, import and conditioning processes that use documents: ProIDCompMP the
-- document of the materials, ProIDCompPF that of the finished goods.
CREATE TABLE Procesos (
    ProID int NOT NULL PRIMARY KEY,
    ProIDCompMP int NULL,
    ProIDCompPF int NULL
)
GO
