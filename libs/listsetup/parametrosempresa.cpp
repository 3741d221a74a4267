/*
 * Reads and rewrites the company parameter string kept in cceEmpresas.EmpPrms. Reading opens a
 * forward-only, read-only cursor on the company's row and gives "" when there is none; saving
 * checks every new value first, then reopens the row with a dynamic cursor and value locking, sets
 * the changed items in the string it finds there and writes it back. Both refuse a Null column
 * through textoGuardado.
 */
#include "parametrosempresa.h"

#include "listsetup/parametrosavanzados.h"

#include "common/textoparametros.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace listsetup {

namespace {

const QString kColumna = QStringLiteral("EmpPrms");

// The stored string of the current row; raises 94 for a Null.
QString textoGuardado(const db::Resultset &fila)
{
    const vb::Variant &valor = fila.value(kColumna);
    if (valor.isNull())
        vb::raise(vb::err::InvalidUseOfNull);
    return vb::CStr(valor);
}

} // namespace

QString GetParametrosEmpresa(db::Connection &connection, int32_t empresa)
{
    const vb::Variant clave[] = {vb::Variant(empresa)};
    auto fila = connection.openResultset(
        QStringLiteral("Select EmpPrms From cceEmpresas Where EmpID = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // A missing company gives "" quietly; only a row whose string is Null raises 94.
    const QString texto = fila->eof() ? QString() : textoGuardado(*fila);
    fila->close();
    return texto;
}

void GuardarParametrosEmpresa(db::Connection &connection, int32_t empresa,
                              const QList<QPair<QString, QString>> &cambios)
{
    // Every value is checked before the row is opened, so a value with a separator writes nothing;
    // the error names the key at fault.
    for (const auto &[clave, valor] : cambios) {
        if (!common::ValorParametroAdmitido(valor))
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("%1 (%2)").arg(AvisoSeparadores(), clave));
    }
    const vb::Variant clave[] = {vb::Variant(empresa)};
    auto fila
        = connection.openResultset(QStringLiteral("Select * From cceEmpresas Where EmpID = ?"),
                                   db::CursorType::Dynamic, db::LockType::Values, clave);
    fila->edit();
    // The string is taken from the row as it is now, so items not in `cambios` keep whatever is
    // stored there.
    QString prms = textoGuardado(*fila);
    for (const auto &[nombre, valor] : cambios)
        common::FijarValorParametro(prms, nombre, valor);
    fila->setValue(kColumna, vb::Variant(prms));
    fila->update();
    fila->close();
}

} // namespace listsetup
