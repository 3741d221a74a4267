/*
 * Implements the reference record: Grabar writes its fields to the cceReferencias row of ID, or of
 * a key drawn from the table counter, and Cargar reads that row back into the fields. members
 * exposes both methods and every field to late-bound callers, who pass the connection as an
 * argument. Dates are stored without their time of day, and an empty number or a QPagos of 0 is
 * stored as null. Cargar turns those nulls back into an empty text and a QPagos of 1, so a QPagos
 * of 0 comes back as 1.
 */
#include "clsdreferencia.h"

#include "propiedades.h"

#include "docmaster/common/recursos.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace docmaster {

namespace {

// Rebuilds the date from its year, month and day, which drops any time of day, so RefFecha and
// RefVencimiento hold whole days only.
vb::Date soloFecha(vb::Date fecha)
{
    return vb::DateSerial(vb::Year(fecha), vb::Month(fecha), vb::Day(fecha));
}

// The text trimmed of outer blanks, or null when nothing remains: "" and "   " are both stored as
// null.
vb::Variant textoONulo(const QString &texto)
{
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? vb::Variant::null() : vb::Variant(limpio);
}

// The connection held by a late-bound argument; a value that carries none raises ObjectRequired
// naming the class.
db::Connection &conexionDe(const vb::Variant &valor)
{
    auto conexion = db::connectionOf(valor);
    if (!conexion)
        vb::raise(vb::err::ObjectRequired, QStringLiteral("clsDReferencia"));
    return *conexion;
}

} // namespace

clsDReferencia::clsDReferencia()
    : Fecha(vb::Today()), Vencimiento(vb::Today()), EstadoFecha(vb::Today())
{
}

int32_t clsDReferencia::Grabar(db::Connection &conexion)
{
    // The key goes into clave, not into ID, so a second Grabar with ID still 0 draws another
    // counter value and adds another row.
    int32_t clave = ID;
    // -1 means no reference was entered: there is nothing to store, and no row may take that key.
    if (clave < 0)
        throw vb::Error(kErrorClave, QStringLiteral("No se ingresó ninguna referencia"),
                        QStringLiteral("clsDReferencia.Grabar"));
    // 0 is a reference that was entered but not stored yet; the table counter supplies its key,
    // and -1 from the counter means no key could be had.
    if (clave == 0) {
        clave = nuevasUtilidades()->TableCounter(conexion, QStringLiteral("cceReferencias"));
        if (clave == -1)
            throw vb::Error(kErrorClave,
                            QStringLiteral("Resultado de la función get_TableCounter = -1"),
                            QStringLiteral("clsUtilidades"));
    }
    // The resultset is opened updatable so that the same one can either add the row or edit it in
    // place.
    auto fila = conexion.openResultset(
        QStringLiteral("Select * from  cceReferencias Where RefID = ") + QString::number(clave),
        db::CursorType::Dynamic, db::LockType::Values);
    // Holds the columns shared by a new row and an edited one; RefID and RefIDCuenta are written
    // only on insertion, so a stored reference keeps its account.
    const auto escribir = [&] {
        fila->setValue(QStringLiteral("RefImporte"), vb::Variant(Importe));
        fila->setValue(QStringLiteral("RefFecha"), vb::Variant(soloFecha(Fecha)));
        fila->setValue(QStringLiteral("RefReferencia"), textoONulo(Numero));
        fila->setValue(QStringLiteral("RefVencimiento"), vb::Variant(soloFecha(Vencimiento)));
        fila->setValue(QStringLiteral("RefQPagos"),
                       QPagos == 0 ? vb::Variant::null() : vb::Variant(QPagos));
    };
    if (fila->eof()) {
        fila->addNew();
        fila->setValue(QStringLiteral("RefID"), vb::Variant(clave));
        fila->setValue(QStringLiteral("RefIDCuenta"), vb::Variant(Cuenta));
        escribir();
        fila->update();
    } else {
        // A null state, or a state of 10 or below, may still be overwritten; a row with state 12,
        // for example, is left untouched, and its key is still returned without an error.
        const vb::Variant &estado = fila->value(QStringLiteral("RefEstado"));
        if (estado.isNull() || vb::CInt(estado) <= kEstadoProcesada) {
            fila->edit();
            escribir();
            fila->update();
        }
    }
    fila->close();
    return clave;
}

uint8_t clsDReferencia::Cargar(db::Connection &conexion)
{
    try {
        auto fila = conexion.openResultset(
            QStringLiteral("Select * From cceReferencias Where RefID = ") + QString::number(ID));
        if (!fila->eof()) {
            // Reads a column of the current row by its Latin-1 name.
            const auto valor = [&](const char *columna) -> const vb::Variant & {
                return fila->value(QString::fromLatin1(columna));
            };
            ID = vb::CLng(valor("RefID"));
            Cuenta = vb::CLng(valor("RefIDCuenta"));
            Fecha = vb::CDate(valor("RefFecha"));
            Numero = valor("RefReferencia").isNull() ? QString() : vb::CStr(valor("RefReferencia"));
            Importe = vb::CDbl(valor("RefImporte"));
            Vencimiento = vb::CDate(valor("RefVencimiento"));
            // Null columns take the defaults of a new object: 1 payment, state 0, and today as the
            // state date.
            QPagos = valor("RefQPagos").isNull() ? uint8_t(1) : vb::CByte(valor("RefQPagos"));
            Estado = valor("RefEstado").isNull() ? int16_t(0) : vb::CInt(valor("RefEstado"));
            EstadoFecha = valor("RefFechaEstado").isNull() ? vb::Today()
                                                           : vb::CDate(valor("RefFechaEstado"));
        }
        fila->close();
        return 1;
    } catch (const vb::Error &) {
        return 9;
    }
}

const automation::Members<clsDReferencia> &clsDReferencia::members()
{
    // Built once, on first use: the nine fields as converting properties, plus Grabar and Cargar,
    // each taking the connection as its one argument.
    static const auto tabla = [] {
        using automation::Args;
        using T = clsDReferencia;
        automation::Members<T> m(QStringLiteral("clsDReferencia"));
        propiedades::campo(m, QStringLiteral("ID"), &T::ID);
        propiedades::campo(m, QStringLiteral("Cuenta"), &T::Cuenta);
        propiedades::campo(m, QStringLiteral("Fecha"), &T::Fecha);
        propiedades::campo(m, QStringLiteral("Numero"), &T::Numero);
        propiedades::campo(m, QStringLiteral("Importe"), &T::Importe);
        propiedades::campo(m, QStringLiteral("Vencimiento"), &T::Vencimiento);
        propiedades::campo(m, QStringLiteral("QPagos"), &T::QPagos);
        propiedades::campo(m, QStringLiteral("Estado"), &T::Estado);
        propiedades::campo(m, QStringLiteral("EstadoFecha"), &T::EstadoFecha);
        m.method(QStringLiteral("Grabar"), [](T &r, Args a) {
            a.expect(1, 1);
            return vb::Variant(r.Grabar(conexionDe(a.at(0))));
        });
        m.method(QStringLiteral("Cargar"), [](T &r, Args a) {
            a.expect(1, 1);
            return vb::Variant(r.Cargar(conexionDe(a.at(0))));
        });
        return m;
    }();
    return tabla;
}

// Makes the class creatable by its late-bound name.
ACC_REGISTER_CLASS(docmaster_clsDReferencia, "ZEZEdevevidovov.clsDReferencia",
                   [] { return new clsDReferencia; });

} // namespace docmaster
