/*
 * Decides whether a stored document may move to another state, returning 1 allowed or 0 refused
 * with the message in `error`. ValidarEstadoComprobante reads the document with its type,
 * classification and branch settings, and fills `datos` with the current state, stock group,
 * numbering mode and settings and relation flags. It then applies, in turn, the transition table,
 * closed accounts and processed references, automatic-numbering limits, moved goods, receipt
 * relations and other active relations; the first refusal wins. The helpers each run one query and
 * report whether a row came back. Errors from queries and conversions in ValidarEstadoComprobante
 * reach its caller, while ValidarCuentasCerradasCambiarEstado and the numbering check catch their
 * own.
 */
#include "estado.h"

#include "articulos.h"
#include "cuentascerradas.h"
#include "mensajes.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "doctypecfg/clscfgrecibos.h"
#include "doctypecfg/clscfgtipos.h"
#include "doctypecfg/valorescfg.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace docmaster {

namespace {

constexpr int16_t kClasificacionRecibo = 8;
constexpr int16_t kClasificacionNotaCredito = 9;
constexpr uint8_t kNumeracionAutomatica = 3;
constexpr uint8_t kGrupoTraslado = 4;

// Closes the result set before answering, so callers get only the yes or no.
bool hayFila(db::Connection &conexion, const QString &sql)
{
    auto filas = conexion.openResultset(sql);
    const bool hay = !filas->eof();
    filas->close();
    return hay;
}

// Transition table by current state: 3 may go to 9, 0 or -1; 9 may go to -1, or to 0 unless a
// receipt; 4 may go to 9, or to 0 unless a receipt; a normal state may go only to 9 or 4; any
// other state may go nowhere. For example, a receipt in state 9 cannot return to 0.
bool transicionPermitida(int estadoActual, int destino, int16_t clasificacion)
{
    const bool recibo = clasificacion == kClasificacionRecibo;
    switch (estadoActual) {
    case 3:
        return destino == 9 || destino == 0 || destino == -1;
    case 9:
        return destino == -1 || (destino == 0 && !recibo);
    case 4:
        return destino == 9 || (destino == 0 && !recibo);
    default:
        return EsEstadoNormal(static_cast<uint8_t>(estadoActual)) && (destino == 9 || destino == 4);
    }
}

// Whether the save found settings for the type at the document's branch: the same lookup that
// decides whether the save moves stock (a document stored without a branch was looked up at 0).
bool tipoConAjustes(db::Connection &conexion, int16_t tipo, const vb::Variant &sucursal)
{
    const int32_t local = sucursal.isNull() ? 0 : vb::CLng(sucursal);
    return hayFila(conexion,
                   QStringLiteral("SELECT TCVTipoComprobante FROM TipoComprobanteValores WHERE "
                                  "TCVTipoComprobante = ")
                       + QString::number(tipo) + QStringLiteral(" AND TCVSucursal = ")
                       + QString::number(local));
}

// True when any article line of the document has `columna` different from its quantity. The column
// name enters the SQL as is, and the callers here pass literal names.
bool mercaderiaTocada(db::Connection &conexion, int32_t id, const char *columna)
{
    return hayFila(conexion,
                   QStringLiteral("Select * From ComprobanteArticulo ")
                       + QStringLiteral(" Where CArComprobante= ") + QString::number(id)
                       + QStringLiteral(" And %1 <> CArCantidad").arg(QLatin1String(columna)));
}

} // namespace

uint8_t ValidarCuentasCerradasCambiarEstado(db::Connection &conexion, int32_t idComprobante,
                                            QString &error)
{
    try {
        // The left joins give one row per account line, or one empty row. A null close date or a
        // null reference state is skipped.
        auto filas = conexion.openResultset(
            QStringLiteral("Select ComFecha, CueDeshabilitada, CueFechaCerrada, CueNombre, "
                           "CueCodigo, RefID, RefEstado ")
            + QStringLiteral(" From ( ( ( cceComprobantes ")
            + QStringLiteral(" Left Outer Join cceComprobanteCuenta ON cceComprobantes.ComID = "
                             "cceComprobanteCuenta.CCuIDComprobante)")
            + QStringLiteral(" Left Outer Join cceReferencias ON cceReferencias.RefID = "
                             "cceComprobanteCuenta.CCuIDReferencia)")
            + QStringLiteral(" Left Outer Join cceCuentas On cceComprobanteCuenta.CCuIDCuenta = "
                             "cceCuentas.CueID)")
            + QStringLiteral(" Where ComID = ") + QString::number(idComprobante));
        for (; !filas->eof(); filas->moveNext()) {
            const QString cuenta
                = ArmarCodigoNombre(ValorATexto(filas->value(QStringLiteral("CueCodigo"))),
                                    ValorATexto(filas->value(QStringLiteral("CueNombre"))));
            const vb::Variant &cerrada = filas->value(QStringLiteral("CueFechaCerrada"));
            // Refuses with 127 when an account is closed on or after the document date, and with
            // 128 when a reference has a state above 10; the first such row decides. On success
            // `error` is left untouched.
            if (!cerrada.isNull()
                && vb::CDate(cerrada).serial
                       >= vb::CDate(filas->value(QStringLiteral("ComFecha"))).serial) {
                error = MensajeValidacion(127, cuenta);
                return 0;
            }
            const vb::Variant &refEstado = filas->value(QStringLiteral("RefEstado"));
            if (!refEstado.isNull() && vb::CInt(refEstado) > 10) {
                error = MensajeValidacion(128, cuenta);
                return 0;
            }
        }
        return 1;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarCuentasCerradasCambiarEstado\r\n") + TextoError(e);
        return 9;
    }
}

bool TieneRelacionRecibo(db::Connection &conexion, int32_t idComprobante)
{
    // Both branches share the document, type and relation joins, and the relation may name the
    // document on either side.
    const QString comienzo
        = QStringLiteral("Select ComID From (( cceComprobantes ")
          + QStringLiteral(" INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                           "cceTipoComprobante.TCoCodigo)")
          + QStringLiteral(
              " INNER JOIN RelacionDocs ON (RelacionDocs.RelDoc1 = cceComprobantes.ComID OR "
              "RelacionDocs.RelDoc2 = cceComprobantes.ComID) )")
          + QStringLiteral(" Where ComID = ") + QString::number(idComprobante);
    // Kind-1 relations count for receipts (classification 8), and for credit notes (9) only when
    // the note has no article lines.
    return hayFila(
        conexion,
        comienzo + QStringLiteral(" And TCoClasificacion = 8") + QStringLiteral(" And RelTipo = 1")
            + QStringLiteral(" UNION ALL ") + comienzo + QStringLiteral(" And TCoClasificacion = 9")
            + QStringLiteral(" And ComID NOT IN (Select CArComprobante From ComprobanteArticulo)")
            + QStringLiteral(" And RelTipo = 1"));
}

bool ExistenCobranzasPosteriores(db::Connection &conexion, int32_t idRecibo, int32_t idCredito)
{
    // Finds payments of this receipt or note on a document that another receipt or note paid
    // later: with a higher CPaOrden (null read as 0), or with the same order and a higher
    // CPaReciboNota. For example, another receipt with order 2 on the same document is later than
    // this one with order 1.
    QString sql = QStringLiteral("SELECT * FROM cceComprobantePago C1")
                  + QStringLiteral(" WHERE C1.CPaReciboNota = ") + QString::number(idRecibo)
                  + QStringLiteral(" AND EXISTS (")
                  + QStringLiteral(" SELECT * FROM cceComprobantePago C2")
                  + QStringLiteral(" WHERE C1.CPaComprobante = C2.CPaComprobante And "
                                   "C1.CPaReciboNota <> C2.CPaReciboNota")
                  + QStringLiteral(" AND ( (ISNULL(C2.CPaOrden, 0) > ISNULL(C1.CPaOrden, 0))")
                  + QStringLiteral(
                      " OR (ISNULL(C2.CPaOrden, 0) = ISNULL(C1.CPaOrden, 0) AND C2.CPaReciboNota > "
                      "C1.CPaReciboNota) ) )");
    // With a credit id the search is limited to payments on that document; 0 means any document.
    if (idCredito != 0)
        sql += QStringLiteral(" AND C1.CPaComprobante = ") + QString::number(idCredito);
    return hayFila(conexion, sql);
}

bool DocumentoEnProceso(db::Connection &conexion, const QString &lista)
{
    QStringList ids;
    // Each item goes through CLng before joining, so the IN lists hold only numbers, and an item
    // CLng cannot read raises to the caller. For example, "1, 2" gives "1,2".
    for (const QString &item : lista.split(QLatin1Char(',')))
        ids << QString::number(vb::CLng(vb::Variant(item.trimmed())));
    const QString enLista = ids.join(QLatin1Char(','));
    // The document counts as in process when it appears in either ProIDCompMP or ProIDCompPF.
    return hayFila(conexion, QStringLiteral("SELECT ProID FROM Procesos ")
                                 + QStringLiteral(" WHERE ProIDCompMP IN (") + enLista
                                 + QStringLiteral(") OR ProIDCompPF IN (") + enLista
                                 + QStringLiteral(")"));
}

uint8_t ValidarEstadoComprobante(db::Connection &conexion, int16_t idEmpresa, int32_t idSucursal,
                                 int32_t idComprobante, int16_t idEstado, uint8_t moverStock,
                                 EstadoGuardado &datos, QString &error)
{
    // These outputs are reset before anything can refuse; the other fields of `datos` keep their
    // previous values when the document is not found.
    datos.EstadoActual = 0;
    datos.ReciboRelacionado = false;
    // Reason to refuse before the transitions are checked: 1 in an entry, 2 not found, 3 number
    // missing, 4 in process. `codigos` maps each reason to its message.
    int motivo = 0;
    int16_t clasificacion = 0;
    vb::Date fechaDoc{};
    int16_t tipoDoc = 0;
    {
        // The settings join keeps only rows for the document's branch or with no settings. A type
        // whose settings exist only for other branches returns no row and reads as not found
        // (131).
        auto fila = conexion.openResultset(
            QStringLiteral("Select ComNumero, ComFecha, ComTipo, ComSucursal, ComEstado, "
                           "ComAsiento, CCoGrupoStock, TCVValoresCFG, "
                           "TCoClasificacion, TCoNumeroObligatorio ")
            + QStringLiteral(" From (((cceComprobantes ")
            + QStringLiteral(" INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = "
                             "cceTipoComprobante.TCoCodigo)")
            + QStringLiteral(
                " INNER JOIN sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
                "sisClasificacionComprobante.CCoCodigo) ")
            + QStringLiteral(
                " LEFT OUTER JOIN TipoComprobanteValores ON cceTipoComprobante.TCoCodigo = "
                "TipoComprobanteValores.TCVTipoComprobante)")
            + QStringLiteral(" Where ComID = ") + QString::number(idComprobante)
            + QStringLiteral(" And (TCVSucursal = ") + QString::number(idSucursal)
            + QStringLiteral(" OR TCVSucursal IS NULL)"));
        if (fila->eof()) {
            motivo = 2;
        } else {
            const auto col = [&](const char *nombre) -> const vb::Variant & {
                return fila->value(QString::fromLatin1(nombre));
            };
            if (!col("ComEstado").isNull())
                datos.EstadoActual = vb::CByte(col("ComEstado"));
            if (!col("ComAsiento").isNull() && vb::CLng(col("ComAsiento")) > 0)
                motivo = 1;
            const QString config = ValorATexto(col("TCVValoresCFG"));
            datos.GrupoStock = vb::CByte(col("CCoGrupoStock"));
            clasificacion = vb::CInt(col("TCoClasificacion"));
            fechaDoc = vb::CDate(col("ComFecha"));
            tipoDoc = vb::CInt(col("ComTipo"));
            datos.TipoConAjustes = tipoConAjustes(conexion, tipoDoc, col("ComSucursal"));
            // Targets below -1 become positive (-9 becomes 9) when the document already has a
            // state or the target is -9 or -4, and this also skips the in-process check. A
            // stateless document with any other target is checked, and 158 then replaces the entry
            // reason.
            if (datos.EstadoActual != 0 || idEstado == -9 || idEstado == -4) {
                if (idEstado < -1)
                    idEstado = static_cast<int16_t>(-idEstado);
            } else if (DocumentoEnProceso(conexion, QString::number(idComprobante))) {
                motivo = 4;
            }
            const QString campo
                = clasificacion == kClasificacionRecibo
                      ? doctypecfg::clsCFGRecibos::ValorCFG2(
                          config, static_cast<int32_t>(
                                      doctypecfg::VALORCFGREC_ENUM::COM_ModalidadNumeracion))
                      : doctypecfg::clsCFGTipos::ValorCFG2(config,
                                                           doctypecfg::COM_ModalidadNumeracion);
            // Receipts read their numbering mode from the receipt configuration and other types
            // from the type configuration; Val gives 0 for text that is not a number.
            datos.Modalidad = vb::CByte(vb::Variant(vb::Val(campo)));
            // A missing number is refused (155) only for a normal target when the type requires a
            // number and numbering is not automatic. Targets of -1, and documents with an earlier
            // reason, skip this check.
            if (motivo == 0 && idEstado != -1) {
                const bool obligatorio = !col("TCoNumeroObligatorio").isNull()
                                         && vb::CBool(col("TCoNumeroObligatorio"));
                if (col("ComNumero").isNull() && idEstado >= 0
                    && EsEstadoNormal(static_cast<uint8_t>(idEstado))
                    && datos.Modalidad != kNumeracionAutomatica && obligatorio)
                    motivo = 3;
            }
        }
    }
    if (motivo != 0) {
        static const int32_t codigos[] = {0, 132, 131, 155, 158};
        error = MensajeValidacion(codigos[motivo]);
        return 0;
    }
    const int actual = datos.EstadoActual;
    if (!transicionPermitida(actual, idEstado, clasificacion)) {
        error = MensajeValidacion(130);
        return 0;
    }
    const bool normal = EsEstadoNormal(datos.EstadoActual);
    // Closed accounts and processed references are checked when leaving a normal state or when
    // going back to 0; a failure (9) is passed on as is.
    if (normal || idEstado == 0) {
        const uint8_t r = ValidarCuentasCerradasCambiarEstado(conexion, idComprobante, error);
        if (r != 1)
            return r;
    }
    const bool automatica = datos.Modalidad == kNumeracionAutomatica;
    // With automatic numbering, states 9 and -1 cannot be reached from 4 (135) or from a normal
    // state (137).
    if (actual == 4 && (idEstado == 9 || idEstado == -1) && automatica) {
        error = MensajeValidacion(135);
        return 0;
    }
    if (normal && (idEstado == 9 || idEstado == -1) && automatica) {
        error = MensajeValidacion(137);
        return 0;
    }
    // Returning to 0 from 9 or 3 under automatic numbering checks the number order with an empty
    // number, that is, against the branch's next automatic number.
    if ((actual == 9 || actual == 3) && idEstado == 0 && automatica
        && !ValidarNumeracionAutomatica(conexion, idEmpresa, idSucursal, idComprobante, fechaDoc,
                                        tipoDoc, QString(), error))
        return 0;
    // For a document in a stock group: without stock movement, any line whose CArFalta1 differs
    // from its quantity is refused (133); with stock movement, only transfers check CArFalta2
    // (140).
    if (normal && datos.GrupoStock != 0) {
        if (moverStock == 0) {
            if (mercaderiaTocada(conexion, idComprobante, "CArFalta1")) {
                error = MensajeValidacion(133);
                return 0;
            }
        } else if (datos.GrupoStock == kGrupoTraslado
                   && mercaderiaTocada(conexion, idComprobante, "CArFalta2")) {
            error = MensajeValidacion(140);
            return 0;
        }
    }
    // A receipt or credit note with a kind-1 relation may only go to 4, or to 9 when numbering is
    // not automatic. A receipt going to 9 or 4 is also refused (150) when another receipt or note
    // paid the same documents later.
    if (normal
        && (clasificacion == kClasificacionRecibo || clasificacion == kClasificacionNotaCredito)
        && TieneRelacionRecibo(conexion, idComprobante)) {
        datos.ReciboRelacionado = true;
        if (!(idEstado == 4 || (idEstado == 9 && !automatica))) {
            error = MensajeValidacion(149);
            return 0;
        }
        if (clasificacion == kClasificacionRecibo && (idEstado == 9 || idEstado == 4)
            && ExistenCobranzasPosteriores(conexion, idComprobante, 0)) {
            error = MensajeValidacion(150);
            return 0;
        }
    }
    // Any other active relation is refused (134); a document already found related to a receipt
    // skips this check.
    if (normal && !datos.ReciboRelacionado && HayRelacionActiva(conexion, idComprobante, 0)) {
        error = MensajeValidacion(134);
        return 0;
    }
    return 1;
}

} // namespace docmaster
