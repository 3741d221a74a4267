/*
 * Supplies the grid's exports with a save dialog, a starting folder and a title. The dialog, texts
 * and environment come from callbacks given at construction. The export folder is built once from
 * the environment and cached in m_carpeta; later calls only make sure it exists.
 */
#include "serviciosexportar.h"

#include "common/entorno.h"

#include <QDir>
#include <QFileDialog>

namespace journaldoc {

ServiciosExportar::ServiciosExportar(QString claveApp, std::function<QString(int)> texto,
                                     std::function<std::unique_ptr<common::Entorno>()> entorno,
                                     DialogoGuardar dialogo)
    : m_claveApp(std::move(claveApp)), m_texto(std::move(texto)), m_entorno(std::move(entorno)),
      m_dialogo(std::move(dialogo))
{
}

ServiciosExportar::DialogoGuardar ServiciosExportar::DialogoDelSistema(QWidget *parent)
{
    return [parent](const QString &titulo, const QString &inicio, const QString &filtro) {
        return QFileDialog::getSaveFileName(parent, titulo, inicio, filtro);
    };
}

QString ServiciosExportar::TituloAplicacion(const QString &claveApp)
{
    // Keys are compared trimmed and lower-cased; an unknown key gives an empty title.
    const QString clave = claveApp.trimmed().toLower();
    if (clave == u"vym01")
        return QStringLiteral("Pelmo Zodavide");
    if (clave == u"vym02")
        return QStringLiteral("Pelmo Empresa");
    if (clave == u"vym03")
        return QStringLiteral("Pelmo Familia");
    return {};
}

QString ServiciosExportar::CarpetaDesdeUsuario(const QString &carpetaUsuario, const QString &nombre)
{
    // Backslashes become slashes first, e.g. "a\b\c" gives "a/b/" plus nombre; a text without any
    // separator is kept whole.
    QString carpeta = carpetaUsuario.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int ultima = carpeta.lastIndexOf(QLatin1Char('/'));
    if (ultima >= 0)
        carpeta = carpeta.left(ultima);
    return carpeta + QLatin1Char('/') + nombre;
}

QString ServiciosExportar::Filtro(const QString &texto)
{
    // Only the first bar splits: "Text|*.csv" becomes "Text (*.csv)", and a text without a bar
    // passes unchanged.
    const int barra = texto.indexOf(QLatin1Char('|'));
    if (barra < 0)
        return texto;
    return texto.left(barra) + QStringLiteral(" (") + texto.mid(barra + 1) + QLatin1Char(')');
}

QString ServiciosExportar::CarpetaExportar()
{
    try {
        // Once set, the folder is not rebuilt. A failure before the assignment leaves it empty, so
        // the next call tries again.
        if (m_carpeta.isEmpty()) {
            auto entorno = m_entorno();
            entorno->Contexto(m_claveApp);
            m_carpeta = CarpetaDesdeUsuario(entorno->CarpetaUsuario(), m_texto(117));
        }
        // One level only: the user's side of the path must already be there.
        const QFileInfo info(m_carpeta);
        // mkdir makes only the last part of the path. Its result is not checked, so a folder that
        // could not be made is still returned.
        if (!info.isDir())
            QDir(info.absolutePath()).mkdir(info.fileName());
    } catch (...) {
    }
    return m_carpeta;
}

QString ServiciosExportar::ElegirArchivoExportar(uint8_t tipo, const QString &nombre,
                                                 const QString &titulo)
{
    QString filtro;
    if (tipo == kHojaCalculo) {
        // The grid writes the current spreadsheet format.
        filtro = Filtro(m_texto(118));
        // E.g. "... (*.xls)" becomes "... (*.xlsx)": an x is inserted before the closing
        // parenthesis.
        if (filtro.endsWith(QStringLiteral("*.xls)")))
            filtro.insert(filtro.size() - 1, QLatin1Char('x'));
    } else if (tipo == kTextoCSV) {
        filtro = Filtro(m_texto(119));
    } else if (tipo == kPaginaHTML) {
        filtro = Filtro(m_texto(120));
    }
    try {
        const QString carpeta = CarpetaExportar();
        // With no folder the dialog starts on the bare name; a tipo of another value gives an
        // empty filter.
        const QString inicio = carpeta.isEmpty() ? nombre : QDir(carpeta).filePath(nombre);
        return m_dialogo(titulo, inicio, filtro);
    } catch (...) {
        return {};
    }
}

} // namespace journaldoc
