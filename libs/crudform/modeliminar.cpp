#include "modeliminar.h"

#include "recursos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace crudform {

namespace {

const QString kMarca = QStringLiteral("[prmID");

QString textoCampo(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

// Whether the rule's check query finds rows that use record `codigo`.
bool HayFilas(const ReglaForanea &regla, int32_t codigo, db::Connection &conexion, int32_t usuario)
{
    ui::HourglassCursor hourglass;
    QString sql = regla.sqlForanea;
    sql.replace(QStringLiteral("[prmID]"), QString::number(codigo));
    sql.replace(QStringLiteral("[prmID1]"), QString::number(usuario));
    const db::ConfinedStatements confinada(conexion);
    return !conexion.openResultset(sql)->eof();
}

// Asks or tells the user what the rule says about record `codigo`, with no transaction open;
// `hayFilas` tells what the check found. False when the rule refuses, the user answers No or
// the check fails (after its error box).
bool ChequearDatosTabla(const ReglaForanea &regla, int32_t codigo, db::Connection &conexion,
                        const QString &titulo, int32_t usuario, bool &hayFilas)
{
    try {
        hayFilas = HayFilas(regla, codigo, conexion, usuario);
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("ChequearDatosTabla"), titulo, common::TextoError(e));
        return false;
    }
    if (!hayFilas)
        return true;
    if (!regla.sqlUpdate.isEmpty())
        return regla.mensaje.isEmpty() || dialogo().MsgInfo(regla.mensaje, 292, titulo) == 6;
    dialogo().MsgInfo(regla.mensaje, 48, titulo);
    return false;
}

// Runs a rule's statement; raises when it fails.
void EfectuarAccionTabla(const ReglaForanea &regla, int32_t codigo, db::Connection &conexion)
{
    if (regla.sqlUpdate.isEmpty())
        return;
    ui::HourglassCursor hourglass;
    QString sql = regla.sqlUpdate;
    sql.replace(QStringLiteral("[prmID]"), QString::number(codigo));
    const QString inicio = regla.sqlUpdate.left(6).toUpper();
    const db::ConfinedStatements confinada(conexion);
    if (inicio == QLatin1String("SELECT")) {
        auto rs = conexion.openResultset(sql, db::CursorType::Dynamic, db::LockType::Values);
        for (; !rs->eof(); rs->moveNext())
            rs->deleteRow();
    } else if (inicio == QLatin1String("UPDATE")) {
        conexion.execute(sql);
    }
}

// What the short transaction of a delete found; told to the user only once it has ended.
struct Desenlace {
    ResultadoEliminar resultado = ResultadoEliminar::Rechazado;
    int reglaQueRechaza = -1;       // a refusing rule that now finds rows
    bool preguntarDeNuevo = false;  // a rule that asks now finds rows it did not find when asked
    QString funcionFallida;         // the step that failed, with its error text
    QString error;
};

Desenlace BorrarConReglas(db::Connection &conexion, int16_t vista, int32_t codigo,
                          int32_t usuario, const std::vector<ReglaForanea> &reglas,
                          const std::vector<bool> &filasAlPreguntar)
{
    Desenlace d;
    db::OwnTransaction transaccion(conexion);
    try {
        for (size_t i = 0; i < reglas.size(); ++i) {
            if (!HayFilas(reglas[i], codigo, conexion, usuario))
                continue;
            if (reglas[i].sqlUpdate.isEmpty()) {
                d.reglaQueRechaza = int(i);
                return d;
            }
            if (!filasAlPreguntar[i] && !reglas[i].mensaje.isEmpty()) {
                d.preguntarDeNuevo = true;
                return d;
            }
        }
    } catch (const vb::Error &e) {
        d.funcionFallida = QStringLiteral("ChequearDatosTabla");
        d.error = common::TextoError(e);
        return d;
    }
    try {
        for (const ReglaForanea &regla : reglas)
            EfectuarAccionTabla(regla, codigo, conexion);
    } catch (const vb::Error &e) {
        d.funcionFallida = QStringLiteral("EfectuarAccionTabla");
        d.error = common::TextoError(e);
        return d;
    }
    const vb::Variant clave[] = {vb::Variant(vista), vb::Variant(codigo)};
    const long borradas = conexion.execute(
        QStringLiteral("Delete From genCodigoTexto Where CTeIDTipoVista = ? And CTeCodigo = ?"),
        clave);
    if (borradas == 0) {
        d.resultado = ResultadoEliminar::NoEncontrado;
        return d;
    }
    transaccion.commit();
    d.resultado = ResultadoEliminar::Eliminado;
    return d;
}

} // namespace

bool ValidarSQLRegla(db::Connection &conexion, const QString &sql)
{
    try {
        QString prueba = sql;
        prueba.replace(QStringLiteral("[prmID]"), QStringLiteral("0"), Qt::CaseInsensitive);
        // A placeholder that is not "[prmID" + number + "]" would never go: the counter stops.
        for (int n = 1; prueba.contains(kMarca, Qt::CaseInsensitive); ++n) {
            if (n >= 32767)
                return false;
            prueba.replace(kMarca + QString::number(n) + u']', QStringLiteral("0"),
                           Qt::CaseInsensitive);
        }
        ui::HourglassCursor hourglass;
        const db::ConfinedStatements confinada(conexion);
        conexion.openResultset(prueba)->close();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

std::vector<ReglaForanea> CargarTablasForaneas(db::Connection &conexion, const QString &nombreVista,
                                               const QString &titulo)
{
    std::vector<ReglaForanea> reglas;
    try {
        ui::HourglassCursor hourglass;
        const vb::Variant nombre(nombreVista);
        auto rs = conexion.openResultset(
            QStringLiteral(
                "Select * From genForaneas Where ForTablaAControlar = ? Order By ForOrdenSQL"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&nombre, 1});
        for (; !rs->eof(); rs->moveNext()) {
            ReglaForanea regla{textoCampo(rs->value(QStringLiteral("ForSQLForanea"))),
                               textoCampo(rs->value(QStringLiteral("ForMensaje"))),
                               textoCampo(rs->value(QStringLiteral("ForSQLUpdate")))};
            if (ValidarSQLRegla(conexion, regla.sqlForanea))
                reglas.push_back(std::move(regla));
        }
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("CargarTablasForaneas"), titulo, common::TextoError(e));
    }
    return reglas;
}

ResultadoEliminar EliminarRegistro(db::Connection &conexion, int16_t vista,
                                   const QString &nombreVista, int32_t codigo,
                                   const QString &titulo, int32_t usuario)
{
    // Questions and refusals come first, with no transaction open: a box left open must not
    // keep other workstations from saving. The rules are then checked again and the record
    // deleted in one short transaction, and what it found is told once it has ended.
    for (;;) {
        const std::vector<ReglaForanea> reglas = CargarTablasForaneas(conexion, nombreVista, titulo);
        std::vector<bool> filasAlPreguntar;
        for (const ReglaForanea &regla : reglas) {
            bool hayFilas = false;
            if (!ChequearDatosTabla(regla, codigo, conexion, titulo, usuario, hayFilas))
                return ResultadoEliminar::Rechazado;
            filasAlPreguntar.push_back(hayFilas);
        }
        const Desenlace d
            = BorrarConReglas(conexion, vista, codigo, usuario, reglas, filasAlPreguntar);
        if (d.preguntarDeNuevo)
            continue;
        if (d.reglaQueRechaza >= 0)
            dialogo().MsgInfo(reglas[d.reglaQueRechaza].mensaje, 48, titulo);
        else if (!d.funcionFallida.isEmpty())
            MostrarErrorFuncion(d.funcionFallida, titulo, d.error);
        return d.resultado;
    }
}

int16_t PosicionLibreTablaReceta(db::Connection &conexion, const QString &titulo)
{
    int16_t posicion = -1;
    try {
        ui::HourglassCursor hourglass;
        auto rs = conexion.openResultset(QStringLiteral(
            "Select ImpPosTblReceta From cceImpuestos Order by ImpPosTblReceta asc"));
        if (rs->eof())
            return 1;
        for (int16_t i = 1; i <= 10; ++i) {
            if (rs->eof())
                return i;
            const vb::Variant actual = rs->value(0);
            if (!actual.isNull() && vb::CDbl(actual) != i)
                return i;
            rs->moveNext();
        }
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("PosicionLibreTablaReceta"), titulo,
                            common::TextoError(e));
    }
    return posicion;
}

} // namespace crudform
