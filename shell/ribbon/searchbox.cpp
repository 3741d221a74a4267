/*
 * Backs the ribbon's search box. CargarDiccionario reads the searchable actions once, and
 * BuscarAcciones filters them with VB-style Like patterns for each typed text. UltimasAcciones
 * keeps the three most recent actions run. LlenarListasBuscador puts the results and recents into
 * the two drop-down galleries and sizes them from fixed item, title and margin heights, showing at
 * most twelve result rows before scrolling.
 */
#include "searchbox.h"

#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/commandbarcontrol.h"
#include "vb/conversion.h"
#include "vb/like.h"

#include <algorithm>

namespace ribbon {

namespace {

constexpr int kAltoItem = 25;
constexpr int kMaxVisibles = 12;
constexpr int kAltoTitulo = 20;
constexpr int kMargen = 5;

// Null database fields become empty strings instead of going through CStr.
QString texto(const vb::Variant &v)
{
    return v.isNull() ? QString() : vb::CStr(v);
}

} // namespace

std::vector<AccionBuscador> CargarDiccionario(db::Connection &conexion,
                                              common::DialogService &dialogs)
{
    // Entry 0 is only taken as filled once its id is not 0: a first row with id 0 is overwritten.
    std::vector<AccionBuscador> acciones(1);
    try {
        auto rs = conexion.openResultset(
            QStringLiteral("Select * From Acciones Where AccSistema = 2 Order By AccNombre"));
        // When no rows are read, the vector still holds one empty entry with id 0.
        for (; !rs->eof(); rs->moveNext()) {
            if (acciones.front().ID != 0)
                acciones.emplace_back();
            AccionBuscador &a = acciones.back();
            a.ID = vb::CInt(rs->value(QStringLiteral("AccIDAccion")));
            a.Nombre = texto(rs->value(QStringLiteral("AccNombre")));
            a.Descripcion = texto(rs->value(QStringLiteral("AccDescripcion")));
            a.Parametros = texto(rs->value(QStringLiteral("AccParametros")));
        }
    } catch (const vb::Error &error) {
        dialogs.MsgError(QStringLiteral("Error - Error en la función 'CargarDiccionario'."),
                         kTituloApp, kTituloApp, common::TextoError(error));
    }
    return acciones;
}

std::vector<AccionBuscador> BuscarAcciones(const std::vector<AccionBuscador> &diccionario,
                                           const QString &preparado)
{
    QString t = preparado;
    // Blanks become "*", so "alta cliente" becomes "alta*cliente" and matches any text between the
    // two words.
    t.replace(QLatin1Char(' '), QLatin1Char('*'));
    std::vector<AccionBuscador> encontradas;
    // These texts would match every action, so they return nothing.
    if (t.isEmpty() || t == QLatin1String("*") || t == QLatin1String("**"))
        return encontradas;
    // Two lower-case patterns: the start of the field, or a word after a space. For "cli" they are
    // "cli*" and "* cli*": "Clientes" matches the first and "Alta de clientes" matches the second.
    const QString alComienzo = (t + QLatin1Char('*')).toLower();
    const QString enPalabra = (QStringLiteral("* ") + t + QLatin1Char('*')).toLower();
    auto coincide = [&](const QString &campo) {
        const QString valor = campo.toLower();
        return vb::Like(valor, alComienzo) || vb::Like(valor, enPalabra);
    };
    for (const AccionBuscador &a : diccionario)
        if (coincide(a.Nombre) || coincide(a.Descripcion))
            encontradas.push_back(a);
    return encontradas;
}

// With entries [A,B,C], adding B gives [B,A,C] and adding a new D gives [D,A,B], dropping C. An
// action already at the front returns at once and keeps its stored name.
void UltimasAcciones::Agregar(int32_t id, const QString &nombre, const QString &parametros)
{
    const AccionBuscador nueva{static_cast<int16_t>(id), nombre, QString(), parametros};
    auto it = std::find_if(m_entradas.begin(), m_entradas.end(), [&](const AccionBuscador &a) {
        return a.ID == nueva.ID && a.Parametros == parametros;
    });
    if (it == m_entradas.begin())
        return;
    if (it == m_entradas.end())
        it = m_entradas.end() - 1;
    std::move_backward(m_entradas.begin(), it, it + 1);
    m_entradas.front() = nueva;
}

bool LlenarListasBuscador(const std::vector<AccionBuscador> &resultados,
                          const UltimasAcciones &ultimas, ui::CommandBarControl &listaResultados,
                          ui::CommandBarControl &listaUltimas, const TextoRecurso &texto)
{
    listaResultados.ClearItems();
    for (const AccionBuscador &a : resultados)
        listaResultados.AddItem({a.ID, a.Nombre, a.Parametros, false});
    const int n = static_cast<int>(resultados.size());
    // Height is rows capped at twelve, times 25, plus 5. For example, 15 results give 12*25+5=305
    // with a scroll bar, and no results give height 0.
    listaResultados.setHeight(n ? std::min(n, kMaxVisibles) * kAltoItem + kMargen : 0);
    listaResultados.setShowScrollBar(n > kMaxVisibles);

    // The recents list is rebuilt only when at least one recent exists; otherwise it is left as it
    // was. A caption row comes first, then entries up to the first empty one: two recents give
    // 20+2*25+5=75.
    if (!ultimas.entradas().front().vacia()) {
        listaUltimas.ClearItems();
        listaUltimas.AddItem({0, texto(253), QString(), true});
        int alto = kAltoTitulo;
        for (const AccionBuscador &a : ultimas.entradas()) {
            if (a.vacia())
                break;
            listaUltimas.AddItem({a.ID, a.Nombre, a.Parametros, false});
            alto += kAltoItem;
        }
        listaUltimas.setHeight(alto + kMargen);
    }
    // Counts any items already in the recents list, including those from an earlier fill, as
    // something to show.
    return !listaUltimas.Items().empty() || n > 0;
}

} // namespace ribbon
