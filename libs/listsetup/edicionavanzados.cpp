/*
 * Ends the grid edit of one advanced parameter line. Look-up lines go through terminarBusqueda,
 * which may run the injected chooser. Other types go through ValidarValor. The line is written
 * only when the result is accepted.
 */
#include "edicionavanzados.h"

namespace listsetup {

namespace {

// A look-up's text: blank clears the code, the value shown stays without a search, anything
// else is searched.
ResultadoEdicion terminarBusqueda(const FilaAvanzada &fila, const QString &editado,
                                  const BuscadorForaneo &buscar, QString &nuevo, int32_t &codigo)
{
    ResultadoEdicion r;
    const QString escrito = editado.trimmed();
    // The value starts as the typed text untouched; only the comparisons below are trimmed.
    nuevo = editado;
    codigo = fila.codigo;
    if (escrito.isEmpty()) {
        nuevo.clear();
        codigo = 0;
        r.aceptado = true;
    } else if (escrito == fila.texto.trimmed()) {
        r.aceptado = true;
    } else {
        QString descripcion;
        int32_t elegido = 0;
        if (buscar(SqlBusqueda(fila.sqlSeleccionar, PatronBusqueda(escrito)), fila.descripcion,
                   elegido, descripcion)) {
            nuevo = descripcion;
            codigo = elegido;
            r.aceptado = true;
        }
    }
    return r;
}

} // namespace

ResultadoEdicion TerminarEdicion(FilaAvanzada &fila, const QString &editado,
                                 const FormatosValor &formatos, const BuscadorForaneo &buscar)
{
    ResultadoEdicion r;
    QString nuevo;
    // Lines that are not look-ups keep their code.
    int32_t codigo = fila.codigo;
    if (fila.tipo == TipoParametro::Busqueda) {
        r = terminarBusqueda(fila, editado, buscar, nuevo, codigo);
    } else {
        const ValidacionValor v = ValidarValor(fila.tipo, fila.enEmpresa, editado, formatos);
        r.aceptado = v.aceptado;
        r.mensaje = v.mensaje;
        r.aviso = v.aviso;
        nuevo = v.texto;
    }
    if (!r.aceptado)
        return r;
    // The flag is only ever set here. For example, changing "10" to "12" and later back to "10"
    // still leaves the line marked as changed.
    if (fila.texto.trimmed() != nuevo.trimmed())
        fila.modificado = true;
    fila.texto = nuevo;
    fila.codigo = codigo;
    return r;
}

QChar TeclaEnImporte(QChar tecla)
{
    // For example, with "." as the thousands separator and "," as the decimal separator, typing
    // "." enters ",".
    return tecla == SeparadorMiles() ? SeparadorDecimal() : tecla;
}

} // namespace listsetup
