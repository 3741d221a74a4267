/*
 * Loads the advanced parameters shown in the advanced options grid. GetFormatoImporte gives the
 * amount format that CargarParametros uses to build each line's shown text. CargarParametros
 * builds one line per parameter row, taking its value from the row itself or, for company
 * parameters, from the company's string read once. ConsultarParametrosForaneos must run after it:
 * it uses each look-up line's search text, fragment, shown text and code to build its statements
 * and replace the code with its name.
 */
#include "cargaavanzados.h"

#include "listsetup/parametrosempresa.h"

#include "common/textoparametros.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace listsetup {

namespace {

// The fallback for every case where the company's own format cannot be found or read.
const QString kFormatoImporteComun = QStringLiteral("#,##0.00");

// A column as text; a missing value is the empty text.
QString textoCampo(const vb::Variant &valor)
{
    // Null becomes the empty text, so the descriptor, the stored value and the description never
    // go through CStr with a null.
    return valor.isNull() ? QString() : vb::CStr(valor);
}

} // namespace

QString GetFormatoImporte(db::Connection &connection, int32_t empresa)
{
    try {
        const vb::Variant clave[] = {vb::Variant(empresa)};
        auto rs = connection.openResultset(
            QStringLiteral("Select MonRedondeo From (cceEmpresas Inner Join genMonedas On "
                           "genMonedas.MonID = cceEmpresas.EmpMonedaContabilidad) Where EmpID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
        // No row means the company does not exist or its accounting currency has no row in
        // genMonedas.
        if (rs->eof())
            return kFormatoImporteComun;
        const vb::Variant &formato = rs->value(0);
        return formato.isNull() ? kFormatoImporteComun : vb::CStr(formato);
    } catch (const vb::Error &) {
        return kFormatoImporteComun;
    }
}

void CargarParametros(db::Connection &connection, const SesionParametros &sesion,
                      const QString &formatoImporte, QList<FilaAvanzada> &filas, QString &empPrms,
                      const std::function<void(const vb::Error &)> &errorEmpresa)
{
    filas.clear();
    empPrms.clear();
    // The company string is read at most once, and only when a company line appears. The flag
    // stays set after a failure, so the error is reported once and later company lines read from
    // the empty copy.
    bool empresaLeida = false;
    auto rs = connection.openResultset(
        QStringLiteral("Select * From genParametros Where ParDescripcion like '\u00B7|%' Or "
                       "ParDescripcion like '+|%'"));
    for (; !rs->eof(); rs->moveNext()) {
        const DescriptorParametro d
            = LeerDescriptor(textoCampo(rs->value(QStringLiteral("ParDescripcion"))));
        FilaAvanzada fila;
        fila.nombre = textoCampo(rs->value(QStringLiteral("ParNombre")));
        fila.tipo = d.tipo;
        fila.enEmpresa = d.enEmpresa;
        fila.sqlBusqueda = d.sqlBusqueda;
        fila.fragmento = d.fragmento;
        QString almacenado;
        // Company lines find their value in the company string by the descriptor's key; their
        // description comes from ParTexto, which in this case does not hold the value.
        if (d.enEmpresa) {
            if (!empresaLeida) {
                empresaLeida = true;
                try {
                    empPrms = GetParametrosEmpresa(connection, sesion.empresa);
                } catch (const vb::Error &error) {
                    empPrms.clear();
                    errorEmpresa(error);
                }
            }
            fila.clave = d.descripcionOClave;
            fila.descripcion = textoCampo(rs->value(QStringLiteral("ParTexto")));
            common::ObtenerValorParametro(empPrms, fila.clave, almacenado);
            // A company look-up keeps its code inside the stored text, and CodigoAlmacenado
            // separates it out.
            if (d.tipo == TipoParametro::Busqueda)
                fila.codigo = CodigoAlmacenado(almacenado);
        } else {
            fila.descripcion = d.descripcionOClave;
            // The descriptor's type decides which column holds the value; a null code leaves the
            // line's code as it was built.
            const vb::Variant &origen
                = rs->value(SeGuardaEnParValor(d.tipo) ? QStringLiteral("ParValor")
                                                       : QStringLiteral("ParTexto"));
            almacenado = textoCampo(origen);
            if (d.tipo == TipoParametro::Busqueda && !origen.isNull())
                fila.codigo = vb::CLng(origen);
        }
        // Appended before the value is shown: a stored text that cannot be shown stops the
        // loading with the line there, as far as it got.
        filas.append(fila);
        filas.last().texto = TextoMostrado(d.tipo, almacenado, formatoImporte);
    }
    rs->close();
}

void ConsultarParametrosForaneos(db::Connection &connection, const SesionParametros &sesion,
                                 QList<FilaAvanzada> &filas)
{
    for (FilaAvanzada &fila : filas) {
        if (fila.tipo != TipoParametro::Busqueda)
            continue;
        // The search statement has no fragment and the description statement adds it; both are
        // filled with the session values and the text from loading. Both are built even for a code
        // below 0, because a later search needs them.
        fila.sqlSeleccionar = SustituirParametros(fila.sqlBusqueda, QString(), sesion.empresa,
                                                  sesion.sucursal, sesion.usuario, fila.texto);
        fila.sqlDescripcion = SustituirParametros(fila.sqlBusqueda, fila.fragmento, sesion.empresa,
                                                  sesion.sucursal, sesion.usuario, fila.texto);
        if (fila.codigo < 0)
            continue;
        const db::ConfinedStatements confinada(connection);
        auto rs = connection.openResultset(SqlDescripcion(fila.sqlDescripcion, fila.codigo));
        // Column 1 is the name. No row, or a null name, means the stored code names nothing, so
        // the line becomes code 0 with an empty text.
        if (!rs->eof() && !rs->value(1).isNull()) {
            fila.texto = vb::CStr(rs->value(1));
        } else {
            fila.codigo = 0;
            fila.texto.clear();
        }
        rs->close();
    }
}

} // namespace listsetup
