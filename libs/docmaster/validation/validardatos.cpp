// Whether a document record may be saved as it stands: the type's behaviour at the branch and
// the lines' account and article data are loaded, the header is checked and compared with the
// stored row, and the lines go to the account and article rules.

#include "articulos.h"
#include "cuentas.h"
#include "cuentascerradas.h"
#include "mensajes.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/clsdcomprobante.h"
#include "docmaster/save/numeracion.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "doctypecfg/clscfgrecibos.h"
#include "doctypecfg/clscfgtipos.h"
#include "doctypecfg/valorescfg.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <array>

namespace docmaster {

namespace {

// Classification code of receipts; new documents of this class read their numbering mode from the
// receipt settings layout.
constexpr int16_t kClasificacionRecibo = 8;
// Numbering mode in which the number is assigned automatically; such documents skip the
// required-number check and, when new in state 0, the taken-number check.
constexpr uint8_t kNumeracionAutomatica = 3;
// Stock group of transfers; a transfer with currency 0 takes the company's accounting currency.
constexpr uint8_t kGrupoTraslado = 4;
// Stored state that makes ValidarDatos return 0 without setting any error text.
constexpr int kEstadoEliminado = 9;
// Separator between the error heading and the error's text in the messages built for code 9.
const QString kSalto = QStringLiteral("\r\n");

// A column holding 1; a bit column reads as True.
// The numeric value a configuration field starts with ("" gives 0).
double campo(const QString &texto)
{
    // Example: a settings value "3;x" gives 3 and "" gives 0. The callers then convert the result
    // with CByte or CLng.
    return vb::Val(texto);
}

// Every database step of the validation goes through this. A document without a connection raises
// the "object variable not set" error, which the callers turn into result 9.
db::Connection &conexionDe(const clsDComprobante &doc)
{
    if (doc.conexion() == nullptr)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsDComprobante"));
    return *doc.conexion();
}

// What the stored row of a document says (all 0 or false without one).
struct Guardado {
    int estado = 0;
    int32_t asiento = 0;
    vb::Date fecha{};
    bool sello = false; // the caller's stamp differs from the stored one
    bool creditoEmitido = false;
    int16_t moneda = 0;
    vb::Currency total{};
    double tc = 0;
};

// With no stored row for the ID, the defaults are returned, so none of the comparisons in
// ValidarDatos can refuse.
Guardado leerGuardado(db::Connection &conexion, const clsDComprobante &doc)
{
    Guardado g;
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT ComFecha, ComMoneda, ComTotal, ComTC, ComEstado, ComAsiento, "
                       "ComFechaModificacion, ")
        + QStringLiteral(" CCoOperaContado, CCoEmitido, CCoMuevePesos ")
        + QStringLiteral(" FROM cceComprobantes")
        + QStringLiteral(" INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                         "cceTipoComprobante.TCoCodigo")
        + QStringLiteral(
            " INNER JOIN sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
            "sisClasificacionComprobante.CCoCodigo")
        + QStringLiteral(" WHERE ComID = ") + QString::number(doc.ID));
    if (fila->eof())
        return g;
    const auto col = [&](const char *nombre) -> const vb::Variant & {
        return fila->value(QString::fromLatin1(nombre));
    };
    if (!col("ComEstado").isNull())
        g.estado = vb::CInt(col("ComEstado"));
    if (!col("ComAsiento").isNull())
        g.asiento = vb::CLng(col("ComAsiento"));
    g.fecha = vb::CDate(col("ComFecha"));
    // A stored row without a stamp cannot be compared: VB's Invalid use of Null.
    if (col("ComFechaModificacion").isNull())
        vb::raise(vb::err::InvalidUseOfNull, QStringLiteral("ValidarDatos"));
    // Compares the date serials directly. Any difference between the loaded stamp and the stored
    // one, however small, counts as a change by another application.
    g.sello = doc.Modificado.serial != vb::CDate(col("ComFechaModificacion")).serial;
    // Marks documents of a class that is not cash, is emitted (CCoEmitido 1, while -1 marks a
    // received class in claseRecibida) and moves money. Only these are later checked for payments.
    g.creditoEmitido = vb::CLng(col("CCoOperaContado")) == 0 && vb::CLng(col("CCoEmitido")) == 1
                       && EsUno(col("CCoMuevePesos"));
    // Currency, total and rate are only read for documents already in an entry. Only then does
    // ValidarDatos compare them, so for other documents they keep their zero defaults.
    if (g.asiento > 0) {
        g.moneda = vb::CInt(col("ComMoneda"));
        g.total = vb::CCur(col("ComTotal"));
        g.tc = vb::CDbl(col("ComTC"));
    }
    return g;
}

// True when any payment row names the document, either as the paid document or as the receipt or
// note that paid it.
bool tienePagos(db::Connection &conexion, int32_t id)
{
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT TOP 1 CPaComprobante FROM cceComprobantePago ")
        + QStringLiteral(" WHERE CPaComprobante = ") + QString::number(id)
        + QStringLiteral(" OR CPaReciboNota = ") + QString::number(id));
    return !fila->eof();
}

// Whether the type's class is one the company receives; read apart from the type's settings at
// the branch, which a received type need not have.
bool claseRecibida(db::Connection &conexion, int32_t tipo)
{
    // The type is bound as a query parameter; the other queries of this file splice the numbers
    // into the SQL text.
    const std::array<vb::Variant, 1> clave{vb::Variant(tipo)};
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT CCoEmitido FROM cceTipoComprobante INNER JOIN "
                       "sisClasificacionComprobante ON TCoClasificacion = CCoCodigo "
                       "WHERE TCoCodigo = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // Only the value -1 counts as received; an unknown type is treated as not received.
    return !fila->eof() && vb::CLng(fila->value(0)) == -1;
}

// Loads the type's behaviour at the branch and the data of the lines' accounts and articles;
// regroups the account lines by account and drops those whose account cannot take entries.
void cargarCampos(clsDComprobante &doc)
{
    db::Connection &conexion = conexionDe(doc);
    clsDComprobante::Contexto &ctx = doc.contexto;
    // Reset on every call, so a value loaded for an earlier type is not left in place when this
    // type has no settings row.
    ctx.NumeroObligatorio = false;
    ctx.Recibido = claseRecibida(conexion, doc.Tipo);
    int16_t clasificacion = 0;
    QString configuracion;
    {
        // The filter on TCVSucursal in WHERE drops rows that the LEFT JOIN left without settings.
        // An unknown type, or a type with no settings at this branch, therefore yields no row, and
        // the other context fields keep whatever they held before.
        auto fila = conexion.openResultset(
            QStringLiteral(
                "SELECT TCoClasificacion, TCoNumeroObligatorio, CCoMueveStock, CCoMuevePesos, "
                "CCoGrupoStock, EmpMonedaContabilidad, TCVValoresCFG, ")
            + QStringLiteral(" MonRedondeo") + QStringLiteral(" FROM (((cceTipoComprobante")
            + QStringLiteral(
                " INNER JOIN sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
                "sisClasificacionComprobante.CCoCodigo) ")
            + QStringLiteral(
                " INNER JOIN cceEmpresas ON cceTipoComprobante.TCoIDEmpresa = cceEmpresas.EmpID) ")
            + QStringLiteral(
                " LEFT OUTER JOIN TipoComprobanteValores ON cceTipoComprobante.TCoCodigo = "
                "TipoComprobanteValores.TCVTipoComprobante) ")
            + QStringLiteral(" LEFT OUTER JOIN genMonedas ON genMonedas.MonID =  ")
            + QString::number(doc.Moneda) + QStringLiteral(" WHERE TCoCodigo = ")
            + QString::number(doc.Tipo) + QStringLiteral(" AND TCVSucursal = ")
            + QString::number(doc.Sucursal));
        if (!fila->eof()) {
            const auto col = [&](const char *nombre) -> const vb::Variant & {
                return fila->value(QString::fromLatin1(nombre));
            };
            clasificacion = vb::CInt(col("TCoClasificacion"));
            ctx.GrupoStock = vb::CByte(col("CCoGrupoStock"));
            ctx.MuevePesos = EsUno(col("CCoMuevePesos"));
            ctx.MueveStock = EsUno(col("CCoMueveStock"));
            if (!col("TCoNumeroObligatorio").isNull())
                ctx.NumeroObligatorio = EsUno(col("TCoNumeroObligatorio"));
            configuracion = ValorATexto(col("TCVValoresCFG"));
            if (!col("EmpMonedaContabilidad").isNull())
                ctx.MonedaContabilidad = vb::CInt(col("EmpMonedaContabilidad"));
            // The rounding text is trimmed; an empty value reaches the account and article rules
            // as an empty string.
            ctx.Redondeo = ValorATexto(col("MonRedondeo")).trimmed();
        }
    }

    // The lists may repeat an ID when several lines share an account or article; the IN list
    // accepts duplicates.
    const std::vector<clsDCuenta *> cuentas = doc.lineasCuenta();
    const std::vector<clsDArticulo *> articulos = doc.lineasArticulo();
    QStringList listaCuentas;
    for (const clsDCuenta *linea : cuentas)
        listaCuentas << QString::number(linea->Cuenta);
    QStringList listaArticulos;
    for (const clsDArticulo *linea : articulos)
        listaArticulos << QString::number(linea->Articulo);
    QString sql;
    // Folder accounts are excluded, as are IDs missing from cceCuentas. Lines naming such accounts
    // get no row, never enter the regrouped list, and are removed when the lines are replaced
    // below.
    if (!listaCuentas.isEmpty())
        sql = QStringLiteral(
                  "SELECT 1 AS Tipo, CueID AS VID, CueNombre AS Nombre, CDAReferencia AS V1, "
                  "CDAVtosDiferidos AS V2")
              + QStringLiteral(" FROM cceCuentas")
              + QStringLiteral(" LEFT OUTER JOIN cceCuentasDatosAdicionales ON cceCuentas.CueID = "
                               "cceCuentasDatosAdicionales.CDAIDCuenta")
              + QStringLiteral(" WHERE CueEsCarpeta = 0 And CueID IN (")
              + listaCuentas.join(QLatin1Char(',')) + QLatin1Char(')');
    // Both queries yield the same five columns, so one resultset serves both kinds of line, told
    // apart by the Tipo column.
    if (!listaCuentas.isEmpty() && !listaArticulos.isEmpty())
        sql += QStringLiteral(" UNION ALL");
    if (!listaArticulos.isEmpty())
        sql += QStringLiteral(
                   " SELECT 2 AS Tipo, ArtID AS VID, '' AS Nombre, TArMueveStock AS V1, 0 AS V2")
               + QStringLiteral(" FROM (Articulo ")
               + QStringLiteral(
                   " INNER JOIN TipoArticulo ON Articulo.ArtTipo = TipoArticulo.TArID)")
               + QStringLiteral(" WHERE ArtID IN (") + listaArticulos.join(QLatin1Char(','))
               + QLatin1Char(')');
    // With neither account nor article lines there is nothing to load. The raise reaches
    // ValidarDatos, which returns 9 under the CargarCamposParaValidaciones heading.
    if (sql.isEmpty())
        vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("CargarCamposParaValidaciones"));

    // Lines are regrouped in the order the account rows arrive, and lines with the same account
    // end up next to each other. Example: lines for accounts 5, 7, 5 become 5, 5, 7 if the row for
    // 5 comes first.
    std::vector<clsDCuenta *> agrupadas;
    auto filas = conexion.openResultset(sql);
    for (; !filas->eof(); filas->moveNext()) {
        const int32_t vid = vb::CLng(filas->value(QStringLiteral("VID")));
        const vb::Variant &v1 = filas->value(QStringLiteral("V1"));
        if (vb::CLng(filas->value(QStringLiteral("Tipo"))) == 1) {
            const vb::Variant &v2 = filas->value(QStringLiteral("V2"));
            // No break here: every line carrying this account takes the row's data and is
            // appended.
            for (clsDCuenta *linea : cuentas) {
                if (linea->Cuenta != vid)
                    continue;
                linea->NombreCuenta = vb::CStr(filas->value(QStringLiteral("Nombre"))).trimmed();
                // Without a row of additional data, the LEFT JOIN gives Null and the reference
                // type becomes 0. A Null deferred-due value leaves the line's VtosDiferidos
                // unchanged.
                linea->TipoReferencia = v1.isNull() ? uint8_t(0) : vb::CByte(v1);
                if (!v2.isNull())
                    linea->VtosDiferidos = EsUno(v2);
                agrupadas.push_back(linea);
            }
        } else {
            // The loop stops at the first line with this article, so only that line has MueveStock
            // set from the row.
            for (clsDArticulo *linea : articulos) {
                if (linea->Articulo == vid) {
                    linea->MueveStock = EsUno(v1);
                    break;
                }
            }
        }
    }
    filas->close();
    // Must come after the loop: from here on, lineasCuenta returns only the regrouped lines.
    doc.reemplazarLineasCuenta(agrupadas);

    // Without a settings text, numbering mode, stock moment and main account keep their earlier
    // values, and the default below is not applied.
    if (configuracion.isEmpty())
        return;
    using doctypecfg::VALORCFG_ENUM;
    // Only a new receipt reads the receipt layout, and from it only the numbering mode. A stored
    // receipt reads the general layout, like every other type.
    if (doc.ID == 0 && clasificacion == kClasificacionRecibo) {
        ctx.ModalidadNumeracion = vb::CByte(vb::Variant(campo(doctypecfg::clsCFGRecibos::ValorCFG2(
            configuracion,
            static_cast<int32_t>(doctypecfg::VALORCFGREC_ENUM::COM_ModalidadNumeracion)))));
    } else {
        ctx.MueveStockMomento = vb::CByte(vb::Variant(campo(doctypecfg::clsCFGTipos::ValorCFG2(
            configuracion, VALORCFG_ENUM::Com_MueveStockMomento))));
        ctx.ModalidadNumeracion = vb::CByte(vb::Variant(campo(doctypecfg::clsCFGTipos::ValorCFG2(
            configuracion, VALORCFG_ENUM::COM_ModalidadNumeracion))));
        ctx.CuentaPrincipal = vb::CLng(vb::Variant(campo(
            doctypecfg::clsCFGTipos::ValorCFG2(configuracion, VALORCFG_ENUM::Com_CtaPrincipal))));
    }
    // A new document with no numbering mode set gets mode 1.
    if (doc.ID == 0 && ctx.ModalidadNumeracion == 0)
        ctx.ModalidadNumeracion = 1;
}

// Writes the code's text with its placeholders still in place and returns the refusal value 0.
uint8_t rechazar(clsDComprobante &doc, int32_t codigo)
{
    doc.error() = MensajeValidacion(codigo);
    return 0;
}

} // namespace

uint8_t clsDComprobante::ValidarDatos()
{
    try {
        // A negative ID carries a prefixed ID. Example: ID -57 sets IDPrefijado to 57, and the
        // record is then validated as new with ID 0.
        if (ID < 0) {
            IDPrefijado = -ID;
            ID = 0;
        }
        if (!tieneColecciones())
            return rechazar(*this, 126);
        try {
            // Errors while loading are reported under their own heading and end the check with 9.
            // Nothing after this point runs on a partly loaded context.
            cargarCampos(*this);
        } catch (const vb::Error &e) {
            m_error
                = QStringLiteral("Error - CargarCamposParaValidaciones") + kSalto + TextoError(e);
            return 9;
        }
        // Done before the required-data check, so a transfer with currency 0 is not refused for
        // the missing currency.
        if (contexto.GrupoStock == kGrupoTraslado && Moneda == 0)
            Moneda = contexto.MonedaContabilidad;
        // A missing number counts only when the type requires one, numbering is not automatic, and
        // EsEstadoNormal accepts the document's state.
        const bool faltaNumero = contexto.NumeroObligatorio && Numero.trimmed().isEmpty()
                                 && contexto.ModalidadNumeracion != kNumeracionAutomatica
                                 && EsEstadoNormal(Estado);
        // A branch is only required when the type moves stock.
        if (Tipo < 1 || Moneda < 1 || Empresa < 1 || faltaNumero
            || (Sucursal < 1 && contexto.MueveStock))
            return rechazar(*this, 102);
        const std::vector<clsDCuenta *> cuentas = lineasCuenta();
        // Tested on the lines left after cargarCampos. A document whose accounts were all folders
        // or unknown is refused here if it moves money.
        if (cuentas.empty() && contexto.MuevePesos)
            return rechazar(*this, 144);
        // In the accounting currency the exchange rate must be exactly 1.
        if (TipoCambio != 1 && Moneda == contexto.MonedaContabilidad)
            return rechazar(*this, 125);

        db::Connection &conexion = conexionDe(*this);
        Guardado guardado;
        // Only stored documents are compared with their row; a new one keeps the zero defaults,
        // including state 0.
        if (ID > 0) {
            guardado = leerGuardado(conexion, *this);
            if (guardado.sello)
                return rechazar(*this, 141);
            // A document already in an entry may not change its date, currency, total or rate. The
            // total is compared on its scaled integer value.
            if (guardado.asiento > 0
                && (Fecha.serial != guardado.fecha.serial || Moneda != guardado.moneda
                    || ImporteTotal.scaled != guardado.total.scaled || TipoCambio != guardado.tc))
                return rechazar(*this, 152);
            if (guardado.creditoEmitido && tienePagos(conexion, ID))
                return rechazar(*this, 153);
        }
        // Tested for new documents too, where the default state 0 never matches.
        if (guardado.estado == kEstadoEliminado)
            return 0;
        const int16_t tipo = static_cast<int16_t>(Tipo);
        // These two rules refuse whenever the text they are handed is not empty; they get a
        // fresh one, so that the text of an earlier refusal does not refuse a corrected record.
        QString texto;
        // The automatic numbering check runs only for state 0, and only when the document is new
        // or its date changed. Its text goes to m_error unchanged.
        if (contexto.ModalidadNumeracion == kNumeracionAutomatica && Estado == 0
            && (ID == 0 || Fecha.serial != guardado.fecha.serial)
            && !ValidarNumeracionAutomatica(conexion, Empresa, Sucursal, ID, Fecha, tipo, Numero,
                                            texto)) {
            m_error = texto;
            return 0;
        }
        // A number of the company's own that another document already carries would be refused
        // by the database's key in the middle of the save.
        const QString numero = Numero.trimmed();
        // A new document numbered automatically in state 0 gets its number during the save, so the
        // number it carries now is not checked.
        const bool numeraAlGrabar
            = ID == 0 && contexto.ModalidadNumeracion == kNumeracionAutomatica && Estado == 0;
        // Received documents carry numbers issued by others and are not checked against this
        // branch's numbers.
        if (!contexto.Recibido && !numero.isEmpty() && !numeraAlGrabar
            && NumeroOcupado(conexion, Tipo, Sucursal, numero, ID)) {
            m_error = MensajeValidacion(160, numero);
            return 0;
        }
        // For a document in an entry, only the entry-account rule is applied: its success returns
        // 1 at once, and ValidarCuentas and the article rules are not run.
        if (guardado.asiento > 0) {
            if (ValidarCuentasAR(conexion, ID, cuentas, texto) == 1)
                return 1;
            m_error = texto;
            return 0;
        }
        // ValidarCuentas writes its refusal text straight into m_error; any result other than 1
        // becomes 0 here, including its own 9.
        if (contexto.MuevePesos
            && ValidarCuentas(conexion, QKEYAPP, contexto.MonedaContabilidad, ID, Fecha, tipo,
                              Moneda, ImporteTotal, TipoCambio, cuentas, contexto.Redondeo, m_error)
                   != 1)
            return 0;
        // A type that does not move stock is accepted once the account rules pass.
        if (!contexto.MueveStock)
            return 1;
        // The line lists are taken again here, after the regrouping, and the stored state is
        // narrowed to a byte. Any result other than 1, including 9, is returned as 0.
        return ValidarArticulos(conexion, ID, contexto.MueveStockMomento, contexto.GrupoStock,
                                static_cast<uint8_t>(guardado.estado), lineasArticulo(),
                                lineasCuenta(), contexto.CuentaPrincipal, contexto.Redondeo,
                                m_error)
                       == 1
                   ? 1
                   : 0;
    } catch (const vb::Error &e) {
        // Errors from the rest of the check, including the database reads and the rules, end it
        // with 9 under the ValidarDatos heading.
        m_error = QStringLiteral("Error - ValidarDatos") + kSalto + TextoError(e);
        return 9;
    }
}

} // namespace docmaster
