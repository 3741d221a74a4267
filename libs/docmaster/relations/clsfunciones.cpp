/*
 * Exposes clsFunciones to the automation layer: a connection property, an error property, two
 * settings, and methods whose arguments are converted and given defaults before the C++ members
 * run. The members that use the database reach it through conexion(), which raises while no
 * connection has been set through ConexionRDO. Members that write open their own transaction and,
 * depending on mapearErrores, either rethrow failures or return a code and leave the text in the
 * Error property. PedirDatosReferencia works on the connection and record it is given, not on the
 * object's own connection.
 */
#include "clsfunciones.h"

#include "relacion.h"

#include "docmaster/records/clsdreferencia.h"
#include "docmaster/records/lineas.h"
#include "docmaster/reference_dialog/frmreferencia.h"
#include "docmaster/save/numerosserie.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/propiedades.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster {

// A non-null connection is handed to CargarSiFalta right away. A null one leaves the object
// without a connection, so later database calls raise.
void clsFunciones::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    m_conexion = std::move(conexion);
    if (m_conexion)
        CargarSiFalta(*m_conexion, true);
}

// The single route to the database for these members; it raises ObjectVariableNotSet while
// m_conexion is null.
db::Connection &clsFunciones::conexion() const
{
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsFunciones"));
    return *m_conexion;
}

// Inserts one relation in its own transaction and returns 1. Unlike the other members, any
// non-zero mapearErrores maps errors here (return 0, text in m_error), and no busy retry is tried.
// With 0, m_error is not cleared, so an earlier message stays, and the error propagates.
uint8_t clsFunciones::InsertarRelacion(int32_t doc1, int32_t doc2, uint8_t tipo,
                                       uint8_t mapearErrores)
{
    if (mapearErrores != 0)
        m_error.clear();
    try {
        db::OwnTransaction transaccion(conexion());
        // The inner call receives m_error and may write its own text there even when it succeeds.
        docmaster::InsertarRelacion(conexion(), doc1, doc2, tipo, 0, m_error);
        transaccion.commit();
        return 1;
    } catch (const vb::Error &e) {
        if (mapearErrores == 0)
            throw;
        m_error = QStringLiteral("Error - InsertarRelacion: ") + TextoError(e);
        return 0;
    }
}

// Every item is checked and copied into SeriesLinea values before the transaction starts, so an
// item that is not a clsDKeySeries raises TypeMismatch with nothing written. Return codes, rethrow
// and restart follow the rules of CambiarEstadoADocumento: 1, 9 with m_error, rethrow unless
// mapearErrores is 1, and a full restart when ReintentarSiOcupada accepts.
uint8_t clsFunciones::GrabarNumerosSerie(int32_t comprobante, const automation::Collection &numeros,
                                         uint8_t mapearErrores)
{
    m_error.clear();
    const bool mapear = mapearErrores == 1;
    std::vector<SeriesLinea> series;
    std::unique_ptr<db::OwnTransaction> transaccion;
    try {
        // The automation collection is indexed from 1 to count inclusive.
        for (int i = 1; i <= numeros.count(); ++i) {
            const vb::Variant &item = numeros.item(vb::Variant(int32_t(i)));
            auto *linea
                = item.isObject() ? dynamic_cast<clsDKeySeries *>(item.objectPointer()) : nullptr;
            if (linea == nullptr)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("GrabarNumerosSerie"));
            series.emplace_back(linea->IDKey, linea->NSeries);
        }
        transaccion = std::make_unique<db::OwnTransaction>(conexion());
    } catch (const vb::Error &e) {
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e, QStringLiteral("los números de serie")))
            return GrabarNumerosSerie(comprobante, numeros, mapearErrores);
        m_error = QStringLiteral("Error BT - GrabarNumerosSerie: ") + TextoError(e);
        return 9;
    }
    try {
        GrabarSeriesComprobante(conexion(), comprobante, series);
        transaccion->commit();
        return 1;
    } catch (const vb::Error &e) {
        // The transaction is reset before any rethrow or restart, so the next attempt does not run
        // inside the failed one.
        transaccion.reset();
        if (!mapear)
            throw;
        if (ReintentarSiOcupada(conexion(), e, QStringLiteral("los números de serie")))
            return GrabarNumerosSerie(comprobante, numeros, mapearErrores);
        m_error = QStringLiteral("Error IT - GrabarNumerosSerie: ") + TextoError(e);
        return 9;
    }
}

// Opens the reference window modally on the given connection and record, and returns 1 when the
// window reports prm_blnOK, otherwise 0.
uint8_t clsFunciones::PedirDatosReferencia(db::Connection &conexion, clsDReferencia &datos,
                                           double importe, bool alDebe, int32_t idComprobante,
                                           uint8_t editarDatos)
{
    frmReferencia ventana;
    ventana.ConexionRDO = &conexion;
    ventana.objReferencia = &datos;
    ventana.prm_dblImporteAAsignar = importe;
    ventana.prm_lngIDComprobante = idComprobante;
    ventana.prm_blnAlDebe = alDebe;
    ventana.prm_bytEditar = editarDatos;
    ventana.exec();
    return ventana.prm_blnOK ? 1 : 0;
}

// Built once on first use and shared by every instance. Optional arguments get their defaults
// through a.value(index, default), so an omitted mapearErrores means 1 for most methods but 0 for
// GrabarNumerosSerie.
const automation::Members<clsFunciones> &clsFunciones::members()
{
    static const auto tabla = [] {
        using automation::Args;
        using T = clsFunciones;
        automation::Members<T> m(QStringLiteral("clsFunciones"));
        m.property(QStringLiteral("ConexionRDO"), {},
                   [](T &f, Args, const vb::Variant &v) { f.setConexionRDO(db::connectionOf(v)); });
        m.property(QStringLiteral("Error"), [](T &f, Args) { return vb::Variant(f.m_error); });
        m.method(QStringLiteral("InsertarRelacion"), [](T &f, Args a) {
            // Three required arguments and one optional; the mapping flag defaults to 1.
            a.expect(3, 4);
            return vb::Variant(f.InsertarRelacion(vb::CLng(a.at(0)), vb::CLng(a.at(1)),
                                                  vb::CByte(a.at(2)),
                                                  vb::CByte(a.value(3, vb::Variant(uint8_t(1))))));
        });
        propiedades::ajuste(m, QStringLiteral("GC_ESTADOS_NORMALES"),
                            QStringLiteral("EstadosNormales"));
        propiedades::ajuste(m, QStringLiteral("GC_HACER_LOGS"), QStringLiteral("HacerLogs"));
        m.method(QStringLiteral("RelacionarDocumentos"), [](T &f, Args a) {
            // Two required arguments; both texts default to empty, the flag to false and mapping
            // to 1.
            a.expect(2, 6);
            return vb::Variant(f.RelacionarDocumentos(
                vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CStr(a.value(2, vb::Variant(QString()))),
                vb::CStr(a.value(3, vb::Variant(QString()))),
                vb::CBool(a.value(4, vb::Variant(false))),
                vb::CByte(a.value(5, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("EliminarRelacion"), [](T &f, Args a) {
            a.expect(2, 5);
            return vb::Variant(f.EliminarRelacion(vb::CLng(a.at(0)), vb::CLng(a.at(1)),
                                                  vb::CStr(a.value(2, vb::Variant(QString()))),
                                                  vb::CStr(a.value(3, vb::Variant(QString()))),
                                                  vb::CByte(a.value(4, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("CambiarEstadoADocumento"), [](T &f, Args a) {
            // Six required arguments; moverStock and mapearErrores both default to 1.
            a.expect(6, 8);
            return vb::Variant(
                f.CambiarEstadoADocumento(vb::CStr(a.at(0)), vb::CInt(a.at(1)), vb::CInt(a.at(2)),
                                          vb::CLng(a.at(3)), vb::CInt(a.at(4)), vb::CLng(a.at(5)),
                                          vb::CByte(a.value(6, vb::Variant(uint8_t(1)))),
                                          vb::CByte(a.value(7, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("ValidarCambioEstado"), [](T &f, Args a) {
            // All six arguments are required; the first one, the key, is passed on and ignored.
            a.expect(6, 6);
            return vb::Variant(f.ValidarCambioEstado(vb::CStr(a.at(0)), vb::CInt(a.at(1)),
                                                     vb::CLng(a.at(2)), vb::CLng(a.at(3)),
                                                     vb::CInt(a.at(4)), vb::CByte(a.at(5))));
        });
        m.method(QStringLiteral("EliminarRelacionReciboCobro"), [](T &f, Args a) {
            a.expect(3, 5);
            return vb::Variant(f.EliminarRelacionReciboCobro(
                vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CLng(a.at(2)),
                vb::CBool(a.value(3, vb::Variant(false))),
                vb::CByte(a.value(4, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("RelacionarDocumentosSinControl"), [](T &f, Args a) {
            a.expect(2, 4);
            return vb::Variant(f.RelacionarDocumentosSinControl(
                vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CBool(a.value(2, vb::Variant(false))),
                vb::CByte(a.value(3, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("EliminarRelacionSinControl"), [](T &f, Args a) {
            a.expect(2, 3);
            return vb::Variant(
                f.EliminarRelacionSinControl(vb::CLng(a.at(0)), vb::CLng(a.at(1)),
                                             vb::CByte(a.value(2, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("PedirDatosReferencia"), [](T &, Args a) {
            a.expect(4, 6);
            const auto conexion = db::connectionOf(a.at(0));
            // The connection and the record must both be objects of the expected types, or
            // TypeMismatch is raised before any window opens. The clsFunciones instance itself is
            // not used.
            auto *datos = a.at(1).isObject()
                              ? dynamic_cast<clsDReferencia *>(a.at(1).objectPointer())
                              : nullptr;
            if (!conexion || datos == nullptr)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("PedirDatosReferencia"));
            return vb::Variant(PedirDatosReferencia(
                *conexion, *datos, vb::CDbl(a.at(2)), vb::CBool(a.at(3)),
                vb::CLng(a.value(4, vb::Variant(int32_t(0)))),
                vb::CByte(a.value(5, vb::Variant(uint8_t(1))))));
        });
        m.method(QStringLiteral("GrabarNumerosSerie"), [](T &f, Args a) {
            a.expect(2, 3);
            // Any argument that is not an automation::Collection raises TypeMismatch before a
            // transaction or a database call.
            auto *numeros = a.at(1).isObject()
                                ? dynamic_cast<automation::Collection *>(a.at(1).objectPointer())
                                : nullptr;
            if (numeros == nullptr)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("GrabarNumerosSerie"));
            return vb::Variant(f.GrabarNumerosSerie(
                vb::CLng(a.at(0)), *numeros, vb::CByte(a.value(2, vb::Variant(uint8_t(0))))));
        });
        return m;
    }();
    return tabla;
}

// Registers the factory under its automation class name, so scripts can create new instances.
ACC_REGISTER_CLASS(docmaster_clsFunciones, "ZEZEdevevidovov.clsFunciones",
                   [] { return new clsFunciones; });

} // namespace docmaster
