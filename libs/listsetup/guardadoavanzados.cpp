#include "guardadoavanzados.h"

#include "listsetup/parametrosempresa.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "vb/conversion.h"

#include <QStringList>

namespace listsetup {

namespace {

// Writes a line's value into its own genParametros row (already in edit mode).
void escribirFilaPropia(db::Resultset &fila, const FilaAvanzada &linea)
{
    if (linea.tipo == TipoParametro::Ninguno)
        return;
    const QString texto = TextoAlmacenado(linea.tipo, linea.texto, linea.codigo);
    if (SeGuardaEnParValor(linea.tipo))
        fila.setValue(QStringLiteral("ParValor"), vb::Variant(texto.toInt()));
    else
        fila.setValue(QStringLiteral("ParTexto"), vb::Variant(texto));
}

void guardarPropios(db::Connection &connection, const QList<FilaAvanzada> &filas,
                    const QStringList &nombres)
{
    // The names come from the rows the window loaded; quoted all the same, as any text put into
    // a statement.
    QStringList lista;
    for (const QString &nombre : nombres)
        lista << db::quoted(nombre);
    auto rs = connection.openResultset(
        QStringLiteral("Select * From genParametros Where ParNombre In (") + lista.join(u',')
            + u')',
        db::CursorType::Dynamic, db::LockType::Values);
    for (; !rs->eof(); rs->moveNext()) {
        rs->edit();
        const int r = GetRowParametro(filas, vb::CStr(rs->value(QStringLiteral("ParNombre"))));
        if (r >= 0)
            escribirFilaPropia(*rs, filas[r]);
        rs->update();
    }
    rs->close();
}

} // namespace

int GetRowParametro(const QList<FilaAvanzada> &filas, const QString &nombre)
{
    const QString buscado = nombre.toLower();
    for (int r = 0; r < filas.size(); ++r) {
        if (filas[r].nombre.toLower() == buscado)
            return r;
    }
    return -1;
}

void AplicarCambios(db::Connection &connection, int32_t empresa, const QList<FilaAvanzada> &filas)
{
    QStringList propios;
    QList<QPair<QString, QString>> deEmpresa;
    for (const FilaAvanzada &linea : filas) {
        if (!linea.modificado)
            continue;
        if (!linea.enEmpresa)
            propios << linea.nombre;
        else if (linea.tipo != TipoParametro::Ninguno)
            deEmpresa.append({linea.clave, TextoAlmacenado(linea.tipo, linea.texto, linea.codigo)});
    }
    if (propios.isEmpty() && deEmpresa.isEmpty())
        return;

    // Row by row without a transaction, an error halfway would leave half the settings written.
    db::OwnTransaction transaccion(connection);
    if (!propios.isEmpty())
        guardarPropios(connection, filas, propios);
    if (!deEmpresa.isEmpty())
        GuardarParametrosEmpresa(connection, empresa, deEmpresa);
    transaccion.commit();
}

} // namespace listsetup
