#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace querydoc {

// One query tab as the state file keeps it: its caption and its second text (the tooltip).
struct TabEstado {
    QString caption;
    QString texto;
};

// What the state file "lg<key>a.qgr" holds: the painting list, the tabs in order and each
// tab's filter-state text, one section per tab (blank ones too, so no text moves to another
// tab when one is blank).
struct EstadoDocumento {
    QString pintura;
    std::vector<TabEstado> tabs;
    QStringList datosTabs;
};

// The state text; the file's trailing CR LF is added by the whole-file writer.
QString TextoEstado(const EstadoDocumento &estado);
// Reads a state text back. Raises a VB error for a tab line without its separator, more
// filter sections than tabs, or no tab at all: nothing is then restored.
EstadoDocumento LeerEstado(const QString &texto);

// The painting list with each item's tab (the grid index it was painted on) changed to that
// grid's tab position, as the restored document numbers its grids; items of grids without a
// tab are dropped.
QString RenumerarPintura(const QString &lista, const QMap<int, int> &posicionDeGrilla);

// The files of one visit of the document in the session's folder: base "lg" and the state key.
// Raise as common::ArchivoInstancia for a key or a folder that could put them elsewhere.
QString ArchivoEstado(const QString &carpeta, const QString &clave);
QString ArchivoGrillaEstado(const QString &carpeta, const QString &clave, int tab);

} // namespace querydoc
