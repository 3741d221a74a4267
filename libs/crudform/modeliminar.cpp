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

bool ChequearDatosTabla(const ReglaForanea &regla, int32_t codigo, db::Connection &conexion,
                        const QString &titulo, int32_t usuario)
{
    bool hayFilas = false;
    try {
        ui::HourglassCursor hourglass;
        QString sql = regla.sqlForanea;
        sql.replace(QStringLiteral("[prmID]"), QString::number(codigo));
        sql.replace(QStringLiteral("[prmID1]"), QString::number(usuario));
        hayFilas = !conexion.openResultset(sql)->eof();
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

// Runs a rule's statement; false (after its error box) when it fails, which stops the delete.
bool EfectuarAccionTabla(const ReglaForanea &regla, int32_t codigo, db::Connection &conexion,
                         const QString &titulo)
{
    if (regla.sqlUpdate.isEmpty())
        return true;
    try {
        ui::HourglassCursor hourglass;
        QString sql = regla.sqlUpdate;
        sql.replace(QStringLiteral("[prmID]"), QString::number(codigo));
        const QString inicio = regla.sqlUpdate.left(6).toUpper();
        if (inicio == QLatin1String("SELECT")) {
            auto rs = conexion.openResultset(sql, db::CursorType::Dynamic, db::LockType::Values);
            for (; !rs->eof(); rs->moveNext())
                rs->deleteRow();
        } else if (inicio == QLatin1String("UPDATE")) {
            conexion.execute(sql);
        }
        return true;
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("EfectuarAccionTabla"), titulo, common::TextoError(e));
        return false;
    }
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

bool PermitirEliminar(db::Connection &conexion, const QString &nombreVista, int32_t codigo,
                      const QString &titulo, int32_t usuario)
{
    const std::vector<ReglaForanea> reglas = CargarTablasForaneas(conexion, nombreVista, titulo);
    for (const ReglaForanea &regla : reglas)
        if (!ChequearDatosTabla(regla, codigo, conexion, titulo, usuario))
            return false;
    for (const ReglaForanea &regla : reglas)
        if (!EfectuarAccionTabla(regla, codigo, conexion, titulo))
            return false;
    return true;
}

ResultadoEliminar EliminarRegistro(db::Connection &conexion, int16_t vista,
                                   const QString &nombreVista, int32_t codigo,
                                   const QString &titulo, int32_t usuario)
{
    db::OwnTransaction transaccion(conexion);
    if (!PermitirEliminar(conexion, nombreVista, codigo, titulo, usuario))
        return ResultadoEliminar::Rechazado;
    const vb::Variant clave[] = {vb::Variant(vista), vb::Variant(codigo)};
    const long borradas = conexion.execute(
        QStringLiteral("Delete From genCodigoTexto Where CTeIDTipoVista = ? And CTeCodigo = ?"),
        clave);
    if (borradas == 0)
        return ResultadoEliminar::NoEncontrado;
    transaccion.commit();
    return ResultadoEliminar::Eliminado;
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
