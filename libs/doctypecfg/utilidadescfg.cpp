/*
 * Keeps one common::Utilidades in a function-local static, which UtilidadesCFG creates on first
 * use and LiberarUtilidadesCFG destroys. The other functions forward to it, so any call after a
 * release creates a fresh object. A reference taken from UtilidadesCFG must not be kept past a
 * release.
 */
#include "utilidadescfg.h"

#include "recursos.h"

#include "common/utilidades.h"
#include "vb/error.h"

#include <memory>

namespace doctypecfg {

namespace {

std::unique_ptr<common::Utilidades> &compartida()
{
    static std::unique_ptr<common::Utilidades> utilidades;
    return utilidades;
}

} // namespace

common::Utilidades &UtilidadesCFG()
{
    if (!compartida())
        compartida() = nuevasUtilidades();
    return *compartida();
}

void LiberarUtilidadesCFG()
{
    compartida().reset();
}

int32_t ContadorTabla(db::Connection &conexion, const QString &tabla)
{
    const int32_t codigo = UtilidadesCFG().TableCounter(conexion, tabla);
    // TableCounter's -1 becomes an exception, so no caller can write a row with code -1.
    if (codigo == -1)
        throw vb::Error(8000,
                        QStringLiteral("No se pudo obtener un código nuevo para ") + tabla + u'.',
                        QStringLiteral("clsUtilidades"));
    return codigo;
}

vb::Date FechaServidorCFG(db::Connection &conexion)
{
    return UtilidadesCFG().FechaServidor(conexion);
}

QString RutaBaseCFG()
{
    return UtilidadesCFG().RutaBase();
}

void MostrarAyudaCFG(const QString &appKey, int32_t tema)
{
    UtilidadesCFG().MostrarAyuda(appKey, 15, tema);
}

QString TextoBusquedaCFG(const QString &texto)
{
    return UtilidadesCFG().TextoBusqueda(texto);
}

} // namespace doctypecfg
