#pragma once

// The script control: what hosts use to run VBScript code. Named objects are added, code is added
// (parsed whole, then its top-level statements run), expressions evaluated, procedures run by name.
// Every failure is thrown as ScriptError (a vb::Error with kind, line, column and source line) and
// stays readable through error() until the next call.

#include "interpreter.h"
#include "scripterror.h"

#include "vb/dispatch.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <span>

namespace vbscript {

struct ProcedureInfo {
    QString name;
    int argumentCount = 0;
    bool hasReturnValue = false;
};

class ScriptControl {
public:
    enum class State { Initialized = 0, Connected = 1 };
    static constexpr int kNoTimeout = -1;
    static constexpr int kDefaultTimeout = 10000;

    ScriptControl();
    ~ScriptControl();
    ScriptControl(const ScriptControl &) = delete;
    ScriptControl &operator=(const ScriptControl &) = delete;

    // Only "VBScript" (in any case) is a known language; anything else raises error 5.
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    State state() const { return m_state; }
    void setState(State state) { m_state = state; }
    bool allowUI() const { return m_allowUI; }
    void setAllowUI(bool allow);
    // Milliseconds a call may run; kNoTimeout for no limit.
    int timeout() const { return m_timeout; }
    void setTimeout(int milliseconds);
    // The window that owns dialogs the script shows (MsgBox, InputBox).
    quintptr sitehWnd() const { return m_siteWindow; }
    void setSitehWnd(quintptr window) { m_siteWindow = window; }
    // MsgBox, InputBox and CreateObject go through these; they survive Reset. MsgBox and InputBox
    // start as Qt dialogs when the program has a widget application.
    HostServices &host();

    // Adds an object reachable by `name`; with globalMembers its members are reachable without
    // the name too, in the order the objects were added.
    void addObject(const QString &name, vb::DispatchRef object, bool globalMembers = false);
    void addCode(const QString &code);
    vb::Variant eval(const QString &expression);
    void executeStatement(const QString &statement);
    // Arguments are passed by reference: a ByRef parameter writes back into `args`.
    vb::Variant run(const QString &name, std::span<vb::Variant> args = {});
    vb::Variant run(const QString &name, std::initializer_list<vb::Variant> args);
    // With the state Connected, runs the script's handler "<object>_<event>" when it has one;
    // false when there is none or the state is Initialized.
    bool fireEvent(const QString &objectName, const QString &eventName,
                   std::span<vb::Variant> args = {});

    QList<ProcedureInfo> procedures() const;
    bool hasProcedure(const QString &name) const;
    const ScriptError &error() const { return m_error; }
    void clearError() { m_error = ScriptError(); }
    // Drops all code and objects; the language and the settings stay.
    void reset();

private:
    template <class F> auto guarded(F &&body) -> decltype(body(std::declval<Interpreter &>()));

    std::shared_ptr<Interpreter> m_engine;
    HostServices m_host;
    QString m_language = QStringLiteral("VBScript");
    State m_state = State::Initialized;
    bool m_allowUI = true;
    int m_timeout = kDefaultTimeout;
    quintptr m_siteWindow = 0;
    ScriptError m_error;
};

} // namespace vbscript
