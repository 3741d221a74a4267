#include "aplicacion.h"

#include "dialogservice.h"
#include "languagetext.h"

#include "vb/error.h"

#include <cstdio>
#include <exception>

namespace common {

namespace {

// VB's "Internal error": a failure that is not a VB error has no number of its own.
constexpr int kErrorInterno = 51;

} // namespace

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv) {}

void Aplicacion::setInformeErrores(DialogService *dialogos, const QString &titulo)
{
    m_dialogos = dialogos;
    m_titulo = titulo;
}

bool Aplicacion::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::Error &error) {
        informar(error);
    } catch (const std::exception &error) {
        informar(vb::Error(kErrorInterno, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        // Anything else thrown (a library's own type, a bare value) carries no text of its own.
        informar(vb::Error(kErrorInterno, QStringLiteral("Error interno")));
    }
    return false;
}

void Aplicacion::informar(const vb::Error &error)
{
    if (!m_dialogos) {
        std::fprintf(stderr, "%s\n", qPrintable(TextoError(error)));
        return;
    }
    // The box must not raise again from here: that would end the program after all.
    try {
        MostrarError(*m_dialogos, QString(), error, m_titulo);
    } catch (...) {
        std::fprintf(stderr, "%s\n", qPrintable(TextoError(error)));
    }
}

} // namespace common
