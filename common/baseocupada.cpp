/*
 * Builds the retry question for a save that met another workstation's lock and shows it in a
 * warning box.
 */
#include "baseocupada.h"

#include "dialogservice.h"

#include "db/busy.h"

namespace common {

namespace {
constexpr int kReintentarCancelar = 5;
constexpr int kAdvertencia = 48;
constexpr int kReintentar = 4;
} // namespace

bool ReintentarGuardado(DialogService &dialogos, const QString &queNoSeGuardo,
                        const QString &titulo, const QString &cierre)
{
    QString texto = QStringLiteral("%1 y no se pudo guardar %2.").arg(db::kBusyText, queNoSeGuardo);
    if (!cierre.isEmpty())
        texto += QLatin1Char(' ') + cierre;
    texto += QStringLiteral("\r\n\r\n¿Desea intentarlo de nuevo?");
    // The button set and the icon add up to one style value; any answer but retry gives false.
    return dialogos.MsgInfo(texto, kReintentarCancelar + kAdvertencia, titulo) == kReintentar;
}

} // namespace common
