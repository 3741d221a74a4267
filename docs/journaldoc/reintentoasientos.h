#pragma once

#include "hostasientos.h"

#include "common/baseocupada.h"
#include "db/busy.h"
#include "db/connection.h"
#include "vb/error.h"

namespace journaldoc {

// Runs the write `escribir` again while it meets another workstation's lock and the user asks
// to retry; false when the user gives up, with nothing of the failed try stored. The box names
// `queNoSeGuardo` and closes with `cierre` (nothing when empty). Never asked while a transaction
// of the caller's is open: its locks would stay held, so the error goes on to the caller.
template <typename Escritura>
bool ConReintento(HostAsientos &host, const QString &queNoSeGuardo, const QString &cierre,
                  Escritura escribir)
{
    for (;;) {
        try {
            escribir();
            return true;
        } catch (const vb::Error &e) {
            if (!db::isBusy(e) || host.Conexion().transactionDepth() > 0)
                throw;
            if (!common::ReintentarGuardado(host.Dialogos(), queNoSeGuardo, host.Texto(0), cierre))
                return false;
        }
    }
}

} // namespace journaldoc
