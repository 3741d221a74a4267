// The save of a document: validation, then header, account lines with their references and
// article lines with memos, serial numbers and stock, in one transaction.

#include "numeracion.h"
#include "numerosserie.h"
#include "stock.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/recursos.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/clsdcomprobante.h"
#include "docmaster/validation/articulos.h"
#include "docmaster/validation/mensajes.h"

#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <array>

namespace docmaster {

namespace {

// Error number thrown when a new header can't get a key or an automatic number.
constexpr int kErrorClave = 8000;
// Error number thrown for a refusal when errors are not mapped.
constexpr int kErrorRechazo = 8009;
// Numbering mode in which a new document gets its number while saving.
constexpr uint8_t kNumeracionAutomatica = 3;
// Stock group of transfers, whose stock moves using the origin and destination read from
// Traslados.
constexpr uint8_t kGrupoTraslado = 4;
// References in a state above this are left alone when a line goes.
constexpr int16_t kReferenciaProcesada = 10;

// A refusal found inside the transaction: nothing is written.
struct Rechazo {
    // Message number handed to MensajeValidacion when Grabar catches the refusal.
    int32_t codigo;
};

// Gives NULL instead of the value when the condition holds, as for a missing seller or an empty
// memo.
vb::Variant nuloSi(bool nulo, const vb::Variant &valor)
{
    return nulo ? vb::Variant::null() : valor;
}

// The modification stamp of this save in whole seconds, never the one already stored.
vb::Date nuevoSello(const vb::Variant &guardado)
{
    const vb::Date ahora = vb::Now();
    // Rebuilding from date and time parts drops the fractions of a second.
    vb::Date sello = vb::DateSerial(vb::Year(ahora), vb::Month(ahora), vb::Day(ahora));
    sello.serial += vb::TimeSerial(vb::Hour(ahora), vb::Minute(ahora), vb::Second(ahora)).serial;
    // When the stored stamp reads the same, a second is added, so two saves within one second
    // still leave different stamps for the check in cabezal. Stored 10:15:07 and now 10:15:07.4
    // give 10:15:08.
    if (!guardado.isNull() && !guardado.isEmpty()
        && vb::CStr(vb::Variant(sello)) == vb::CStr(guardado))
        sello = vb::DateAdd(QStringLiteral("s"), 1, sello);
    return sello;
}

// Writes one document's rows inside an open transaction. cabezal runs first, and its key is passed
// to cuentas and articulos. It holds references to the document and the connection, so it lives
// only within one Grabar call.
class Guardado {
public:
    Guardado(clsDComprobante &doc, db::Connection &conexion, uint8_t moverStock)
        : m_doc(doc), m_con(conexion), m_moverStock(moverStock)
    {
    }

    int32_t cabezal();
    void cuentas(int32_t id);
    void articulos(int32_t id);

private:
    void liberarReferencia(int32_t id, int32_t referencia, const vb::Variant &importe);

    clsDComprobante &m_doc;
    db::Connection &m_con;
    uint8_t m_moverStock;
};

int32_t Guardado::cabezal()
{
    clsDComprobante &d = m_doc;
    // ID 0 means a new document. Its key is the prefixed one when given, else the table counter,
    // where -1 means failure. d.ID itself is set only by Grabar after the commit.
    const bool nuevo = d.ID == 0;
    int32_t clave = d.ID;
    if (nuevo) {
        clave = d.IDPrefijado;
        if (clave == 0) {
            clave = nuevasUtilidades()->TableCounter(m_con, QStringLiteral("cceComprobantes"));
            if (clave == -1)
                throw vb::Error(kErrorClave,
                                QStringLiteral("Resultado de la función get_TableCounter = -1"),
                                QStringLiteral("GrabarCabezal"));
        }
        // Only a new document in state 0 under automatic numbering gets a number, written as
        // series, hyphen, number: series A and number 15 give A-15.
        if (d.contexto.ModalidadNumeracion == kNumeracionAutomatica && d.Estado == 0) {
            QString serie;
            int32_t numero = 0;
            if (!ObtenerNumeroAutomatico(m_con, d.Tipo, static_cast<int16_t>(d.Sucursal), serie,
                                         numero))
                throw vb::Error(kErrorClave, QStringLiteral("Error - Autonumérico"),
                                QStringLiteral("GrabarCabezal"));
            d.Numero = serie + QLatin1Char('-') + QString::number(numero);
        }
    }
    // The row is looked up by the document's current ID, which is 0 for a new one. With no row
    // found, a header is added under the new key.
    auto fila = m_con.openResultset(QStringLiteral("Select * from cceComprobantes Where ComID = ")
                                        + QString::number(d.ID),
                                    db::CursorType::Dynamic, db::LockType::Values);
    vb::Variant selloGuardado;
    if (fila->eof()) {
        fila->addNew();
        fila->setValue(QStringLiteral("ComID"), vb::Variant(clave));
    } else {
        // Read again inside the transaction: another workstation may have saved since the
        // validation.
        selloGuardado = fila->value(QStringLiteral("ComFechaModificacion"));
        // A missing stamp, or one differing from the one the document holds, refuses the save with
        // message 141 before anything is written.
        if (selloGuardado.isNull() || vb::CDate(selloGuardado).serial != d.Modificado.serial)
            throw Rechazo{141};
        fila->edit();
    }
    const auto poner = [&](const char *columna, const vb::Variant &valor) {
        fila->setValue(QString::fromLatin1(columna), valor);
    };
    poner("ComIDEmpresa", vb::Variant(d.Empresa));
    // The branch is written only when above 0; otherwise an existing header keeps its branch.
    if (d.Sucursal > 0)
        poner("ComSucursal", vb::Variant(d.Sucursal));
    poner("ComEstado", vb::Variant(d.Estado));
    poner("ComFechaEstado", vb::Variant(vb::Now()));
    poner("ComFecha", vb::Variant(d.Fecha));
    poner("ComProveedor", nuloSi(d.Ente <= 0, vb::Variant(d.Ente)));
    poner("ComTipo", vb::Variant(d.Tipo));
    poner("ComNumero", nuloSi(d.Numero.trimmed().isEmpty(), vb::Variant(d.Numero.trimmed())));
    poner("ComRecibido", nuloSi(!d.contexto.Recibido, vb::Variant(int16_t(1))));
    poner("ComMoneda", vb::Variant(d.Moneda));
    poner("ComTotal", vb::Variant(d.ImporteTotal));
    poner("ComTC", vb::Variant(d.TipoCambio));
    poner("ComMemo", nuloSi(d.Memo.trimmed().isEmpty(), vb::Variant(d.Memo)));
    poner("ComSaldoCero", nuloSi(d.SaldoCero != 1, vb::Variant(uint8_t(1))));
    poner("ComFechaModificacion", vb::Variant(nuevoSello(selloGuardado)));
    // User -1 means none: the creation and modification users become NULL and the authorizer is
    // cleared. Otherwise an authorizer of -1 leaves the stored one as it is.
    const vb::Variant usuario = nuloSi(d.Usuario == -1, vb::Variant(d.Usuario));
    if (nuevo)
        poner("ComUsuarioAlta", usuario);
    poner("ComUsuarioModificacion", usuario);
    if (d.Usuario == -1)
        poner("ComUsuarioAutoriza", vb::Variant::null());
    else if (d.UsuarioAutoriza != -1)
        poner("ComUsuarioAutoriza", vb::Variant(d.UsuarioAutoriza));
    // The frequent-document link is set only when the header is created.
    if (nuevo)
        poner("ComMovFrecuente", nuloSi(d.IDCompFrecuente == 0, vb::Variant(d.IDCompFrecuente)));
    poner("ComVendedor", nuloSi(d.Vendedor <= 0, vb::Variant(d.Vendedor)));
    poner("ComPasadoEn", nuloSi(d.PasadoEn == 0, vb::Variant(d.PasadoEn)));
    poner("ComDescuentoGlobal",
          nuloSi(d.PorcDescGlobal.scaled == 0, vb::Variant(d.PorcDescGlobal)));
    fila->update();
    fila->close();
    return nuevo ? clave : d.ID;
}

// A stored line's reference goes with the line, unless another normal document still uses it
// (then only the line's amount leaves it) or it has been processed.
void Guardado::liberarReferencia(int32_t id, int32_t referencia, const vb::Variant &importe)
{
    // The reference counts as shared when any other document using it is in a normal state or has
    // no state.
    auto otros = m_con.openResultset(
        QStringLiteral("Select ComID from cceComprobanteCuenta, cceComprobantes ")
        + QStringLiteral(" Where CCuIDComprobante <> ") + QString::number(id)
        + QStringLiteral(" And CCuIDComprobante = ComID") + QStringLiteral(" And ( ComEstado IN (")
        + EstadosNormalesSQL() + QStringLiteral(") OR ComEstado Is Null )")
        + QStringLiteral(" And CCuIDReferencia = ") + QString::number(referencia));
    const bool compartida = !otros->eof();
    otros->close();
    auto ref = m_con.openResultset(QStringLiteral("Select * from  cceReferencias Where RefID = ")
                                       + QString::number(referencia),
                                   db::CursorType::Dynamic, db::LockType::Values);
    if (!ref->eof()) {
        const vb::Variant &estado = ref->value(QStringLiteral("RefEstado"));
        // Only a reference with no state, or a state up to 10, changes. It is removed when
        // unshared, or else reduced by this line's amount, so 500 - 200 leaves 300. A reference
        // that is missing or above 10 stays as is.
        if (estado.isNull() || vb::CInt(estado) <= kReferenciaProcesada) {
            if (!compartida) {
                ref->deleteRow();
            } else {
                ref->edit();
                ref->setValue(QStringLiteral("RefImporte"),
                              vb::Variant(vb::CDbl(ref->value(QStringLiteral("RefImporte")))
                                          - vb::CDbl(importe)));
                ref->update();
            }
        }
    }
    ref->close();
}

void Guardado::cuentas(int32_t id)
{
    // Every stored line is removed after releasing its reference, then the lines in memory are
    // added anew, so the stored lines end up exactly the document's.
    auto filas = m_con.openResultset(QStringLiteral("SELECT * FROM cceComprobanteCuenta ")
                                         + QStringLiteral(" Where CCuIDComprobante = ")
                                         + QString::number(id),
                                     db::CursorType::Dynamic, db::LockType::Values);
    for (; !filas->eof(); filas->moveNext()) {
        const vb::Variant &referencia = filas->value(QStringLiteral("CCuIDReferencia"));
        if (!referencia.isNull() && vb::CLng(referencia) != 0)
            liberarReferencia(id, vb::CLng(referencia),
                              filas->value(QStringLiteral("CCuImporteCuenta")));
        filas->deleteRow();
    }
    for (clsDCuenta *linea : m_doc.lineasCuenta()) {
        filas->addNew();
        filas->setValue(QStringLiteral("CCuIDComprobante"), vb::Variant(id));
        filas->setValue(QStringLiteral("CCuIDCuenta"), vb::Variant(linea->Cuenta));
        filas->setValue(QStringLiteral("CCuIDProyecto"), vb::Variant(linea->Proyecto));
        filas->setValue(QStringLiteral("CCuIDDepartamento"), vb::Variant(linea->Departamento));
        // The reference is first set to 0, then replaced by the key the reference's own Grabar
        // returns when the line has one.
        filas->setValue(QStringLiteral("CCuIDReferencia"), vb::Variant(int32_t(0)));
        filas->setValue(QStringLiteral("CCuMoneda"), vb::Variant(linea->MonedaCta));
        filas->setValue(QStringLiteral("CCuImporteCuenta"), vb::Variant(linea->ImporteCta));
        // Exactly one of Haber and Debe holds the amount, chosen by VaAlDebe; the other is NULL.
        filas->setValue(QStringLiteral("CCuHaber"),
                        nuloSi(linea->VaAlDebe, vb::Variant(linea->ImporteComp)));
        filas->setValue(QStringLiteral("CCuDebe"),
                        nuloSi(!linea->VaAlDebe, vb::Variant(linea->ImporteComp)));
        if (linea->referencia().ID != clsDReferencia::kSinReferencia)
            filas->setValue(QStringLiteral("CCuIDReferencia"),
                            vb::Variant(linea->referencia().Grabar(m_con)));
        filas->update();
    }
    filas->close();
}

void Guardado::articulos(int32_t id)
{
    clsDComprobante &d = m_doc;
    const QString clave = QString::number(id);
    const bool normal = EsEstadoNormal(d.Estado);
    // Documents outside a normal state move no stock and keep the pending quantities their lines
    // carry.
    const uint8_t mover = normal ? m_moverStock : 0;
    const std::vector<clsDArticulo *> lineas = d.lineasArticulo();
    std::vector<SeriesLinea> series;
    // Series and memos are keyed by the line's IDKey, which is why a change of key below can count
    // as a change.
    bool hayMemos = false;
    for (const clsDArticulo *linea : lineas) {
        if (!linea->NSeries.isEmpty())
            series.emplace_back(linea->IDKey, linea->NSeries);
        hayMemos = hayMemos || !linea->Memo.isEmpty();
    }

    bool hayGuardadas = false;
    bool cambiaron = false;
    {
        auto filas = m_con.openResultset(
            QStringLiteral("SELECT *, ISNULL(CArDescuentoContable, 0) as DescuentoContable, "
                           "ISNULL(CAMMemo, '') CArMemo ")
            + QStringLiteral(" FROM ComprobanteArticulo ")
            + QStringLiteral("LEFT OUTER JOIN ComprobanteArticuloMemo ON CAMComprobante = "
                             "CArComprobante AND CAMID = CArID")
            + QStringLiteral(" WHERE CArComprobante = ") + clave);
        int guardadas = 0;
        int iguales = 0;
        // A stored line counts as equal when it matches a line in memory with the same key, or
        // with another key when there are neither series nor memos. With 3 stored lines and 3 in
        // memory, all matched, the lines stay; with 3 stored and 4 in memory, they are rewritten.
        for (; !filas->eof() && !cambiaron; filas->moveNext()) {
            ++guardadas;
            for (const clsDArticulo *linea : lineas) {
                if (!LineaGuardadaIgual(*filas, *linea))
                    continue;
                if (linea->IDKey != vb::CInt(filas->value(QStringLiteral("CArID")))
                    && (!series.empty() || hayMemos))
                    cambiaron = true;
                else
                    ++iguales;
                break;
            }
        }
        hayGuardadas = guardadas > 0;
        // Having no stored lines also counts as a change, so a first save always writes its lines.
        cambiaron = cambiaron || !hayGuardadas || iguales != static_cast<int>(lineas.size())
                    || iguales != guardadas;
    }

    const bool traslado = d.contexto.GrupoStock == kGrupoTraslado;
    // The groups whose stock the procedure moves; a type without settings at the branch has
    // group 0 here and moves nothing.
    const bool porProcedimiento = d.contexto.GrupoStock == 1 || d.contexto.GrupoStock == 2;
    int16_t origen = 0;
    int16_t destino = 0;
    // Origin and destination are read only for a transfer with stored lines, and the destination
    // stays 0 when no stock is moved.
    if (traslado && hayGuardadas) {
        auto tra = m_con.openResultset(
            QStringLiteral(
                "SELECT TraLocalOrigen, TraLocalDestino FROM Traslados Where TraCodigo = ")
            + clave);
        origen = vb::CInt(tra->value(QStringLiteral("TraLocalOrigen")));
        destino = mover != 0 ? vb::CInt(tra->value(QStringLiteral("TraLocalDestino"))) : int16_t(0);
    }
    // Before the stored lines go, a normal document gives back their stock. A transfer does so
    // through both branches; other types do so only while StockSinDeshacer holds. A non-normal
    // document's lines are deleted with no stock move.
    if (cambiaron && hayGuardadas) {
        if (normal && traslado)
            MoverStockArticulos(m_con, id, origen, destino, d.Usuario, true);
        else if (normal && !traslado && StockSinDeshacer(m_con, id))
            // The stored lines give back what their save moved, as the ledger holds it, even
            // when the type's settings changed since.
            MoverStockComprobante(m_con, id, mover, d.Usuario, true);
        m_con.execute(QStringLiteral("DELETE ComprobanteArticulo WHERE CArComprobante = ") + clave);
    }
    if (cambiaron) {
        auto filas = m_con.openResultset(
            QStringLiteral("SELECT * FROM ComprobanteArticulo WHERE CArComprobante = ") + clave,
            db::CursorType::Dynamic, db::LockType::Values);
        for (const clsDArticulo *linea : lineas) {
            const auto poner = [&](const char *columna, const vb::Variant &valor) {
                filas->setValue(QString::fromLatin1(columna), valor);
            };
            const vb::Variant cero(vb::Currency{0});
            filas->addNew();
            poner("CArComprobante", vb::Variant(id));
            poner("CArID", vb::Variant(linea->IDKey));
            poner("CArArticulo", vb::Variant(linea->Articulo));
            poner("CArVariedad", vb::Variant(linea->Variedad));
            poner("CArCantidad", vb::Variant(linea->Cantidad));
            poner("CArEstado", vb::Variant(linea->Estado));
            // Transfers always store CArFalta1 as 0, and CArFalta2 as 0 when mover is 1. Other
            // types store CArFalta1 as 0 when mover is 1. Every other case keeps the line's
            // values.
            if (traslado) {
                poner("CArFalta1", cero);
                poner("CArFalta2", mover == 1 ? cero : vb::Variant(linea->Falta2));
            } else {
                poner("CArFalta1", mover == 1 ? cero : vb::Variant(linea->Falta1));
                poner("CArFalta2", vb::Variant(linea->Falta2));
            }
            poner("CArImporteNeto", vb::Variant(linea->ImporteNeto));
            poner("CArRecetaImpuesto", vb::Variant(linea->RecetaImpuesto));
            poner("CArDescuento", vb::Variant(linea->Descuento));
            poner("CArDescuentoContable",
                  nuloSi(linea->DescuentoContable == 0, vb::Variant(linea->DescuentoContable)));
            filas->update();
        }
        filas->close();
    }
    // Series and memos are rewritten on every save, even when the lines themselves stayed.
    GrabarSeriesComprobante(m_con, id, series);
    m_con.execute(QStringLiteral("DELETE ComprobanteArticuloMemo WHERE CAMComprobante = ") + clave);
    for (const clsDArticulo *linea : lineas) {
        const QString memo = linea->Memo.trimmed();
        if (memo.isEmpty())
            continue;
        // Bound: a memo may hold quotes.
        const std::array<vb::Variant, 3> valores{vb::Variant(id), vb::Variant(linea->IDKey),
                                                 vb::Variant(memo)};
        m_con.execute(QStringLiteral("INSERT INTO ComprobanteArticuloMemo (CAMComprobante, CAMID, "
                                     "CAMMemo) VALUES (?, ?, ?)"),
                      valores);
    }
    // Stock moves only after the lines are written, and only for changed lines of a normal
    // document. Groups 1 and 2 go through the procedure. Transfers move only when they had stored
    // lines, since only then were origin and destination read.
    if (cambiaron && normal) {
        if (porProcedimiento)
            MoverStockComprobante(m_con, id, mover, d.Usuario, false);
        else if (traslado && hayGuardadas)
            MoverStockArticulos(m_con, id, origen, destino, d.Usuario, false);
    }
}

bool existeDocumento(db::Connection &conexion, int32_t id)
{
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT ComID FROM cceComprobantes WHERE ComID = ") + QString::number(id));
    return !fila->eof();
}

} // namespace

uint8_t clsDComprobante::Grabar(bool mapearErrores, uint8_t moverStock)
{
    // 1 means valid. Any other result is returned as it stands, or thrown as a refusal when errors
    // are not mapped.
    uint8_t validez = ValidarDatos();
    // A key above 0 must name a stored document: the save would otherwise add a header row
    // under no key of its own.
    if (validez == 1 && ID > 0 && conexion() != nullptr && !existeDocumento(*conexion(), ID)) {
        m_error = MensajeValidacion(131);
        validez = 0;
    }
    if (validez != 1) {
        if (!mapearErrores)
            throw vb::Error(kErrorRechazo, m_error, QStringLiteral("clsDComprobante.Grabar"));
        return validez;
    }
    m_error.clear();
    std::unique_ptr<db::OwnTransaction> transaccion;
    try {
        // Opening the transaction can itself fail; a retry then runs the whole save again,
        // validation included.
        transaccion = std::make_unique<db::OwnTransaction>(*conexion());
    } catch (const vb::Error &e) {
        if (!mapearErrores)
            throw;
        if (ReintentarSiOcupada(*conexion(), e, QStringLiteral("el comprobante")))
            return Grabar(mapearErrores, moverStock);
        m_error = QStringLiteral("Error BT\r\n") + TextoError(e);
        return 9;
    }
    // The step reached (1 header, 2 accounts, 3 articles) goes into the error text.
    QString paso = QStringLiteral("1");
    try {
        Guardado guardado(*this, *conexion(), moverStock);
        const int32_t id = guardado.cabezal();
        paso = QStringLiteral("2");
        // Account and article rows are rewritten only when the document holds such lines; with
        // none in memory, the stored ones stay.
        if (Cuentas().count() > 0)
            guardado.cuentas(id);
        if (Articulos().count() > 0) {
            paso = QStringLiteral("3");
            guardado.articulos(id);
        }
        transaccion->commit();
        // Keys are kept only after the commit. A failed save leaves ID 0 and the prefixed key, so
        // a retry takes them again.
        IDPrefijado = 0;
        if (ID == 0)
            ID = id;
        return 1;
    } catch (const Rechazo &rechazo) {
        transaccion.reset();
        m_error = MensajeValidacion(rechazo.codigo);
        if (!mapearErrores)
            throw vb::Error(kErrorRechazo, m_error, QStringLiteral("clsDComprobante.Grabar"));
        return 0;
    } catch (const vb::Error &e) {
        transaccion.reset();
        if (!mapearErrores)
            throw;
        // Nothing of this attempt stayed: the document is saved again as it stands.
        if (ReintentarSiOcupada(*conexion(), e, QStringLiteral("el comprobante")))
            return Grabar(mapearErrores, moverStock);
        m_error = QStringLiteral("Error IT ") + paso + QStringLiteral("\r\n") + TextoError(e);
        return 9;
    }
}

} // namespace docmaster
