/*
 * Reads and checks the company's document types straight from the database for the type catalogue
 * and the new-type wizard. LeerCatalogo joins each type to its classification and to its stored
 * configuration in one branch, then works out a state for each row; PrimerTipoConfigurado picks a
 * default from that list. ReglaEliminarTipo runs its checks in a fixed order and stops at the
 * first that blocks, and EliminarTipo removes the configuration rows and then the type inside one
 * transaction. TipoRepetido, BuscarCoincidencias and NombreSucursal are separate lookups with
 * bound parameters.
 */
#include "catalogotipos.h"

#include "columnas.h"
#include "recursos.h"
#include "valorescfg.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <array>

namespace doctypecfg {

namespace {

// Classification codes compared with CCoCodigo and TCoClasificacion; ReglaEliminarTipo's SQL
// spells the same codes as text.
constexpr int16_t kRecibo = 8;
constexpr int16_t kNotaDebito = 7;
constexpr int16_t kNotaCredito = 9;
// The document-type field naming the receipt that collects it, and the receipt fields naming
// its credit and debit notes.
constexpr int32_t kCampoCobrarCuotasCon = 45;
constexpr int32_t kCampoNotaCredito = 18;
constexpr int32_t kCampoNotaDebito = 12;

bool esNota(int16_t clasificacion)
{
    return clasificacion == kNotaDebito || clasificacion == kNotaCredito;
}

bool nombra(const QString &valores, int32_t campo, int32_t tipo)
{
    // The field is compared with the type code as a number, not as text.
    return vb::Val(ValorCFG2(valores, campo)) == double(tipo);
}

std::unique_ptr<db::Resultset> consultar(db::Connection &conexion, const QString &sql,
                                         std::span<const vb::Variant> valores)
{
    // Every query here is read-only and forward-only; each result is walked once from its first
    // row.
    return conexion.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly,
                                  valores);
}

} // namespace

std::vector<FilaCatalogo> LeerCatalogo(db::Connection &conexion, int32_t empresa, int32_t sucursal)
{
    // The branch configuration is joined for every caller: the states need it whatever the
    // application.
    const std::array<vb::Variant, 2> valores{vb::Variant(sucursal), vb::Variant(empresa)};
    // The branch is bound first because its placeholder sits in the join condition, ahead of the
    // company in the Where clause. The left join keeps types with no configuration in that branch,
    // whose TCVValoresCFG is then null, and Order By TCoNombre puts the rows in name order.
    auto rs = consultar(
        conexion,
        QStringLiteral(
            "Select TCoCodigo, TCoNombre, TCoAbreviacion, TCoNumeroObligatorio, "
            "TCoLlevaImpuestos, CCoEmitido, CCoNombre, CCoCodigo, CCoGrupoStock, TCVValoresCFG "
            "From ((cceTipoComprobante Inner Join sisClasificacionComprobante "
            "On cceTipoComprobante.TCoClasificacion = sisClasificacionComprobante.CCoCodigo) "
            "Left Outer Join TipoComprobanteValores "
            "On cceTipoComprobante.TCoCodigo = TipoComprobanteValores.TCVTipoComprobante "
            "And TipoComprobanteValores.TCVSucursal = ?) "
            "Where TCoIDEmpresa = ? Order By TCoNombre, CCoNombre"),
        valores);
    std::vector<FilaCatalogo> filas;
    // Remembered across the loop because a configured receipt may sort after the notes it frees.
    bool reciboConfigurado = false;
    for (; !rs->eof(); rs->moveNext()) {
        FilaCatalogo fila;
        fila.codigo = enteroColumna(*rs, QStringLiteral("TCoCodigo"));
        fila.nombre = textoColumna(*rs, QStringLiteral("TCoNombre"));
        fila.clasificacion = int16_t(enteroColumna(*rs, QStringLiteral("CCoCodigo")));
        fila.nombreClasificacion = textoColumna(*rs, QStringLiteral("CCoNombre"));
        fila.abreviacion = textoColumna(*rs, QStringLiteral("TCoAbreviacion"));
        fila.numObligatoria = banderaColumna(*rs, QStringLiteral("TCoNumeroObligatorio"));
        fila.impuestos = banderaColumna(*rs, QStringLiteral("TCoLlevaImpuestos"));
        fila.emitido = int16_t(enteroColumna(*rs, QStringLiteral("CCoEmitido")));
        // Only receipts and classes with a stock group get a state; every other row keeps
        // NoCorresponde.
        if (fila.clasificacion == kRecibo
            || enteroColumna(*rs, QStringLiteral("CCoGrupoStock")) != 0) {
            const QString cfg = textoColumna(*rs, QStringLiteral("TCVValoresCFG"));
            bool configurado = false;
            // With no branch (below 1) or no stored configuration no row counts as configured.
            if (sucursal > 0 && !cfg.isEmpty()) {
                // A configured receipt also records that the branch has one, for the pass after
                // the loop.
                if (fila.clasificacion == kRecibo)
                    configurado = reciboConfigurado = true;
                else if (esNota(fila.clasificacion))
                    configurado = vb::Val(ValorCFG2(cfg, 0)) > 0;
                else
                    configurado = true;
            }
            // An unconfigured note is first marked PendienteRecibo; the pass after the loop
            // decides whether a receipt frees it.
            fila.estado = configurado                  ? EstadoCatalogo::Configurado
                          : esNota(fila.clasificacion) ? EstadoCatalogo::PendienteRecibo
                                                       : EstadoCatalogo::SinConfigurar;
        }
        filas.push_back(fila);
    }
    // A receipt configured anywhere in the list frees the notes listed before it too.
    if (reciboConfigurado)
        for (FilaCatalogo &fila : filas)
            if (fila.estado == EstadoCatalogo::PendienteRecibo)
                fila.estado = EstadoCatalogo::SinConfigurar;
    return filas;
}

int32_t PrimerTipoConfigurado(const std::vector<FilaCatalogo> &filas, uint8_t tipoLlamado)
{
    // Modes other than 1 and 2 answer 0 without looking at the rows.
    if (tipoLlamado != 1 && tipoLlamado != 2)
        return 0;
    for (const FilaCatalogo &fila : filas)
        if (fila.configurado() && (fila.clasificacion == kRecibo) == (tipoLlamado == 2))
            return fila.codigo;
    return 0;
}

ReglaEliminar ReglaEliminarTipo(db::Connection &conexion, int32_t empresa, int32_t tipo,
                                int16_t clasificacion)
{
    const std::array<vb::Variant, 1> codigo{vb::Variant(tipo)};
    // Existing documents of the type block the delete before any other check; Top 1 fetches one
    // row, since any will do.
    if (!consultar(conexion,
                   QStringLiteral("Select Top 1 ComID From cceComprobantes Where ComTipo = ?"),
                   codigo)
             ->eof())
        return {761, {}};
    // Next, rows with MFRTipo 2 whose modality is this type code and whose state is set block it.
    if (!consultar(conexion,
                   QStringLiteral("Select Top 1 MFrID From genMovimientosFrecuentes "
                                  "Where MFRTipo = 2 And MFRModalidad = ? "
                                  "And MFREstado Is NOT Null"),
                   codigo)
             ->eof())
        return {762, {}};
    // Only receipts and notes can be named by another type's configuration, so any other class may
    // go once the first two checks pass.
    if (clasificacion != kRecibo && !esNota(clasificacion))
        return {};
    // A receipt is looked for in the notes (classes 7 and 9), a note in the receipts (class 8);
    // the list is fixed text, so nothing typed reaches the SQL.
    const QString otras = clasificacion == kRecibo ? QStringLiteral("7,9") : QStringLiteral("8");
    const std::array<vb::Variant, 1> compania{vb::Variant(empresa)};
    // Configuration rows of every branch are read, so a type named in any branch of the company
    // blocks the delete.
    auto rs = consultar(
        conexion,
        QStringLiteral("Select TCoNombre, TCVValoresCFG From TipoComprobanteValores "
                       "Inner Join cceTipoComprobante On TCoCodigo = TCVTipoComprobante "
                       "Where TCoClasificacion In (%1) And TCoIDEmpresa = ?")
            .arg(otras),
        compania);
    for (; !rs->eof(); rs->moveNext()) {
        const QString valores = textoColumna(*rs, QStringLiteral("TCVValoresCFG"));
        // Deleting receipt type 30 is blocked by a note whose field 45 reads 30; deleting note 31
        // is blocked by a receipt whose field 18 or 12 reads 31. The first such row found gives
        // text 763 with that row's type name.
        const bool usa = clasificacion == kRecibo ? nombra(valores, kCampoCobrarCuotasCon, tipo)
                                                  : nombra(valores, kCampoNotaCredito, tipo)
                                                        || nombra(valores, kCampoNotaDebito, tipo);
        if (usa)
            return {763, textoColumna(*rs, QStringLiteral("TCoNombre"))};
    }
    return {};
}

void EliminarTipo(db::Connection &conexion, int32_t tipo)
{
    const std::array<vb::Variant, 1> codigo{vb::Variant(tipo)};
    // Configuration rows go before the type row; any exception rolls both back and is raised again
    // for the caller to handle.
    conexion.beginTrans();
    try {
        conexion.execute(
            QStringLiteral("Delete From TipoComprobanteValores Where TCVTipoComprobante = ?"),
            codigo);
        conexion.execute(QStringLiteral("Delete From cceTipoComprobante Where TCoCodigo = ?"),
                         codigo);
        conexion.commitTrans();
    } catch (...) {
        conexion.rollbackTrans();
        throw;
    }
}

int32_t TipoRepetido(db::Connection &conexion, int32_t empresa, int32_t excluido,
                     const QString &nombre, const QString &abreviacion)
{
    // Company and excluded code appear twice because each half of the union has its own
    // placeholders, bound in text order.
    const std::array<vb::Variant, 6> valores{vb::Variant(empresa),  vb::Variant(excluido),
                                             vb::Variant(nombre),   vb::Variant(empresa),
                                             vb::Variant(excluido), vb::Variant(abreviacion)};
    auto rs = consultar(
        conexion,
        QStringLiteral("Select 1 As Tipo From cceTipoComprobante Where TCoIDEmpresa = ? "
                       "And TCoCodigo <> ? And TCoNombre = ? Union All "
                       "Select 2 As Tipo From cceTipoComprobante Where TCoIDEmpresa = ? "
                       "And TCoCodigo <> ? And TCoAbreviacion = ?"),
        valores);
    // Only the first row is read: 1 for a name clash, 2 for an abbreviation clash, and when both
    // clash, whichever row the database returns first.
    return rs->eof() ? 0 : enteroColumna(*rs, QStringLiteral("Tipo"));
}

QStringList PalabrasBusqueda(const QString &texto)
{
    QStringList palabras;
    // A hyphen becomes a blank and runs of blanks give no empty pieces; "Nota de-crédito A" gives
    // "Nota" and "crédito", while "de" and "A" are too short.
    for (const QString &pieza : QString(texto).replace(u'-', u' ').split(u' ', Qt::SkipEmptyParts))
        if (pieza.size() > 2)
            palabras << pieza;
    return palabras;
}

std::vector<Coincidencia> BuscarCoincidencias(db::Connection &conexion, int32_t empresa,
                                              int32_t sucursal, const QString &texto, bool entero,
                                              int16_t emitido)
{
    // The typed text is a bound LIKE pattern: its wildcards are escaped, "*" alone widens it.
    const QString limpio = QString(texto).replace(u'-', u' ');
    // With `entero` the whole cleaned text is one piece whatever its length; otherwise a text with
    // no word longer than two letters returns nothing without a query.
    const QStringList piezas = entero ? QStringList{limpio} : PalabrasBusqueda(limpio);
    if (piezas.isEmpty())
        return {};
    std::unique_ptr<common::Utilidades> utilidades = nuevasUtilidades();
    QStringList patrones;
    for (const QString &pieza : piezas)
        patrones << u'%' + utilidades->TextoBusqueda(pieza).replace(u'*', u'%') + u'%';
    // One "name Like ? Or class Like ?" pair per pattern, joined by Or, so a row matches when any
    // word is in its name or its classification name; the same shape is built for each half of the
    // union with that half's column names.
    const auto condicion = [&](const QString &nombre, const QString &clase) {
        QStringList partes;
        for (qsizetype i = 0; i < patrones.size(); ++i)
            partes << nombre + QStringLiteral(" Like ? Or ") + clase + QStringLiteral(" Like ?");
        return partes.join(QStringLiteral(" Or "));
    };
    // Values follow the placeholders in text order: emitido, two per pattern for known names, then
    // branch, emitido and company for the types, then two per pattern again. Two words give 1 + 4
    // + 3 + 4 = 12 values.
    std::vector<vb::Variant> valores{vb::Variant(emitido)};
    for (const QString &patron : patrones)
        valores.insert(valores.end(), {vb::Variant(patron), vb::Variant(patron)});
    valores.insert(valores.end(),
                   {vb::Variant(sucursal), vb::Variant(emitido), vb::Variant(empresa)});
    for (const QString &patron : patrones)
        valores.insert(valores.end(), {vb::Variant(patron), vb::Variant(patron)});
    // The first half lists known names (Tipo 1, ID 0, no configuration), the second existing types
    // (Tipo 2) with the branch's configuration through a left join; both are sorted together by
    // name, then classification.
    auto rs = consultar(
        conexion,
        QStringLiteral(
            "Select 1 as Tipo, 0 as ID, DicNombre as Nombre, DicComentario as Comentario, "
            "DicClasificacion as IDClasificacion, NULL as CFG, CCoNombre as Clasificacion, "
            "NULL as MuevePesos From (DicTipoComprobante Inner Join sisClasificacionComprobante "
            "ON DicTipoComprobante.DicClasificacion = sisClasificacionComprobante.CCoCodigo) "
            "Where CCoEmitido = ? And (%1) Union All "
            "Select 2 as Tipo, TCoCodigo as ID, TCoNombre as Nombre, Null as Comentario, "
            "TCoClasificacion as IDClasificacion, TCVValoresCFG as CFG, CCoNombre as "
            "Clasificacion, CCoMuevePesos as MuevePesos From ((cceTipoComprobante "
            "Inner Join sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
            "sisClasificacionComprobante.CCoCodigo) Left Outer Join TipoComprobanteValores ON "
            "(TipoComprobanteValores.TCVTipoComprobante = cceTipoComprobante.TCoCodigo And "
            "TipoComprobanteValores.TCVSucursal = ?)) Where CCoEmitido = ? And TCoIDEmpresa = ? "
            "And (%2) Order By Nombre, Clasificacion")
            .arg(condicion(QStringLiteral("DicNombre"), QStringLiteral("CCoNombre")),
                 condicion(QStringLiteral("TCoNombre"), QStringLiteral("CCoNombre"))),
        valores);
    std::vector<Coincidencia> coincidencias;
    for (; !rs->eof(); rs->moveNext()) {
        Coincidencia c;
        c.codigo = enteroColumna(*rs, QStringLiteral("ID"));
        c.nombre = textoColumna(*rs, QStringLiteral("Nombre"));
        c.clasificacion = int16_t(enteroColumna(*rs, QStringLiteral("IDClasificacion")));
        c.nombreClasificacion = textoColumna(*rs, QStringLiteral("Clasificacion"));
        // Known names carry their comment and keep the default class Diccionario.
        if (enteroColumna(*rs, QStringLiteral("Tipo")) == 1) {
            c.comentario = textoColumna(*rs, QStringLiteral("Comentario"));
        } else {
            const QString cfg = textoColumna(*rs, QStringLiteral("CFG"));
            const double cuenta = vb::Val(ValorCFG2(cfg, 0));
            // A type is configured when it has a stored configuration and is a receipt, or when
            // field 0 does not read -1 and either reads above 0 or its CCoMuevePesos is not 1.
            // Field 0 reading 0 counts where MuevePesos is 0 but not where it is 1.
            const bool configurado
                = !cfg.isEmpty()
                  && (c.clasificacion == kRecibo
                      || (cuenta != -1
                          && (cuenta > 0
                              || enteroColumna(*rs, QStringLiteral("MuevePesos")) != 1)));
            c.clase = configurado ? Coincidencia::Configurado : Coincidencia::SinConfigurar;
        }
        coincidencias.push_back(c);
    }
    return coincidencias;
}

QString NombreSucursal(db::Connection &conexion, int32_t sucursal)
{
    // Any exception while opening or reading gives an empty name instead of reaching the caller.
    try {
        const std::array<vb::Variant, 1> id{vb::Variant(sucursal)};
        auto rs = consultar(conexion,
                            QStringLiteral("Select SucNombre From Sucursales Where SucID = ?"), id);
        return rs->eof() ? QString() : textoColumna(*rs, QStringLiteral("SucNombre"));
    } catch (...) {
        return {};
    }
}

} // namespace doctypecfg
