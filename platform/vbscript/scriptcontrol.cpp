/*
 * Hosts a script run through an Interpreter that is swapped out whole on reset, while the host
 * services, the site window and the settings stay in the control and are applied to each new
 * interpreter. Every entry into the engine goes through guarded, which clears the last error,
 * keeps the engine alive for the call and stores whatever error ends it. The message and input box
 * callbacks are set up once, before the first engine exists, and read the site window at call
 * time, so a later setSitehWnd applies to them.
 */
#include "scriptcontrol.h"

#include "dialogs.h"

namespace vbscript {

ScriptControl::ScriptControl()
{
    // Without a host of their own, the dialogs are Qt's, owned by the site window.
    if (dialogsAvailable()) {
        // The lambdas capture this, not the window, so each box uses whatever window is current
        // when it is shown.
        m_host.messageBox = [this](const QString &prompt, int buttons, const QString &title) {
            return showMessageBox(m_siteWindow, prompt, buttons, title);
        };
        m_host.inputBox = [this](const QString &prompt, const QString &title, const QString &text) {
            return showInputBox(m_siteWindow, prompt, title, text);
        };
        m_host.continueAfterTimeout = [this] {
            // The timeout prompt asks a yes/no question and the run continues only when the answer
            // is yes.
            constexpr int yesNoQuestion = 4 + 32, yes = 6;
            return showMessageBox(m_siteWindow,
                                  QStringLiteral("Un script tarda demasiado en ejecutarse. "
                                                 "¿Desea seguir ejecutándolo?"),
                                  yesNoQuestion, QStringLiteral("VBScript"))
                   == yes;
        };
    }
    // Must come last: setAllowUI and setTimeout dereference m_engine, which only exists after
    // this.
    reset();
}

ScriptControl::~ScriptControl() = default;

HostServices &ScriptControl::host()
{
    return m_host;
}

void ScriptControl::setLanguage(const QString &language)
{
    if (language.compare(u"vbscript", Qt::CaseInsensitive) != 0)
        vb::raise(vb::err::InvalidProcedureCall, language);
    // The language is stored as the caller wrote it, in its case.
    m_language = language;
}

void ScriptControl::setAllowUI(bool allow)
{
    m_allowUI = allow;
    m_engine->setAllowUI(allow);
}

void ScriptControl::setTimeout(int milliseconds)
{
    // Only values below kNoTimeout are refused, so 0 is accepted, as are -1 and any positive
    // value.
    if (milliseconds < kNoTimeout)
        vb::raise(vb::err::InvalidProcedureCall);
    m_timeout = milliseconds;
    m_engine->setTimeout(milliseconds);
}

void ScriptControl::reset()
{
    m_engine = std::make_shared<Interpreter>();
    // The engine keeps a pointer to m_host, which outlives every engine this control makes.
    m_engine->setHost(&m_host);
    m_engine->setAllowUI(m_allowUI);
    m_engine->setTimeout(m_timeout);
    m_state = State::Initialized;
    m_error = ScriptError();
}

// Every entry keeps the error it ends with, so hosts can read Line and Text after catching it.
// The engine is held for the call: a Reset from a host callback while the script runs leaves the
// running code intact.
template <class F>
auto ScriptControl::guarded(F &&body) -> decltype(body(std::declval<Interpreter &>()))
{
    m_error = ScriptError();
    const std::shared_ptr<Interpreter> engine = m_engine;
    try {
        return body(*engine);
    } catch (const ScriptError &e) {
        m_error = e;
        throw;
    } catch (const vb::Error &e) {
        // A plain VB error is wrapped with no position or line text, so what reaches the caller is
        // always a ScriptError.
        m_error = ScriptError(ErrorKind::Runtime, e, 0, 0, {});
        throw m_error;
    }
}

void ScriptControl::addObject(const QString &name, vb::DispatchRef object, bool globalMembers)
{
    guarded([&](Interpreter &e) { e.addObject(name, std::move(object), globalMembers); });
}

void ScriptControl::addCode(const QString &code)
{
    guarded([&](Interpreter &e) { e.addCode(code); });
}

vb::Variant ScriptControl::eval(const QString &expression)
{
    return guarded([&](Interpreter &e) { return e.eval(expression); });
}

void ScriptControl::executeStatement(const QString &statement)
{
    // A statement is handled like any added code, so it may also define procedures or globals.
    guarded([&](Interpreter &e) { e.addCode(statement); });
}

vb::Variant ScriptControl::run(const QString &name, std::span<vb::Variant> args)
{
    return guarded([&](Interpreter &e) { return e.run(name, args); });
}

vb::Variant ScriptControl::run(const QString &name, std::initializer_list<vb::Variant> args)
{
    std::vector<vb::Variant> values(args);
    return run(name, std::span<vb::Variant>(values));
}

bool ScriptControl::fireEvent(const QString &objectName, const QString &eventName,
                              std::span<vb::Variant> args)
{
    // For object "Boton" and event "Click" the handler looked up is "Boton_Click".
    const QString handler = objectName + u'_' + eventName;
    if (m_state != State::Connected || !hasProcedure(handler))
        return false;
    // Errors from the handler propagate to the caller, and true is returned only when it finishes.
    run(handler, args);
    return true;
}

QList<ProcedureInfo> ScriptControl::procedures() const
{
    QList<ProcedureInfo> list;
    for (const Procedure *p : m_engine->environment().procedureOrder)
        list.append({p->name, static_cast<int>(p->params.size()), p->returnsValue()});
    return list;
}

bool ScriptControl::hasProcedure(const QString &name) const
{
    const Environment &env = m_engine->environment();
    // Lookup is case-insensitive through findGlobal; a global variable of that name without a
    // procedure gives false.
    const int slot = env.findGlobal(name.trimmed());
    return slot >= 0 && env.globals[slot]->procedure;
}

} // namespace vbscript
