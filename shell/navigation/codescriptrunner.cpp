/*
 * Adapts the shell's page-runner interface onto the runner library: each call of the returned
 * factory builds a fresh CodeScriptRunner that owns its own clsCodeScript, and every override
 * passes its call straight to that runner, so each page gets its own runner object.
 */
#include "codescriptrunner.h"

#include "scriptrun/clscodescript.h"

namespace shell {

namespace {

class CodeScriptRunner : public PageScriptRunner {
public:
    void setIDAppContenedor(const QString &key) override { m_runner.setIDAppContenedor(key); }
    void AddParameter(const QString &name, const QString &value) override
    {
        m_runner.AddParameter(name, value);
    }
    // The interface carries the action as an int, but the library takes a byte, so only the low
    // eight bits reach it.
    void setPrm_InAction(int action) override
    {
        m_runner.setPrmInAction(static_cast<uint8_t>(action));
    }
    void setPrm_InFilePath(const QString &path) override { m_runner.setPrmInFilePath(path); }
    QString prm_InFilePath() const override { return m_runner.prmInFilePath(); }
    void setPrm_InFileName(const QString &name) override { m_runner.setPrmInFileName(name); }
    QString prm_InFileName() const override { return m_runner.prmInFileName(); }
    bool Execute(const vb::Variant &page) override { return m_runner.Execute(page); }
    QString LastError() const override { return m_runner.LastError(); }
    QString prm_OutResult() const override { return m_runner.prmOutResult(); }

private:
    clsCodeScript m_runner;
};

} // namespace

PageScriptRunnerFactory CodeScriptRunners()
{
    return [] { return std::make_unique<CodeScriptRunner>(); };
}

} // namespace shell
