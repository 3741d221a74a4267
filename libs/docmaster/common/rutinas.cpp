/*
 * Shared helpers for the document classes: error text, connection checks and recovery, a
 * busy-database retry prompt, rights lookup and small value conversions. RestablecerConexion
 * alternates reabrir with a retry question through the library's dialog service. It stops when the
 * connection answers, the user declines, or the question limit is reached. ConexionActiva is the
 * test behind every recovery step. Most failures inside these helpers become false, -1 or empty
 * text instead of propagating.
 */
#include "rutinas.h"

#include "recursos.h"

#include "common/baseocupada.h"
#include "common/dialogservice.h"
#include "db/busy.h"
#include "db/connection.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCoreApplication>
#include <QWidget>

#include <optional>

namespace docmaster {

namespace {

constexpr int kEstiloReintentar = 17; // OK and Cancel, critical icon
constexpr int kEstiloInformacion = 64;
constexpr int kRespuestaAceptar = 1;
constexpr int kMaximoPreguntas = 255;
constexpr const char *kTituloLibreria = "ZEZEdevevidovov";

// One attempt: the connection closed and opened again on the same connect string.
bool reabrir(db::Connection &conexion, const QString &conexionTexto)
{
    ui::HourglassCursor reloj;
    try {
        // Errors from close or open are swallowed; success is judged only by ConexionActiva
        // afterwards.
        conexion.close();
        conexion.open(conexionTexto);
    } catch (const vb::Error &) {
    }
    return ConexionActiva(conexion);
}

} // namespace

QString TextoError(const vb::Error &error)
{
    // Number 0 means no error and gives empty text; otherwise the result reads like "13 - "
    // followed by the description.
    if (error.number() == 0)
        return {};
    return QString::number(error.number()) + QStringLiteral(" - ") + error.description();
}

bool ConexionActiva(db::Connection &conexion, int errorPendiente)
{
    // A pending error equal to kConexionPerdida counts as lost without touching the connection.
    if (errorPendiente == kConexionPerdida)
        return false;
    try {
        return conexion.isOpen() && conexion.isAlive();
    } catch (const vb::Error &) {
        return false;
    }
}

// Returns 0 when the connection was already up, 1 once it reopens, and -1 when recovery is given
// up.
int16_t RestablecerConexion(db::Connection &conexion, int errorPendiente)
{
    if (ConexionActiva(conexion, errorPendiente))
        return 0;
    // The connect string is read before the first close, so every attempt reuses it.
    const QString conexionTexto = conexion.connectString();
    int preguntas = 0;
    while (!reabrir(conexion, conexionTexto)) {
        // A failure after 255 answered questions returns -1 without asking again, which allows at
        // most 256 reopen attempts.
        if (preguntas == kMaximoPreguntas)
            return -1;
        const int respuesta = dialogo().MsgInfo(
            QStringLiteral("El sistema ha perdido la conexión al servidor de base de datos y la "
                           "misma no se ha podido restablecer.\r\n"
                           "Presione «Aceptar» para reintentar conectarse al servidor."),
            kEstiloReintentar, QStringLiteral("¿Restablecer Conexión?"));
        if (respuesta != kRespuestaAceptar)
            return -1;
        ++preguntas;
        // Lets pending events run between attempts so the interface can repaint.
        QCoreApplication::processEvents();
    }
    // The success notice appears only when the user was asked at least once.
    if (preguntas > 0) {
        dialogo().MsgInfo(
            QStringLiteral("La conexión al servidor de datos se ha restablecido con éxito."),
            kEstiloInformacion, QString::fromLatin1(kTituloLibreria));
        QCoreApplication::processEvents();
    }
    return 1;
}

bool ReintentarSiOcupada(db::Connection &conexion, const vb::Error &error,
                         const QString &queNoSeGuardo, const QString &cierre)
{
    return conexion.transactionDepth() == 0 && db::isBusy(error)
           && common::ReintentarGuardado(dialogo(), queNoSeGuardo,
                                         QString::fromLatin1(kTituloLibreria), cierre);
}

QString ObtenerPermiso(db::Connection &conexion, const QString &objeto, const QString &keyApp,
                       int16_t empresa)
{
    try {
        auto seguridad = nuevaSeguridad();
        // The permission text is trimmed. Any std::exception from creating or querying the
        // component yields empty text.
        return seguridad->Permisos(conexion, keyApp, objeto, int32_t(empresa)).trimmed();
    } catch (const std::exception &) {
        return {};
    }
}

bool EsUno(const vb::Variant &valor)
{
    // A Boolean counts by its own value and anything else goes through CLng, so 1, 1.0 and "1" all
    // count.
    if (valor.isNull() || valor.isEmpty())
        return false;
    if (valor.type() == vb::VarType::Boolean)
        return valor.asBool();
    return vb::CLng(valor) == 1;
}

QString ValorATexto(const vb::Variant &valor)
{
    try {
        return vb::CStr(valor);
    } catch (const vb::Error &) {
        // A value that cannot become text gives empty text.
        return {};
    }
}

QString ArmarCodigoNombre(const QString &codigo, const QString &nombre)
{
    // " 12 " and "Caja " become "12 Caja".
    return codigo.trimmed() + QLatin1Char(' ') + nombre.trimmed();
}

QWidget *EstablecerVentanaPadre(QWidget *ventana, QWidget *duena)
{
    if (ventana == nullptr)
        return nullptr;
    // The previous parent is returned so the caller can restore it. setParent replaces the window
    // flags, so the current ones are passed on with Qt::Dialog added.
    QWidget *anterior = ventana->parentWidget();
    const Qt::WindowFlags flags = ventana->windowFlags();
    ventana->setParent(duena, flags | Qt::Dialog);
    return anterior;
}

} // namespace docmaster
