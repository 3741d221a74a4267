/*
 * Company access for the shell session: rights checks through Seguridad, loading one cceEmpresas
 * row into a clsEmpresa, and the company-page list and recent-company menu built from the visited
 * ids in clsUserPrms. Every company query joins genRamos on EmpGiro for the business-line name and
 * binds the ids as parameters. Both list builders call PermisoEmpresa once per row read, each call
 * asking Seguridad for that company's letters.
 */
#include "empresas.h"

#include "clsempresa.h"
#include "clsuserprms.h"

#include "shell/navigation/shellcontext.h"

#include "common/seguridad.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <vector>

namespace shell {

bool PermisoEmpresa(common::Seguridad &seguridad, db::Connection &conexion, int32_t idEmpresa,
                    const QString &letras)
{
    const QString permisos
        = seguridad.Permisos(conexion, kAppKey, QStringLiteral("Empresa"), idEmpresa);
    // An empty `letras` never matches, giving false.
    for (const QChar letra : letras) {
        if (permisos.contains(letra, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CargarEmpresa(db::Connection &conexion, int32_t idEmpresa, const QString &giroSinRamo,
                   clsEmpresa &empresa)
{
    // Cleared first so an id of 0, a missing row or a thrown conversion leaves a default company.
    empresa = clsEmpresa{};
    if (idEmpresa == 0)
        return false;
    const std::array<vb::Variant, 1> id{vb::Variant(idEmpresa)};
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT cceEmpresas.*, RamNombre FROM cceEmpresas LEFT OUTER JOIN genRamos "
                       "ON cceEmpresas.EmpGiro = genRamos.RamCodigo WHERE EmpID = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, id);
    if (fila->eof())
        return false;
    // Read into a copy: a value that cannot be converted leaves `empresa` cleared.
    clsEmpresa leida;
    leida.ID = vb::CLng(fila->value(QStringLiteral("EmpID")));
    leida.Nombre = vb::CStr(fila->value(QStringLiteral("EmpNombre"))).trimmed();
    const vb::Variant &icono = fila->value(QStringLiteral("EmpIcono"));
    leida.Icono = icono.isNull() ? 0 : vb::CInt(icono);
    const vb::Variant &ramo = fila->value(QStringLiteral("RamNombre"));
    // The outer join yields a null RamNombre when EmpGiro has no genRamos row; `giroSinRamo` is
    // used then.
    leida.Giro = ramo.isNull() ? giroSinRamo : vb::CStr(ramo).trimmed();
    const vb::Variant &valores = fila->value(QStringLiteral("EmpValoresUsuarioYAuroriza"));
    if (!valores.isNull())
        leida.ValoresUsuarioYAutoriza = vb::CStr(valores).trimmed();
    const vb::Variant &moneda = fila->value(QStringLiteral("EmpMonedaContabilidad"));
    if (!moneda.isNull())
        leida.MonedaContabilidad = vb::CStr(moneda);
    const vb::Variant &advertencia = fila->value(QStringLiteral("EmpAdvertencia"));
    // A null warning setting counts as 1.
    leida.Advertencia = advertencia.isNull() ? 1 : vb::CByte(advertencia);
    leida.Clase = vb::CByte(fila->value(QStringLiteral("EmpClase")));
    empresa = leida;
    // A row with EmpID 0 or below is still copied in but reported as false.
    return empresa.ID >= 1;
}

QString ListaEmpresasIngresadas(db::Connection &conexion, common::Seguridad &seguridad,
                                const clsUserPrms &preferencias, const QString &giroSinRamo)
{
    // The visited ids are bound, one placeholder each; "0" stands for an empty list.
    std::vector<vb::Variant> ids;
    for (int32_t id : preferencias.IdsVisitadas())
        ids.emplace_back(id);
    // One id keeps both "IN (…)" lists from being empty.
    if (ids.empty())
        ids.emplace_back(int32_t(0));
    const QString marcas = QStringList(qsizetype(ids.size()), QStringLiteral("?"))
                               .join(QLatin1Char(','));
    // The marks appear twice, in IN and NOT IN, so the ids are bound twice: visited [7, 3] gives
    // marks "?,?" and parameters 7, 3, 7, 3.
    std::vector<vb::Variant> parametros = ids;
    parametros.insert(parametros.end(), ids.begin(), ids.end());
    const QString columnas = QStringLiteral(
        " FROM cceEmpresas LEFT OUTER JOIN genRamos ON cceEmpresas.EmpGiro = genRamos.RamCodigo");
    // Tipo 1 rows are the visited companies and Tipo 2 the rest; ordering by Tipo then name puts
    // the visited group first, by name rather than in visiting order.
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT EmpID, EmpNombre, EmpIcono, RamNombre, 1 AS Tipo") + columnas
            + QStringLiteral(" WHERE EmpID IN (") + marcas
            + QStringLiteral(") UNION ALL SELECT EmpID, EmpNombre, EmpIcono, RamNombre, 2 AS Tipo")
            + columnas + QStringLiteral(" WHERE EmpID NOT IN (") + marcas
            + QStringLiteral(") ORDER BY Tipo, EmpNombre"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, parametros);

    QStringList items;
    bool hayEmpresas = false;
    for (; !filas->eof(); filas->moveNext()) {
        // Set before the permission check, so it tells "no company at all" from "none allowed".
        hayEmpresas = true;
        // Columns are read by position: 0 id, 1 name, 2 icon, 3 RamNombre.
        const int32_t id = vb::CLng(filas->value(0));
        if (!PermisoEmpresa(seguridad, conexion, id, QStringLiteral("Q")))
            continue;
        const vb::Variant &ramo = filas->value(3);
        const vb::Variant &icono = filas->value(2);
        items << QStringList{QString::number(id), vb::CStr(filas->value(1)).trimmed(),
                             ramo.isNull() ? giroSinRamo : vb::CStr(ramo).trimmed(),
                             icono.isNull() ? QStringLiteral("0") : vb::CStr(icono)}
                     .join(QStringLiteral("·|_"));
    }
    QString lista = items.join(QStringLiteral("#||#"));
    if (lista.isEmpty())
        lista = hayEmpresas ? QStringLiteral("#SinPermisos#") : QStringLiteral("#NoEmpIngresadas#");
    return QStringLiteral("<prm>[prmEmps]:=") + lista + QStringLiteral("</prm>");
}

QList<EmpresaReciente> EmpresasRecientes(db::Connection &conexion, common::Seguridad &seguridad,
                                         const clsUserPrms &preferencias)
{
    QList<EmpresaReciente> entradas;
    const QList<int32_t> ids = preferencias.IdsVisitadas();
    // No visited ids: no query runs.
    if (ids.isEmpty())
        return entradas;
    const std::vector<vb::Variant> parametros(ids.begin(), ids.end());
    auto filas = conexion.openResultset(
        QStringLiteral("SELECT EmpID, EmpNombre FROM cceEmpresas WHERE EmpID IN (")
            + QStringList(qsizetype(ids.size()), QStringLiteral("?")).join(QLatin1Char(','))
            + QStringLiteral(") ORDER BY EmpID"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, parametros);
    // Only allowed companies enter the map, keyed by id with the trimmed name.
    QHash<int32_t, QString> permitidas;
    for (; !filas->eof(); filas->moveNext()) {
        const int32_t id = vb::CLng(filas->value(0));
        if (PermisoEmpresa(seguridad, conexion, id, QStringLiteral("QT")))
            permitidas.insert(id, vb::CStr(filas->value(1)).trimmed());
    }
    // The entry number follows the position in the stored list, as the user last saw it.
    const QStringList partes = preferencias.EmpresasVisitadas.split(QLatin1Char('_'));
    // Positions past the fifth are ignored, and a part that is not a number is skipped while
    // keeping its position: "12_x_7" with both companies allowed gives "1) …" at position 0 and
    // "3) …" at position 2.
    for (int p = 0; p < 5 && p < partes.size(); ++p) {
        bool ok = false;
        const int32_t id = partes[p].trimmed().toInt(&ok);
        if (ok && permitidas.contains(id))
            entradas << EmpresaReciente{p, QString::number(p + 1) + QStringLiteral(") ")
                                               + permitidas.value(id),
                                        QString::number(id)};
    }
    return entradas;
}

} // namespace shell
