/*
 * Parses the two texts a hosted document publishes: its menu, a caption line and then one control
 * per line, and its action list of "name:=value" lines. Lines are split on CRLF and fields on '|'.
 * Number fields go through vb::Val and the VB conversions, so an out-of-range value raises, and
 * each reader catches the error at its own level. LeerMenuDocumento passes each line after the
 * first to LeerLineaMenuDocumento, which returns the line's parent id and, when readable, its
 * item.
 */
#include "documentmenu.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace ribbon {

namespace {

// Only CRLF ends a line; a bare LF stays inside the line's text.
const QString kFinLinea = QStringLiteral("\r\n");
const QString kAsignacion = QStringLiteral(":=");

// Field positions within a split line; kCampos is their count, nine.
enum Campo { Id, Padre, Caption, Tipo, Estilo, InicioGrupo, Administracion, Marcado, Ancho };
constexpr qsizetype kCampos = Ancho + 1;

// A field's number value as a 32-bit whole number; raises overflow (6) beyond that range.
int32_t entero(const QString &texto)
{
    return vb::CLng(vb::Variant(vb::Val(texto)));
}

bool admiteMarca(ui::ControlType tipo)
{
    return tipo == ui::ControlType::CheckBox || tipo == ui::ControlType::RadioButton;
}

// Fields 4 to 8, in order, as far as the line has them. A field that overflows ends the reading
// there: the control keeps what was read before it and cannot become a popup.
void leerOpcionales(const QStringList &campos, ItemMenuDocumento &item)
{
    try {
        if (campos.size() <= Estilo)
            return;
        if (const int32_t estilo = entero(campos.at(Estilo)); estilo > 0)
            item.estilo = estilo;
        if (campos.size() <= InicioGrupo)
            return;
        item.inicioGrupo = vb::Val(campos.at(InicioGrupo)) > 0;
        if (campos.size() <= Administracion)
            return;
        if (const int32_t comando = entero(campos.at(Administracion)); comando > 0)
            item.comandoAdministracion = comando;
        if (campos.size() <= Marcado)
            return;
        if (!campos.at(Marcado).isEmpty() && admiteMarca(item.tipo))
            item.marcado = vb::Val(campos.at(Marcado)) == 1;
        if (campos.size() <= Ancho)
            return;
        if (const int32_t ancho = entero(campos.at(Ancho)); ancho > 0)
            item.ancho = ancho;
        item.completo = true;
    } catch (const vb::Error &) {
        item.completo = false;
    }
}

// A line needs at least the four fields up to the type. The type must fit a byte, or CByte raises
// and the line has no item. kCodigoBotonAlternar becomes control type 1 while codigoTipo keeps the
// original code.
std::optional<ItemMenuDocumento> leerItem(const QStringList &campos)
{
    if (campos.size() <= Tipo)
        return std::nullopt;
    try {
        ItemMenuDocumento item;
        item.codigoTipo = vb::CByte(vb::Variant(vb::Val(campos.at(Tipo))));
        const std::optional<ui::ControlType> tipo = ui::controlTypeFromNumber(
            item.codigoTipo == kCodigoBotonAlternar ? 1 : item.codigoTipo);
        if (!tipo)
            return std::nullopt;
        item.tipo = *tipo;
        item.id = entero(campos.at(Id));
        item.caption = campos.at(Caption);
        leerOpcionales(campos, item);
        return item;
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

// A missing or overflowing parent field gives 0, which makes the line a top-level control.
int32_t leerPadre(const QStringList &campos)
{
    if (campos.size() <= Padre)
        return 0;
    try {
        return entero(campos.at(Padre));
    } catch (const vb::Error &) {
        return 0;
    }
}

} // namespace

LineaMenuDocumento LeerLineaMenuDocumento(const QString &linea)
{
    const QStringList campos = linea.split(QLatin1Char('|'));
    return {leerPadre(campos), leerItem(campos)};
}

// Empty text gives no menu; otherwise the first line is the caption, even when no control lines
// follow.
std::optional<MenuDocumento> LeerMenuDocumento(const QString &menu)
{
    if (menu.isEmpty())
        return std::nullopt;
    const QStringList lineas = menu.split(kFinLinea);
    MenuDocumento resultado{lineas.first(), {}};
    resultado.lineas.reserve(lineas.size() - 1);
    for (qsizetype i = 1; i < lineas.size(); ++i)
        resultado.lineas.push_back(LeerLineaMenuDocumento(lineas.at(i)));
    return resultado;
}

std::vector<AccionPublicada> LeerAccionesDocumento(const QString &acciones)
{
    std::vector<AccionPublicada> resultado;
    // Empty text still gives one empty line, and that line has no ":=" so it raises; any nonzero
    // value marks the action as supported.
    for (const QString &linea : acciones.split(kFinLinea)) {
        const QStringList partes = linea.split(kAsignacion);
        if (partes.size() < 2)
            vb::raise(vb::err::SubscriptOutOfRange);
        resultado.push_back({partes.at(0), vb::Val(partes.at(1)) != 0});
    }
    return resultado;
}

} // namespace ribbon
