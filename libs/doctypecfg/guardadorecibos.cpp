/*
 * Writes a receipt type's configuration row and, in the same transaction, the rows of its
 * debit-note and credit-note types. Each row is built into a GuardadoPropsTDoc by fila and saved
 * through GrabarFilaConfiguracion.
 */
#include "guardadorecibos.h"

#include "guardadopropstdoc.h"
#include "rutinas.h"
#include "valorescfg.h"

#include "db/owntransaction.h"

namespace doctypecfg {

namespace {

// empresa stays 0. Without numeracion, serie stays unset, so the stored numbering is kept.
GuardadoPropsTDoc fila(int32_t tipo, int32_t sucursal, const QString &valores,
                       const std::optional<NumeracionGuardada> &numeracion)
{
    GuardadoPropsTDoc g;
    g.tipo = tipo;
    g.sucursal = sucursal;
    g.valores = valores;
    if (numeracion) {
        g.serie = numeracion->serie;
        g.numero = numeracion->numero;
        g.tope = numeracion->tope;
    }
    return g;
}

void grabarNota(db::Connection &conexion, int32_t sucursal, const NotaGuardada &nota,
                const vb::Date &modificado)
{
    // Only the numbering-mode field of the note's string is replaced, and every other field keeps
    // its stored or default text.
    const ConfiguracionGuardada guardada = LeerConfiguracionGuardada(conexion, nota.tipo, sucursal);
    const QString valores = ValorCFG2SET(guardada.existe ? guardada.valores : ValoresCFGDefecto(false),
                                         COM_ModalidadNumeracion, vb::Variant(int32_t(nota.modo)));
    GrabarFilaConfiguracion(conexion, fila(nota.tipo, sucursal, valores, nota.numeracion),
                            modificado);
}

} // namespace

void GrabarConfiguracionRecibo(db::Connection &conexion, const GuardadoRecibo &g,
                               const vb::Date &modificado)
{
    // The receipt is written first, then the debit note, then the credit note. An exception in any
    // of them leaves commit unreached for all three.
    db::OwnTransaction transaccion(conexion);
    GrabarFilaConfiguracion(conexion, fila(g.tipo, g.sucursal, g.valores, g.numeracion),
                            modificado);
    if (g.debito)
        grabarNota(conexion, g.sucursal, *g.debito, modificado);
    if (g.credito)
        grabarNota(conexion, g.sucursal, *g.credito, modificado);
    transaccion.commit();
}

} // namespace doctypecfg
