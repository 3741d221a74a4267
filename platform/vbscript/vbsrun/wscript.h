#pragma once

#include "console.h"

#include "automation/object.h"

#include <QStringList>

// The WScript object of vbsrun: Echo, Arguments, Quit, StdOut/StdErr, Sleep, ScriptName.
class WScript : public automation::Object<WScript> {
public:
    WScript(QString scriptPath, QStringList arguments, Console &out, Console &err);
    static const automation::Members<WScript> &members();

    // Thrown by Quit to end the run at once with an exit code.
    struct QuitRequest {
        int exitCode;
    };

private:
    QString m_scriptPath;
    vb::DispatchRef m_arguments;
    vb::DispatchRef m_stdOut;
    vb::DispatchRef m_stdErr;
    Console &m_out;
};
