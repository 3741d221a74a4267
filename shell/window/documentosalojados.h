#pragma once

#include <QString>

class QWidget;

namespace shell {

// The documents the browser pane hosts in place of a page: an address whose file ends in ".vbd"
// names one by its file name. Documents come from the document registry, which loads the
// library of each document of the system on first use.
class DocumentosAlojados {
public:
    // "vymQuery2008" for "/opt/pelmo/System/vymQuery2008.vbd?psidqy=3|" or its file URL;
    // empty for any other address.
    static QString NombreDocumento(const QString &direccion);
    // The pane's document provider: a new document for a document address whose component is
    // present, null for every other address.
    static QWidget *Crear(const QString &direccion);
    // Whether the document of this name ("vymLedger") can be created.
    static bool Instalado(const QString &nombre);
    // For a document address whose component is missing, the document's name ("vymLedger");
    // empty when the address names no document or its document can be created.
    static QString DocumentoFaltante(const QString &direccion);
};

} // namespace shell
