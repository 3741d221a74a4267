/*
 * Reads and writes the company's assistant settings through the session's connection: whether the
 * assistant is offered, which accounts keep no references, whether an opening entry exists,
 * whether setup is complete, and single genParametros values. Each routine except GuardarParametro
 * catches vb::Error and hands it to the session's reporter instead of raising. GuardarParametro
 * raises, so ValorParametro and the form each catch its failures in their own way. Writes made of
 * several statements run inside an OwnTransaction whose commit is reached only after every
 * statement has succeeded.
 */
#include "configuracion.h"

#include "sesionasistente.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"

#include <QStringList>

#include <vector>

namespace tuneup {

// The update runs unguarded by a transaction because it is a single statement.
void NoMostrarAsistente(const SesionAsistente &sesion)
{
    try {
        const vb::Variant empresa(sesion.empresa);
        const long filas = sesion.conexion().execute(
            QStringLiteral("UPDATE cceEmpresas SET EmpAdvertencia = 0 WHERE EmpID = ?"),
            {&empresa, 1});
        // Zero affected rows means the company id matched no row; raising error 3021 sends that
        // case through the same report path as a database failure.
        if (filas == 0)
            throw vb::Error(3021, QStringLiteral("No hay ninguna fila actual."),
                            QStringLiteral("cceEmpresas"));
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("NoMostrarAsistente"), error);
    }
}

// For each id, the account's extra-data row gets CDAReferencia 0: an existing row is updated, a
// missing one is inserted. An empty list returns before the hourglass or any transaction starts.
void GrabarCtasNoManejanReferencia(const SesionAsistente &sesion, const QString &cuentas)
{
    if (cuentas.isEmpty())
        return;
    ui::HourglassCursor reloj;
    try {
        db::Connection &cnn = sesion.conexion();
        db::OwnTransaction transaccion(cnn);
        for (const QString &pieza : cuentas.split(u',')) {
            // A piece that is no account id fails the conversion and leaves every account as it
            // was.
            const int32_t idCuenta = vb::CLng(vb::Variant(pieza));
            const vb::Variant cuenta(idCuenta);
            // The id is concatenated only after CLng, so the count query's text always carries a
            // plain number.
            const bool existe
                = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM cceCuentasDatosAdicionales "
                                             "WHERE CDAIdCuenta = ")
                                  + QString::number(idCuenta))
                  > 0;
            cnn.execute(existe ? QStringLiteral("UPDATE cceCuentasDatosAdicionales SET "
                                                "CDAReferencia = 0 WHERE CDAIdCuenta = ?")
                               : QStringLiteral("INSERT INTO cceCuentasDatosAdicionales "
                                                "(CDAIdCuenta, CDAReferencia) VALUES (?, 0)"),
                        {&cuenta, 1});
        }
        // A raise anywhere in the loop jumps past this commit to the report.
        transaccion.commit();
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("GrabarCtasNoManejanReferencia"), error);
    }
}

// Collects the non-blank values of the two opening-book parameters, then looks for one posted
// entry (AsiEstado 1) of this company whose AsiTipo is one of those values. A failure is reported
// and answers false.
bool ValidarAsientoSI(const SesionAsistente &sesion)
{
    ui::HourglassCursor reloj;
    try {
        db::Connection &cnn = sesion.conexion();
        std::vector<vb::Variant> libros;
        auto rs = cnn.openResultset(QStringLiteral(
            "SELECT ParValor FROM genParametros WHERE ParNombre IN('sis_LibroAsientoApertura', "
            "'sis_LibroAsientoPrimeraApertura')"));
        for (; !rs->eof(); rs->moveNext())
            if (!rs->value(0).isNull() && !vb::CStr(rs->value(0)).trimmed().isEmpty())
                libros.push_back(rs->value(0));
        rs->close();
        if (libros.empty())
            return false;
        // The company id goes first because it binds the first "?"; the books follow in order.
        // With two books the clause reads "IN (?,?)" and the bound values are [empresa, book1,
        // book2].
        libros.insert(libros.begin(), vb::Variant(sesion.empresa));
        QStringList marcas;
        // The loop starts at 1 so that one marker is written per book and none for the company
        // placed at index 0.
        for (size_t i = 1; i < libros.size(); ++i)
            marcas << QStringLiteral("?");
        auto asiento = cnn.openResultset(
            QStringLiteral("SELECT TOP 1 AsiID FROM cceAsientos WHERE AsiEmpresa = ? AND "
                           "AsiEstado = 1 AND AsiTipo IN (")
                + marcas.join(u',') + u')',
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, libros);
        return !asiento->eof();
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("ValidarAsientoSI"), error);
        return false;
    }
}

// A tag of 1 answers complete without reading. Apps other than VYM04 are complete when no enabled,
// non-folder account of type 8, 9 or 21 whose type asks for a reference still lacks one. VYM04
// needs all four counts to be positive. On a failure the verdict keeps completa false and the tag
// it came in with.
Verificacion ValidarConfiguracionInicial(const SesionAsistente &sesion, const QString &tagActual)
{
    Verificacion v{false, tagActual};
    if (vb::Val(tagActual) == 1) {
        v.completa = true;
        return v;
    }
    ui::HourglassCursor reloj;
    try {
        db::Connection &cnn = sesion.conexion();
        const QString id = QString::number(sesion.empresa);
        if (sesion.appKey != QStringLiteral("VYM04")) {
            auto rs = cnn.openResultset(
                QStringLiteral(
                    "Select TOP 1 cceCuentas.CueID From (cceCuentas LEFT JOIN "
                    "cceCuentasDatosAdicionales ON cceCuentas.CueID = "
                    "cceCuentasDatosAdicionales.CDAIdCuenta) LEFT JOIN sisTipoCuenta ON "
                    "cceCuentas.CueTipo = sisTipoCuenta.TCuID Where cceCuentas.CueIDEmpresa= ")
                + id
                + QStringLiteral(
                    " AND sisTipoCuenta.TCuClaseEmpresa= 1 AND "
                    "sisTipoCuenta.TCuTipoReferencia Is Not Null AND "
                    "cceCuentas.CueEsCarpeta=0 AND cceCuentas.CueDeshabilitada Is Null "
                    "AND cceCuentasDatosAdicionales.CDAReferencia Is Null AND "
                    "cceCuentas.CueTipo IN (8,9,21)"));
            // "0" means nothing is pending and "2" means at least one account still lacks its
            // reference.
            v.tag = rs->eof() ? QStringLiteral("0") : QStringLiteral("2");
            v.completa = v.tag == QStringLiteral("0");
            return v;
        }
        auto rs = cnn.openResultset(
            QStringLiteral("SELECT COUNT(*) as Q FROM CatImpuestosRecetas WHERE IReEmpresa = ") + id
            + QStringLiteral(
                " UNION ALL SELECT COUNT(*) as Q FROM cceTasasImpRubro WHERE TIREmpresa = ")
            + id
            + QStringLiteral(" UNION ALL SELECT COUNT(*) as Q FROM Articulo WHERE ArtEmpresa = ")
            + id
            + QStringLiteral(" UNION ALL SELECT COUNT(*) as Q FROM Sucursales WHERE SucEmpresa = ")
            + id
            + QStringLiteral(" AND SucID IN (SELECT TCVSucursal FROM TipoComprobanteValores)"));
        // The union yields four rows in the order recipes, rates, articles, branches with voucher
        // values. For example, counts 3, 0, 10, 1 give positivos 3, which leaves the tag at "2".
        int positivos = 0;
        for (; !rs->eof(); rs->moveNext())
            if (!rs->value(0).isNull() && vb::CLng(rs->value(0)) > 0)
                ++positivos;
        v.tag = positivos == 4 ? QStringLiteral("0") : QStringLiteral("2");
        v.completa = positivos == 4;
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("ValidarConfiguracionInicial"), error);
    }
    return v;
}

// Tries an update first and inserts only when no row matched, so a parameter always ends with a
// single write. The bound order differs: the update takes value then name, the insert name then
// value.
void GuardarParametro(db::Connection &cnn, const QString &nombre, const vb::Variant &valor)
{
    const vb::Variant clave(nombre.trimmed());
    db::OwnTransaction transaccion(cnn);
    const vb::Variant valores[] = {valor, clave};
    if (cnn.execute(QStringLiteral("UPDATE genParametros SET ParValor = ? WHERE ParNombre = ?"),
                    valores)
        == 0) {
        const vb::Variant fila[] = {clave, valor};
        cnn.execute(QStringLiteral("INSERT INTO genParametros (ParNombre, ParValor) VALUES (?, ?)"),
                    fila);
    }
    transaccion.commit();
}

bool ValorParametro(const SesionAsistente &sesion, uint8_t modo, const QString &nombre,
                    vb::Variant &valor)
{
    try {
        db::Connection &cnn = sesion.conexion();
        const vb::Variant clave(nombre.trimmed());
        if (modo == 1) {
            // -1 is set before the query, so a missing row leaves `valor` at -1 with the result
            // false.
            valor = vb::Variant(int32_t(-1));
            auto rs = cnn.openResultset(
                QStringLiteral("SELECT ParValor FROM genParametros WHERE ParNombre = ?"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&clave, 1});
            if (rs->eof())
                return false;
            valor = rs->value(0);
            return true;
        }
        // Any mode other than 1 writes, and the function still returns false after a successful
        // write.
        GuardarParametro(cnn, nombre, valor);
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("ValorParametro"), error);
    }
    return false;
}

} // namespace tuneup
