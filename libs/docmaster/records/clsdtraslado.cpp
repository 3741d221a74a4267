/*
 * Implements the transfer record: setConexionRDO hands it the connection, ValidarDatos compares
 * the object with the stored transfer and its article lines, and Grabar validates before it writes
 * the Traslados row. TrasladarMercaderia passes the stock movement on to MoverStockArticulos. Both
 * writing methods run under a db::OwnTransaction that is committed only after their last step, so
 * an exception skips the commit. m_error carries the text of the last outcome and is exposed as
 * Error.
 */
#include "clsdtraslado.h"

#include "propiedades.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/save/stock.h"
#include "docmaster/validation/mensajes.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster {

// Each new connection triggers CargarSiFalta with false as its second argument; a null connection
// only clears the stored one.
void clsDTraslado::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    m_conexion = std::move(conexion);
    if (m_conexion)
        CargarSiFalta(*m_conexion, false);
}

// Every database method goes through here, so any use before ConexionRDO is set raises
// ObjectVariableNotSet.
db::Connection &clsDTraslado::conexion() const
{
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsDTraslado"));
    return *m_conexion;
}

uint8_t clsDTraslado::ValidarDatos()
{
    m_error = QStringLiteral("clsDTraslado.ValidarDatos");
    try {
        // With IDTraslado at 0 or below there is no stored transfer to compare with, so the data
        // are valid without a query.
        if (IDTraslado <= 0)
            return 1;
        m_error.clear();
        // Yields one row per article line of the transfer document, each repeating the transfer's
        // locales; the left join still yields a single row, with null article columns, when the
        // document has no lines.
        auto filas = conexion().openResultset(
            QStringLiteral("SELECT TraLocalOrigen, TraLocalDestino, CArFalta2, CArCantidad")
            + QStringLiteral(" FROM Traslados ")
            + QStringLiteral(" LEFT OUTER JOIN ComprobanteArticulo ON "
                             "ComprobanteArticulo.CArComprobante = Traslados.TraCodigo")
            + QStringLiteral(" Where TraCodigo = ") + QString::number(IDTraslado));
        // When there is no transfer row there is nothing to compare, m_error stays empty, and the
        // result is 1.
        if (!filas->eof()) {
            const int32_t origen = vb::CLng(filas->value(QStringLiteral("TraLocalOrigen")));
            const int32_t destino = vb::CLng(filas->value(QStringLiteral("TraLocalDestino")));
            bool recibida = false;
            // Stops at the first line whose CArCantidad and CArFalta2 differ as Currency values:
            // quantity 10 with Falta2 4 sets recibida, while 10 with 10 does not. A line with a
            // null in either column counts as not received.
            for (; !filas->eof() && !recibida; filas->moveNext()) {
                const vb::Variant &cantidad = filas->value(QStringLiteral("CArCantidad"));
                const vb::Variant &falta = filas->value(QStringLiteral("CArFalta2"));
                recibida = !cantidad.isNull() && !falta.isNull()
                           && vb::CCur(cantidad).scaled != vb::CCur(falta).scaled;
            }
            // Both checks run; when both fail, message 201 overwrites 200, so Error holds only the
            // last one.
            if (origen != LocalOrigen)
                m_error = MensajeValidacion(200);
            if (destino != LocalDestino && recibida)
                m_error = MensajeValidacion(201);
        }
        return m_error.isEmpty() ? 1 : 0;
    } catch (const vb::Error &e) {
        m_error = QStringLiteral("Error - ValidarDatos\r\n") + TextoError(e);
        return 9;
    }
}

int32_t clsDTraslado::Grabar()
{
    m_error = QStringLiteral("Grabar");
    // Validation comes first: a result of 0 or of 9 stops the method before the transaction begins
    // and is raised as 8009, with the text from Error.
    if (ValidarDatos() != 1)
        throw vb::Error(8009, m_error, QStringLiteral("clsDTraslado.Grabar"));
    db::OwnTransaction transaccion(conexion());
    auto fila = conexion().openResultset(
        QStringLiteral("SELECT * FROM Traslados Where TraCodigo = ") + QString::number(IDTraslado),
        db::CursorType::Dynamic, db::LockType::Values);
    // Works as an upsert on TraCodigo: a missing row is added, an existing one is edited, and
    // TraCodigo is written in both cases.
    if (fila->eof())
        fila->addNew();
    else
        fila->edit();
    fila->setValue(QStringLiteral("TraCodigo"), vb::Variant(IDTraslado));
    fila->setValue(QStringLiteral("TraLocalOrigen"), vb::Variant(LocalOrigen));
    fila->setValue(QStringLiteral("TraLocalDestino"), vb::Variant(LocalDestino));
    // A Transportista of 0 or below and a Verificado of 0 are both stored as null.
    fila->setValue(QStringLiteral("TraTransportista"),
                   Transportista > 0 ? vb::Variant(Transportista) : vb::Variant::null());
    fila->setValue(QStringLiteral("TraVerificado"),
                   Verificado == 0 ? vb::Variant::null() : vb::Variant(Verificado));
    fila->update();
    fila->close();
    transaccion.commit();
    return 0;
}

void clsDTraslado::TrasladarMercaderia(int32_t idComprobante, int16_t localOrigen,
                                       int16_t localDestino, int16_t usuario)
{
    m_error = QStringLiteral("TrasladarMercaderia");
    db::OwnTransaction transaccion(conexion());
    // The goods move between the locales passed as arguments, not between the object's LocalOrigen
    // and LocalDestino.
    MoverStockArticulos(conexion(), idComprobante, localOrigen, localDestino, usuario, false);
    transaccion.commit();
}

const automation::Members<clsDTraslado> &clsDTraslado::members()
{
    static const auto tabla = [] {
        using automation::Args;
        using T = clsDTraslado;
        automation::Members<T> m(QStringLiteral("clsDTraslado"));
        propiedades::campo(m, QStringLiteral("IDTraslado"), &T::IDTraslado);
        propiedades::campo(m, QStringLiteral("LocalOrigen"), &T::LocalOrigen);
        propiedades::campo(m, QStringLiteral("LocalDestino"), &T::LocalDestino);
        propiedades::campo(m, QStringLiteral("Transportista"), &T::Transportista);
        propiedades::campo(m, QStringLiteral("Verificado"), &T::Verificado);
        // ConexionRDO can only be written; no read is given.
        m.property(QStringLiteral("ConexionRDO"), {},
                   [](T &t, Args, const vb::Variant &v) { t.setConexionRDO(db::connectionOf(v)); });
        m.property(QStringLiteral("Error"), [](T &t, Args) { return vb::Variant(t.m_error); });
        // HacerLogs reads and writes the library setting GC_HACER_LOGS in the shared store, not a
        // member of this object.
        propiedades::ajuste(m, QStringLiteral("GC_HACER_LOGS"), QStringLiteral("HacerLogs"));
        m.method(QStringLiteral("Grabar"), [](T &t, Args a) {
            a.expect(0, 0);
            return vb::Variant(t.Grabar());
        });
        m.method(QStringLiteral("TrasladarMercaderia"), [](T &t, Args a) {
            // Five arguments are required, but the first is ignored; the others are the document,
            // the origin, the destination and the user.
            a.expect(5, 5);
            t.TrasladarMercaderia(vb::CLng(a.at(1)), vb::CInt(a.at(2)), vb::CInt(a.at(3)),
                                  vb::CInt(a.at(4)));
            return vb::Variant();
        });
        m.method(QStringLiteral("ValidarDatos"), [](T &t, Args a) {
            a.expect(0, 0);
            return vb::Variant(t.ValidarDatos());
        });
        return m;
    }();
    return tabla;
}

ACC_REGISTER_CLASS(docmaster_clsDTraslado, "ZEZEdevevidovov.clsDTraslado",
                   [] { return new clsDTraslado; });

} // namespace docmaster
