#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

class QWidget;

namespace common {

// The documents the shell hosts in its browser pane, by the name of their document file without
// ".vbd" ("vymQuery2008"), letters in any case. A document library registers its documents when
// it is loaded (see ACC_REGISTER_DOCUMENT).
//
// A document is a widget that the pane owns once shown. What the shell calls on it: the
// invokable `Inicializar(QString)` with its parameter string, and the declared property "accion"
// (a command code as text or a control id as a number), written for every command. It publishes
// its menu and supported actions in the pane's properties "ptyMenu" and "ptyAcciones", and asks
// the shell for help or its error page by navigating the pane ("vymcod:main_Error<prm>...").
class RegistroDocumentos {
public:
    // Makes a document for the address the pane was sent to (its parameter string follows "?").
    using Fabrica = std::function<QWidget *(const QString &direccion)>;

    static RegistroDocumentos &instance();

    void registrar(const QString &nombre, Fabrica fabrica);
    void retirar(const QString &nombre);
    // Loads the library `biblioteca` (see automation::Registry::loadLibrary) when no document of
    // that name is registered yet. Whether the document can be created afterwards.
    bool disponible(const QString &nombre, const QString &biblioteca);
    // A new document, or null when none of that name is registered; the caller owns it.
    QWidget *crear(const QString &nombre, const QString &direccion) const;

private:
    RegistroDocumentos() = default;

    mutable QMutex m_mutex;
    QHash<QString, Fabrica> m_fabricas; // keys lower case
};

namespace detail {
struct RegistroDocumento {
    RegistroDocumento(const char *nombre, RegistroDocumentos::Fabrica fabrica);
};
} // namespace detail

} // namespace common

// Registers a document when its library is loaded: ACC_REGISTER_DOCUMENT(consulta,
// "vymQuery2008", [](const QString &direccion) { return new vymQuery2008(direccion); })
#define ACC_REGISTER_DOCUMENT(tag, nombre, fabrica)                                                \
    static const ::common::detail::RegistroDocumento accRegistroDocumento_##tag(nombre, fabrica)
