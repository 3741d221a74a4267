/*
 * Writes and reads the document state text: an optional painting section, the tab list as caption,
 * separator, text lines, then one [TabDATA] section per tab in tab order. LeerEstado reverses
 * TextoEstado. RenumerarPintura and the file-name helpers serve the saving and restoring of that
 * state.
 */
#include "estadodocumento.h"

#include "common/carpetasesion.h"
#include "common/textoparametros.h"
#include "vb/error.h"

namespace querydoc {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// The same separator the filter-state text puts between fields.
const QString kSeparador = QStringLiteral("@\u00B7\u00AC");

} // namespace

QString TextoEstado(const EstadoDocumento &estado)
{
    QString texto;
    if (!estado.pintura.isEmpty())
        texto += QStringLiteral("[Pintura]") + estado.pintura + QStringLiteral("[/Pintura]") + kCRLF;
    texto += QStringLiteral("[Tabs]") + kCRLF;
    QStringList lineas;
    for (const TabEstado &tab : estado.tabs)
        lineas << tab.caption + kSeparador + tab.texto;
    // With no tabs the join is empty and the section reads "[Tabs]", a blank line, "[/Tabs]". The
    // TabDATA sections below are joined without a trailing CR LF.
    texto += lineas.join(kCRLF) + kCRLF + QStringLiteral("[/Tabs]") + kCRLF;
    QStringList secciones;
    for (const QString &datos : estado.datosTabs)
        secciones << QStringLiteral("[TabDATA]") + datos + QStringLiteral("[/TabDATA]");
    texto += secciones.join(kCRLF);
    return texto;
}

EstadoDocumento LeerEstado(const QString &texto)
{
    EstadoDocumento estado;
    estado.pintura = common::ExtraerEntre(texto, QStringLiteral("[Pintura]"), QStringLiteral("[/Pintura]"));
    QString resto = common::TextoDespues(texto, QStringLiteral("[/Pintura]"));
    const QString tabs = common::ExtraerEntre(resto, QStringLiteral("[Tabs]"), QStringLiteral("[/Tabs]"));
    for (const QString &linea : tabs.split(kCRLF)) {
        if (linea.trimmed().isEmpty())
            continue;
        // Split at the first separator, so any later one stays inside the tab's text.
        const int corte = linea.indexOf(kSeparador);
        if (corte < 0)
            vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("CargarEstadoDocumento"));
        estado.tabs.push_back({linea.left(corte), linea.mid(corte + kSeparador.size())});
    }
    if (estado.tabs.empty())
        vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("CargarEstadoDocumento"));
    resto = common::TextoDespues(resto, QStringLiteral("[/Tabs]"));
    // One blank slot per tab is prepared first, so when the file has fewer sections than tabs, the
    // trailing tabs get empty filter texts.
    for (int i = 0; i < static_cast<int>(estado.tabs.size()); ++i)
        estado.datosTabs << QString();
    int n = 0;
    // Sections fill the slots in file order, each pass continuing after the closing tag just read;
    // a section beyond the last tab raises.
    while (resto.contains(QLatin1String("[TabDATA]"))) {
        if (n >= estado.datosTabs.size())
            vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("CargarEstadoDocumento"));
        estado.datosTabs[n++] = common::ExtraerEntre(resto, QStringLiteral("[TabDATA]"),
                                                     QStringLiteral("[/TabDATA]"));
        resto = common::TextoDespues(resto, QStringLiteral("[/TabDATA]"));
    }
    return estado;
}

QString RenumerarPintura(const QString &lista, const QMap<int, int> &posicionDeGrilla)
{
    QStringList items;
    for (const QString &item : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Items have the form grid:rest. An item without a colon, with a non-numeric grid, or with
        // a grid missing from the map is dropped.
        const int dos = item.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int grilla = item.left(dos).toInt(&ok);
        if (dos < 0 || !ok || !posicionDeGrilla.contains(grilla))
            continue;
        // The colon and the rest are kept as is; e.g. "3:abc|5:x" with the map {3→0} gives
        // "0:abc".
        items << QString::number(posicionDeGrilla.value(grilla)) + item.mid(dos);
    }
    return items.join(QLatin1Char('|'));
}

QString ArchivoEstado(const QString &carpeta, const QString &clave)
{
    return common::ArchivoInstancia(carpeta, QStringLiteral("lg"), clave, QStringLiteral("a.qgr"));
}

QString ArchivoGrillaEstado(const QString &carpeta, const QString &clave, int tab)
{
    // E.g. tab 2 gives the suffix "_2.qgr", beside the state file's "a.qgr".
    return common::ArchivoInstancia(carpeta, QStringLiteral("lg"), clave,
                                    u'_' + QString::number(tab) + QStringLiteral(".qgr"));
}

} // namespace querydoc
