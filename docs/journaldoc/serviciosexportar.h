#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace common {
class Entorno;
}

namespace journaldoc {

// What the grid's exports ask of the document: the file to write (the save dialog), the folder
// exports start in, and the application's title for the HTML page.
class ServiciosExportar {
public:
    // Export kinds.
    static constexpr uint8_t kHojaCalculo = 1;
    static constexpr uint8_t kTextoCSV = 2;
    static constexpr uint8_t kPaginaHTML = 3;

    // The save dialog: title, starting file (folder and name) and filter; "" when cancelled.
    using DialogoGuardar = std::function<QString(const QString &titulo, const QString &inicio,
                                                 const QString &filtro)>;

    // `texto` gives the document's text n; `entorno` makes the environment component for one use.
    ServiciosExportar(QString claveApp, std::function<QString(int)> texto,
                      std::function<std::unique_ptr<common::Entorno>()> entorno,
                      DialogoGuardar dialogo);

    // The platform's save dialog, owned by `parent`; it asks before replacing a file.
    static DialogoGuardar DialogoDelSistema(QWidget *parent);

    // The file chosen for an export of `tipo`, starting in the export folder with `nombre`;
    // "" when the user cancels or the dialog fails.
    QString ElegirArchivoExportar(uint8_t tipo, const QString &nombre, const QString &titulo);
    // The folder exports start in: "Archivos Exportados" beside the user's folder of the
    // application, made when missing and kept for the document's life. On failure, what was
    // built so far ("" when nothing).
    QString CarpetaExportar();
    QString TituloAplicacion() const { return TituloAplicacion(m_claveApp); }

    static QString TituloAplicacion(const QString &claveApp);
    // The user's folder cut before its last separator (a trailing one only loses itself), and
    // `nombre` under that.
    static QString CarpetaDesdeUsuario(const QString &carpetaUsuario, const QString &nombre);
    // A "description|*.ext" text as the dialog's "description (*.ext)".
    static QString Filtro(const QString &texto);

private:
    QString m_claveApp;
    std::function<QString(int)> m_texto;
    std::function<std::unique_ptr<common::Entorno>()> m_entorno;
    DialogoGuardar m_dialogo;
    QString m_carpeta;
};

} // namespace journaldoc
