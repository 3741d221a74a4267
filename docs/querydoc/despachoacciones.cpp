/*
 * Turns the shell's command codes and the grid pop-up's command ids into Orden values. For numeric
 * codes that OrdenDeCodigo does not know, ItemDeCodigoRibbon extracts the report's ribbon item
 * number.
 */
#include "despachoacciones.h"

#include "menupublicado.h"

#include "vb/conversion.h"
#include "vb/variant.h"

#include <array>
#include <utility>

namespace querydoc {

std::optional<Orden> OrdenDeCodigo(const QString &codigo)
{
    using O = Operacion;
    // Each entry's Orden is brace-initialised as operation, modo, flag, and omitted members stay 0
    // and false. E.g. IMP_VPRNHOJAS1 gives Imprimir with modo 2 and flag false (preview).
    static const std::array<std::pair<const char *, Orden>, 32> tabla{{
        {"GEN_CONSULTAR", {O::Consultar}},
        {"GEN_AYUDA", {O::Ayuda}},
        {"IMP_IMP1HOJA", {O::Imprimir, 1, true}},
        {"IMP_IMPNHOJAS1", {O::Imprimir, 2, true}},
        {"IMP_IMPNHOJAS2", {O::Imprimir, 3, true}},
        {"IMP_VPR1HOJA", {O::Imprimir, 1, false}},
        {"IMP_VPRNHOJAS1", {O::Imprimir, 2, false}},
        {"IMP_VPRNHOJAS2", {O::Imprimir, 3, false}},
        {"IMP_CFGPAG", {O::ConfigurarPagina}},
        {"IMP_OCULTARVP", {O::OcultarVistaPrevia}},
        {"ORD_ASC", {O::Ordenar, 0, true}},
        {"ORD_DESC", {O::Ordenar, 0, false}},
        {"FIL_SELECCION", {O::FiltrarSeleccion, 0, true}},
        {"FIL_EXCLUYENDO", {O::FiltrarSeleccion, 0, false}},
        {"FIL_POR", {O::MostrarBuscar, 0, false}},
        {"FIL_QUITAR", {O::FiltrosBorrar}},
        {"BUS_BUSCAR", {O::MostrarBuscar, 0, true}},
        {"BUS_SIGUIENTE", {O::BuscarSiguiente}},
        {"EXP_EXCEL", {O::ExportarExcel}},
        {"EXP_CSV", {O::ExportarCSV}},
        {"EXP_HTML", {O::ExportarHTML}},
        {"EXP_QGRABAR", {O::GrabarInforme}},
        {"EXP_QABRIR", {O::AbrirInforme}},
        {"EXP_PDF", {O::ExportarPDF, 0, false}},
        {"EXP_MAIL", {O::ExportarPDF, 0, true}},
        {"CLIPBOARD", {O::Portapapeles}},
        {"PIN_OFF", {O::ModoPintura, 0}},
        {"PIN_SUMA", {O::ModoPintura, 1}},
        {"PIN_CONTAR", {O::ModoPintura, 2}},
        {"PIN_COLOR1", {O::PintarColor, 1}},
        {"PIN_COLOR2", {O::PintarColor, 2}},
        {"PIN_COLOR3", {O::PintarColor, 3}},
    }};
    // Linear, case-sensitive scan of the 32 entries; the first equal code wins.
    for (const auto &[texto, orden] : tabla) {
        if (codigo == QLatin1String(texto))
            return orden;
    }
    return std::nullopt;
}

std::optional<int32_t> ItemDeCodigoRibbon(const QString &codigo)
{
    // The test is textual, not numeric: "10000" and "09999" are refused, but "2" sorts after
    // "10000" and passes.
    if (QString::compare(codigo, QStringLiteral("10000"), Qt::CaseSensitive) <= 0)
        return std::nullopt;
    // The leading number only: "10005abc" is 10005, a text without one reads 0.
    const double numero = vb::Val(codigo);
    // Values outside the 32-bit range are turned away here, so CLng is only given numbers it can
    // hold.
    if (numero >= 2147483647.0 || numero <= -2147483648.0)
        return std::nullopt;
    // E.g. "10005abc": Val gives 10005, and the item is 10005 minus kBaseIdRibbon.
    return vb::CLng(vb::Variant(numero)) - kBaseIdRibbon;
}

std::optional<Orden> OrdenDePopup(int32_t id)
{
    // Ids 81 to 85 become TipoCalculo with modo 1 to 5 (id 83 gives modo 3).
    if (id >= 81 && id <= 85)
        return Orden{Operacion::TipoCalculo, static_cast<uint8_t>(id - 80)};
    switch (id) {
    // Ids 100 to 105 give the same orders as FIL_SELECCION, FIL_EXCLUYENDO, FIL_POR, FIL_QUITAR,
    // BUS_BUSCAR and BUS_SIGUIENTE.
    case 100: return Orden{Operacion::FiltrarSeleccion, 0, true};
    case 101: return Orden{Operacion::FiltrarSeleccion, 0, false};
    case 102: return Orden{Operacion::MostrarBuscar, 0, false};
    case 103: return Orden{Operacion::FiltrosBorrar};
    case 104: return Orden{Operacion::MostrarBuscar, 0, true};
    case 105: return Orden{Operacion::BuscarSiguiente};
    default: return std::nullopt;
    }
}

} // namespace querydoc
