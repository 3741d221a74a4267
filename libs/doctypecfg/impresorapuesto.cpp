/*
 * Reads one document type's printer settings from the workstation file's XML text, using the
 * Comprobante element whose ID is the type code.
 */
#include "impresorapuesto.h"

#include "archivocfg.h"

#include "vb/conversion.h"

namespace doctypecfg {

namespace {

QString valor(const QString &xml, int32_t codigo, const QString &hijo)
{
    return ObtenerValorXML(xml, QStringLiteral("Comprobante"), QStringLiteral("ID"),
                           QString::number(codigo), hijo);
}

} // namespace

ImpresoraPuesto LeerImpresoraPuesto(const QString &xml, int32_t codigo)
{
    ImpresoraPuesto puesto;
    puesto.impresora = valor(xml, codigo, QStringLiteral("Impresora"));
    // Val reads a leading number, so an empty or missing value becomes 0 before the range-checked
    // conversion.
    puesto.bandeja = vb::CInt(vb::Val(valor(xml, codigo, QStringLiteral("Bandeja"))));
    puesto.ticketera = vb::CByte(vb::Val(valor(xml, codigo, QStringLiteral("Ticketera"))));
    puesto.rollo = valor(xml, codigo, QStringLiteral("Rollo"));
    return puesto;
}

bool OcultoEnPuesto(const QString &impresora)
{
    return impresora.compare(QLatin1String(kNoUtilizarEnMiPuesto), Qt::CaseInsensitive) == 0;
}

} // namespace doctypecfg
