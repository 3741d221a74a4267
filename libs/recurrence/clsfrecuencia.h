#pragma once

#include "resources.h"

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace recurrence {

// The library's public class: edits a frequency string in a window, words it as a Spanish
// sentence and computes its occurrences. It keeps nothing between calls. Created by the
// identifier "recurrence.clsFrecuencia" or directly.
//
// Errors of the date arithmetic, and walks over a rule that does not move forward (error 5),
// reach the caller as vb::Error; only ShowFrecuencia answers errors with an empty text.
class clsFrecuencia : public automation::Object<clsFrecuencia> {
public:
    // Opens the editor on the string; the string built by OK, an empty text after Cancel, the
    // string given when the window was closed with Esc. Any error gives an empty text.
    QString ShowFrecuencia(const QString &sFrecuencia = {}, enuStyleFrec eStyle = Recurre_Hora);
    // The next iQOcurre occurrences after dInit as general date texts joined by "|"; iQOcurre
    // is counted down to 0. Empty when iQOcurre is not above 0 or the string is empty.
    QString GetFrecuenciaDate(const QString &sFrecuencia, vb::Date dInit, int16_t &iQOcurre);
    // iQOcurre 0: the count of occurrences up to dEnd, and dEnd the last one counted.
    // iQOcurre above 0: dEnd the date of that occurrence, iQOcurre one less. False, changing
    // nothing, for a negative iQOcurre or a dEnd that is neither an empty text nor a date.
    bool GetUltimoDiaNroOcurre(const QString &sFrecuencia, vb::Date dInit, vb::Variant &iQOcurre,
                               vb::Variant &dEnd);
    vb::Date GetNextDay(const QString &sFrecuencia, vb::Date dInit);
    // The rule as a Spanish sentence; empty for an empty string or an unknown type.
    QString GetFrecuenciaText(const QString &sFrecuencia);
    // The occurrences within dInitRango..dEndRango as general date texts joined by "|", walking
    // from the known occurrence dProxOcurrencia up to sEndOcurrencia (empty for no end).
    QString GetOcurrenciaParaRango(const QString &sFrecuencia, vb::Date dProxOcurrencia,
                                   const QString &sEndOcurrencia, vb::Date dInitRango,
                                   vb::Date dEndRango);

    // The members as late-bound callers reach them, arguments by reference written back.
    static const automation::Members<clsFrecuencia> &members();
};

} // namespace recurrence
