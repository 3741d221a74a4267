#pragma once

#include "parameterlist.h"
#include "sourcecache.h"

#include "automation/object.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace scriptrun {
class SourceCache;
}

// The page-script runner: turns a page source of genFuentes into text (and a file), replacing the
// caller's placeholders, running the source's script blocks and expanding its code and source
// include tags. It shows nothing; a failure leaves Execute false with the reason in LastError.
//
// The connection is one per thread, shared by every runner of the thread and by the scripts,
// unless a runner is given one of its own.
class clsCodeScript : public automation::Object<clsCodeScript> {
public:
    // How deep includes may nest before the expansion gives up (a source including itself).
    static constexpr int kMaxIncludeDepth = 32;

    clsCodeScript();
    ~clsCodeScript() override;

    QString LastError() const { return m_lastError; }
    // Sets the connection of this thread's runners.
    static void Connect(std::shared_ptr<db::Connection> connection);
    // This runner reads its sources through `connection` and leaves the thread's as it is: a
    // document with a connection of its own runs its pages on it without taking the shell's.
    void UseConnection(std::shared_ptr<db::Connection> connection);
    // The same, for a connection that a script hands over as its object (its Connect): a script
    // must not set the connection of every later page of the session, which would fail for good
    // once the script's connection closed.
    void UseConnection(const vb::DispatchRef &connection);
    void setPrmInAction(uint8_t action) { m_action = action; }
    QString prmInFileName() const { return m_fileName; }
    void setPrmInFileName(const QString &name) { m_fileName = name; }
    QString prmInFilePath() const { return m_filePath; }
    void setPrmInFilePath(const QString &path) { m_filePath = path; }
    QString prmOutResult() const { return m_result; }
    void AddParameter(const QString &name, const QString &value) { m_parameters.add(name, value); }
    // Expands the source a request names (a FueID or a FueNombre, optionally followed by a
    // "<prm>" block of name:=value pairs separated by ";;"); with action 1 also writes the file.
    bool Execute(const vb::Variant &request);
    void setIDAppContenedor(const QString &key) { m_appKey = key; }

    const scriptrun::ParameterList &parameters() const { return m_parameters; }

    static const automation::Members<clsCodeScript> &members();

private:
    const scriptrun::SourceConnection &connection() const;
    QString expand(const vb::Variant &request, int depth);
    QString expandIncludes(QString text, const QString &open, const QString &close, int depth,
                           bool toFile);
    void writeResult(const vb::Variant &request);

    QString m_lastError;
    uint8_t m_action = 0;
    QString m_fileName;
    QString m_filePath;
    QString m_result;
    QString m_appKey;
    scriptrun::ParameterList m_parameters;
    std::optional<scriptrun::SourceConnection> m_connection; // none: the thread's
    std::unique_ptr<scriptrun::SourceCache> m_cache; // only during Execute
};
