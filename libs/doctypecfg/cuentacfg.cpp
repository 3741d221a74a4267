/*
 * Account lookups for the configuration forms. One builds the list of account change targets from
 * account groups and folder accounts, and others return an account's name by id, either singly or
 * as a map. Another runs the account search that fills a text box with the account's name and id,
 * and the last builds the message for a search that finds nothing. Every query is filtered by
 * company, and the name lookups turn a vb::Error into an empty name.
 */
#include "cuentacfg.h"

#include "recursos.h"
#include "rutinas.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace doctypecfg {

std::vector<CambioCuenta> CambiosDeCuenta(db::Connection &conexion, int16_t empresa,
                                          bool esUnCredito)
{
    std::vector<CambioCuenta> cambios;
    // Only non-credit lists start with the "any" entry, text 410, under kCambioCualquiera.
    if (!esUnCredito)
        cambios.push_back({TextoRecurso(410), kCambioCualquiera});
    // Both queries return groups as Tipo 1 and folder accounts (CueEsCarpeta nonzero) as Tipo 2,
    // ordered by name. The credit form keeps only groups holding an account of CueTipo 12, and
    // only folders that are of type 12 or have a direct child of type 12.
    const QString sql
        = esUnCredito ? QStringLiteral(
              "Select 1 As Tipo, GDCCodigo As Codigo, GDCNombre As Nombre From cceGruposdeCuentas "
              "Where GDCEmpresa = ? And Exists (Select * From cceGrupoCuenta "
              "Where cceGrupoCuenta.GCuGrupo = cceGruposdeCuentas.GDCCodigo "
              "And Exists (Select * From cceCuentas Where cceCuentas.CueID = "
              "cceGrupoCuenta.GCuCuenta "
              "And cceCuentas.CueTipo = 12 )) "
              "UNION ALL "
              "Select 2 As Tipo, CueID As Codigo, CueNombre As Nombre From cceCuentas As C1 "
              "Where CueIDEmpresa = ? And NOT (CueEsCarpeta = 0) "
              "And (CueTipo = 12 Or Exists (Select * From cceCuentas as C2 "
              "Where C2.CueTipo = 12 And C2.CueHijaDe = C1.CueID)) Order By 3")
                      : QStringLiteral(
                          "Select 1 As Tipo, GDCCodigo As Codigo, GDCNombre As Nombre From "
                          "cceGruposdeCuentas "
                          "Where GDCEmpresa = ? UNION ALL "
                          "Select 2 As Tipo, CueID As Codigo, CueNombre As Nombre From cceCuentas "
                          "Where CueIDEmpresa = ? And NOT (CueEsCarpeta = 0) Order By 3");
    // The company is bound twice because each UNION branch has its own placeholder.
    const std::array<vb::Variant, 2> params{vb::Variant(int32_t(empresa)),
                                            vb::Variant(int32_t(empresa))};
    auto rs
        = conexion.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    for (; !rs->eof(); rs->moveNext()) {
        // The code is the Tipo digit followed by the id, which keeps groups apart from accounts
        // with the same number. For example, group 7 gives "17", so 17, and account 245 gives
        // "2245", so 2245.
        const QString codigo
            = ValorATexto(rs->value(0)).trimmed() + ValorATexto(rs->value(1)).trimmed();
        cambios.push_back(
            {ValorATexto(rs->value(2)).trimmed(), vb::CLng(vb::Variant(vb::Val(codigo)))});
    }
    return cambios;
}

// Only non-folder accounts of the company match. No row or any vb::Error gives an empty name.
QString NombreCuentaPorID(db::Connection &conexion, int32_t id, int16_t empresa, bool mostrarCodigo)
{
    try {
        const std::array<vb::Variant, 2> params{vb::Variant(id), vb::Variant(int32_t(empresa))};
        auto rs = conexion.openResultset(
            QStringLiteral("Select CueCodigo, CueNombre From cceCuentas Where CueID = ? "
                           "And CueIDEmpresa = ? And CueEsCarpeta = 0"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
        if (rs->eof())
            return {};
        // ArmarNombreCuenta receives the trimmed code and name together with mostrarCodigo.
        return ArmarNombreCuenta(ValorATexto(rs->value(0)).trimmed(),
                                 ValorATexto(rs->value(1)).trimmed(), mostrarCodigo);
    } catch (const vb::Error &) {
        return {};
    }
}

std::map<int32_t, QString> NombresCuentas(db::Connection &conexion, const std::vector<int32_t> &ids,
                                          int16_t empresa, bool mostrarCodigo)
{
    std::map<int32_t, QString> nombres;
    // Ids of 0 or below are skipped, and each remaining id costs one query. Ids with an empty name
    // (not found, a folder, an error) are left out of the map, and a repeated id is queried again
    // and overwrites its entry.
    for (const int32_t id : ids)
        if (id > 0)
            if (QString nombre = NombreCuentaPorID(conexion, id, empresa, mostrarCodigo);
                !nombre.isEmpty())
                nombres[id] = std::move(nombre);
    return nombres;
}

int16_t BuscarCuentaDeCaja(db::Connection &conexion, int16_t empresa, bool mostrarCodigo,
                           const QString &filtro, CajaPlana &caja)
{
    int32_t id = 0;
    // The search starts from the box's trimmed text.
    const int16_t resultado
        = nuevoBuscadorCuentas()->Buscar(conexion, empresa, caja.texto.trimmed(), filtro, id);
    // The box changes only when the search returns 1 with an id of at least 1. Otherwise the text
    // and tag stay as they were, and the search's result is returned either way.
    if (resultado == 1 && id >= 1) {
        caja.texto = NombreCuentaPorID(conexion, id, empresa, mostrarCodigo);
        // The tag keeps the account id as decimal text.
        caja.tag = QString::number(id);
    }
    return resultado;
}

QString MensajeSinCoincidencias(const QString &cuenta, const QString &filtro, int16_t clasificacion)
{
    QString mensaje = TextoRecurso(359);
    // A hint is added only when cuenta is exactly "00" and a filter is set.
    if (cuenta != QLatin1String("00") || filtro.isEmpty())
        return mensaje;
    int32_t consejo = 0;
    // Classifications 7, 9, 2 and 4 add texts 355, 360, 356 and 361; any other adds no hint. For
    // example, with "00", a filter and classification 9, the result is text 359, a blank line,
    // then text 360.
    switch (clasificacion) {
    case 7:
        consejo = 355;
        break;
    case 9:
        consejo = 360;
        break;
    case 2:
        consejo = 356;
        break;
    case 4:
        consejo = 361;
        break;
    default:
        return mensaje;
    }
    return mensaje + QStringLiteral("\r\n\r\n") + TextoRecurso(consejo);
}

} // namespace doctypecfg
