#pragma once

#include "vb/variant.h"

#include <QString>

#include <functional>
#include <memory>

namespace shell {

// The page-script runner as page generation drives it: one object per generated page. The
// runner library serves it (CodeScriptRunner); tests use a fake that records the calls. The
// runner reads its sources through the connection start-up hands it once for the thread, so no
// connection passes through here.
class PageScriptRunner {
public:
    virtual ~PageScriptRunner() = default;

    virtual void setIDAppContenedor(const QString &key) = 0;
    // Appends one placeholder and its text, kept in the order of the calls.
    virtual void AddParameter(const QString &name, const QString &value) = 0;
    // 1 writes the expanded page into prm_InFilePath/prm_InFileName; 0 keeps it in prm_OutResult.
    virtual void setPrm_InAction(int action) = 0;
    virtual void setPrm_InFilePath(const QString &path) = 0;
    virtual QString prm_InFilePath() const = 0;
    virtual void setPrm_InFileName(const QString &name) = 0;
    virtual QString prm_InFileName() const = 0;
    // The page by name (text) or id (number); failures are told by LastError.
    virtual bool Execute(const vb::Variant &page) = 0;
    virtual QString LastError() const = 0;
    virtual QString prm_OutResult() const = 0;
};

using PageScriptRunnerFactory = std::function<std::unique_ptr<PageScriptRunner>()>;

} // namespace shell
