#pragma once

#include <QString>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace shell {
class clsMain;
}

namespace shell::startup {

// Reads the system parameters of an application key from genParametros into `main`: date
// literal format and delimiters, country, multi-user mode, the key's colour set and page version.
// Names match without regard to case and surrounding blanks; a Null column or a missing row
// leaves its member as it was. False (after an error box) when they could not be read.
bool LoadParameter(db::Connection &conexion, const QString &keyApp, clsMain &main,
                   common::DialogService &dialogos, const QString &titulo);

} // namespace shell::startup
