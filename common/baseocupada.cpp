#include "baseocupada.h"

#include "dialogservice.h"

namespace common {

namespace {
constexpr int kReintentarCancelar = 5;
constexpr int kAdvertencia = 48;
constexpr int kReintentar = 4;
} // namespace

bool ReintentarGuardado(DialogService &dialogos, const QString &queNoSeGuardo,
                        const QString &titulo, const QString &queSeConserva)
{
    const QString texto
        = QStringLiteral("Otro puesto de trabajo está grabando en la base de datos y no se pudo "
                         "guardar %1. %2\r\n\r\n¿Desea intentarlo de nuevo?")
              .arg(queNoSeGuardo, queSeConserva);
    return dialogos.MsgInfo(texto, kReintentarCancelar + kAdvertencia, titulo) == kReintentar;
}

} // namespace common
