#pragma once

#include "shell/ribbon/shelltexts.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
class Entorno;
class Seguridad;
class Utilidades;
class VentanasSistema;
} // namespace common
namespace db {
class Connection;
}

namespace shell {

class clsMain;
struct clsEmpresa;
class clsUserPrms;

using ribbon::kAppKey;
using ribbon::kTituloApp;

// The session values and outside services every navigation routine reads. Non-owning: the
// program (or a test) owns each object for longer than any routine that holds this context.
struct ShellContext {
    clsMain &main;
    clsEmpresa &empresa;
    clsUserPrms &userPrms;
    common::Utilidades &utilidades;
    common::DialogService &dialogs;
    // Text `id` of the language library's section "Main".
    std::function<QString(int32_t id)> TextoRecurso;
    common::Seguridad *seguridad = nullptr;
    common::Entorno *entorno = nullptr;
    db::Connection *conexion = nullptr;
    common::VentanasSistema *ventanasSistema = nullptr;
};

// The present local date and time; tests pin it.
using Clock = std::function<QDateTime()>;

} // namespace shell
