/*
 * Expands a request into page text and can write it to a file, and is exposed to automation
 * through a member table. Each `Execute` creates a source cache that lasts only for that call,
 * then runs `expand`. `expand` reads an optional parameter block and loads the source through the
 * instance's connection, or through the thread's connection set by `Connect`. It substitutes
 * parameters, runs the page scripts, and replaces include tags by recursing into itself with a
 * depth limit. Code includes are placed inline, while source includes are written to files and
 * replaced by their paths. When prm_InAction is 1, `writeResult` saves the final text under the
 * output folder.
 */
#include "clscodescript.h"

#include "pagefiles.h"
#include "pagescripts.h"
#include "sourcecache.h"

#include "automation/registry.h"
#include "common/clsvbafuncs.h"
#include "db/rdobinding.h"
#include "suite/clsutilidades.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>

namespace {

using automation::Args;
using vb::Variant;

// All tags below are matched without regard to case.
const QString kPrmOpen = QStringLiteral("<prm>");
const QString kPrmClose = QStringLiteral("</prm>");
const QString kCodeIdOpen = QStringLiteral("<vymCodeID>");
const QString kCodeIdClose = QStringLiteral("</vymCodeID>");
const QString kSrcIdOpen = QStringLiteral("<vymSrcID>");
const QString kSrcIdClose = QStringLiteral("</vymSrcID>");

// Set by Connect and shared by every instance on this thread that has no connection of its own.
thread_local scriptrun::SourceConnection threadConnection;

// The page scripts' "VBA": the five general members, Dir confined to the user's folders.
vb::DispatchRef newPageFunctions(const QString &outputFolder)
{
    // The output folder, when set, is a second folder Dir may read besides the user's folder.
    clsVBAFuncs::Host host;
    host.utilidades = [] { return std::make_unique<clsUtilidades>(); };
    host.folders = QStringList{scriptrun::pagefiles::userFolder()};
    if (!outputFolder.isEmpty())
        host.folders.append(outputFolder);
    return vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Page, std::move(host)));
}

// Restores the parameter list when the pairs of a request's own block are done with, also when
// the expansion fails.
class ParameterScope {
public:
    // Copies the list on entry; the destructor puts the copy back even when an exception leaves
    // the block.
    explicit ParameterScope(scriptrun::ParameterList &list) : m_list(list), m_saved(list) {}
    ~ParameterScope() { m_list = m_saved; }
    ParameterScope(const ParameterScope &) = delete;
    ParameterScope &operator=(const ParameterScope &) = delete;

private:
    scriptrun::ParameterList &m_list;
    scriptrun::ParameterList m_saved;
};

} // namespace

clsCodeScript::clsCodeScript() = default;
clsCodeScript::~clsCodeScript() = default;

void clsCodeScript::Connect(std::shared_ptr<db::Connection> connection)
{
    // A null connection leaves an empty object.
    vb::DispatchRef object = connection ? db::connectionObject(connection) : vb::DispatchRef();
    threadConnection = scriptrun::SourceConnection{std::move(connection), std::move(object)};
}

void clsCodeScript::UseConnection(std::shared_ptr<db::Connection> connection)
{
    vb::DispatchRef object = connection ? db::connectionObject(connection) : vb::DispatchRef();
    m_connection = scriptrun::SourceConnection{std::move(connection), std::move(object)};
}

void clsCodeScript::UseConnection(const vb::DispatchRef &connection)
{
    // Only the automation object is known here, so the db connection is null.
    m_connection = scriptrun::SourceConnection{nullptr, connection};
}

const scriptrun::SourceConnection &clsCodeScript::connection() const
{
    // The instance's own connection wins over the thread's.
    return m_connection ? *m_connection : threadConnection;
}

bool clsCodeScript::Execute(const Variant &request)
{
    m_lastError.clear();
    // A new cache for each call, so loaded sources are reused only within one expansion.
    m_cache = std::make_unique<scriptrun::SourceCache>();
    try {
        // When expansion throws, m_result keeps its previous value.
        m_result = expand(request, 0);
        if (m_action == 1)
            writeResult(request);
        m_cache.reset();
        return true;
    } catch (const vb::Error &error) {
        // vb::Error and out-of-memory become LastError and a false result.
        m_lastError = error.description();
    } catch (const std::bad_alloc &) {
        m_lastError = vb::Error::standardDescription(vb::err::OutOfMemory);
    }
    m_cache.reset();
    return false;
}

QString clsCodeScript::expand(const Variant &request, int depth)
{
    // Depth 0 is the request itself; each include adds one, so a source that includes itself stops
    // here.
    if (depth > kMaxIncludeDepth)
        throw vb::Error(vb::err::OutOfStackSpace,
                        QStringLiteral("Las inclusiones de «%1» se anidan más de %2 niveles: la "
                                       "fuente se incluye a sí misma.")
                            .arg(vb::CStr(request))
                            .arg(kMaxIncludeDepth),
                        QStringLiteral("scriptrun"));
    QString text;
    {
        // Pairs from this request's block last only until the end of this block, so the scripts
        // and the includes expanded below do not see them.
        ParameterScope scope(m_parameters);
        Variant source = request;
        const QString requestText = vb::CStr(request);
        const qsizetype prm = requestText.indexOf(kPrmOpen, 0, Qt::CaseInsensitive);
        if (prm >= 0) {
            // Everything from "<prm>" on is the block: "page<prm>a:=1;;b:=x</prm>" loads "page"
            // with a=1 and b=x.
            source = Variant(requestText.left(prm));
            QString pairs = requestText.mid(prm);
            pairs.remove(kPrmOpen, Qt::CaseInsensitive);
            pairs.remove(kPrmClose, Qt::CaseInsensitive);
            for (const QString &item : pairs.split(QStringLiteral(";;"))) {
                // Only the first ":=" splits, so a value may contain ":="; an empty item, such as
                // one left by a trailing ";;", has none and raises.
                const qsizetype assign = item.indexOf(QLatin1String(":="));
                if (assign < 0)
                    throw vb::Error(vb::err::InvalidProcedureCall,
                                    QStringLiteral("El parámetro «%1» de «%2» no tiene la forma "
                                                   "nombre:=valor.")
                                        .arg(item, requestText),
                                    QStringLiteral("scriptrun"));
                m_parameters.add(item.left(assign), item.mid(assign + 2));
            }
        }
        text = m_parameters.substitute(m_cache->load(source, connection()));
    }
    // Scripts run after substitution, with each page-functions object confined to the current file
    // path.
    text = scriptrun::EjecutarScripts(text, connection().object,
                                      [this] { return newPageFunctions(m_filePath); });
    if (text.isEmpty())
        return text;
    // Code includes are expanded inline first, then source includes are turned into file paths.
    text = expandIncludes(text, kCodeIdOpen, kCodeIdClose, depth, false);
    return expandIncludes(text, kSrcIdOpen, kSrcIdClose, depth, true);
}

QString clsCodeScript::expandIncludes(QString text, const QString &open, const QString &close,
                                      int depth, bool toFile)
{
    for (;;) {
        const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
        const qsizetype end = text.indexOf(close, 0, Qt::CaseInsensitive);
        // Stops at the first close tag found before the first open tag, even if later pairs exist.
        if (start < 0 || end < 0 || end < start)
            return text;
        const QString tag = text.mid(start, end + close.size() - start);
        const QString identifier = text.mid(start + open.size(), end - start - open.size());
        // A tag without an identifier names nothing: it is dropped.
        QString replacement;
        if (!identifier.isEmpty()) {
            // Each include is expanded fully, with its own parameters, scripts and includes, one
            // level deeper.
            replacement = expand(Variant(identifier), depth + 1);
            if (toFile) {
                const QString folder = scriptrun::pagefiles::outputFolder(m_filePath);
                const QString path
                    = folder + scriptrun::pagefiles::includeFileName(folder, m_appKey);
                // The text goes to a new file in the output folder and the tag becomes that file's
                // path with forward slashes.
                scriptrun::pagefiles::write(path, replacement);
                replacement = QDir::fromNativeSeparators(path);
            }
        }
        // Every copy of the same tag is replaced at once, so a repeated include is expanded only
        // once.
        text.replace(tag, replacement, Qt::CaseInsensitive);
    }
}

void clsCodeScript::writeResult(const Variant &request)
{
    // The stored path is replaced by the resolved output folder, which later calls then reuse.
    m_filePath = scriptrun::pagefiles::outputFolder(m_filePath);
    if (m_fileName.isEmpty()) {
        // The request may carry a parameter block: its folder separators must not make a path.
        QString name = QStringLiteral("csctmp_") + m_appKey + u'_' + vb::CStr(request)
                       + QLatin1String(".htm");
        // appKey "K" and request "a/b" give "csctmp_K_a_b.htm"; the name is stored and reused by
        // later calls.
        m_fileName = name.replace(u'/', u'_').replace(u'\\', u'_');
    }
    if (!scriptrun::pagefiles::isPlainFileName(m_fileName))
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("«%1» no es un nombre de archivo válido.").arg(m_fileName),
                        QStringLiteral("scriptrun"));
    scriptrun::pagefiles::write(m_filePath + m_fileName, m_result);
}

const automation::Members<clsCodeScript> &clsCodeScript::members()
{
    using C = clsCodeScript;
    // Built once; the property names and argument counts form the automation interface, and
    // write-only entries pass {} for the getter.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsCodeScript"))
              .property(QStringLiteral("LastError"),
                        [](C &c, Args) { return Variant(c.LastError()); })
              .property(QStringLiteral("Connect"), {}, {},
                        [](C &c, Args, const Variant &v) { c.UseConnection(v.asObject()); })
              .property(QStringLiteral("prm_InAction"), {},
                        [](C &c, Args, const Variant &v) { c.setPrmInAction(vb::CByte(v)); })
              .property(
                  QStringLiteral("prm_InFileName"),
                  [](C &c, Args) { return Variant(c.prmInFileName()); },
                  [](C &c, Args, const Variant &v) { c.setPrmInFileName(vb::CStr(v)); })
              .property(
                  QStringLiteral("prm_InFilePath"),
                  [](C &c, Args) { return Variant(c.prmInFilePath()); },
                  [](C &c, Args, const Variant &v) { c.setPrmInFilePath(vb::CStr(v)); })
              .property(QStringLiteral("prm_OutResult"),
                        [](C &c, Args) { return Variant(c.prmOutResult()); })
              .method(QStringLiteral("AddParameter"),
                      [](C &c, Args a) {
                          // Exactly two arguments, name then value.
                          a.expect(2, 2);
                          c.AddParameter(vb::CStr(a.at(0)), vb::CStr(a.at(1)));
                          return Variant();
                      })
              .method(QStringLiteral("Execute"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          // Returns whether Execute succeeded; the reason is in LastError.
                          return Variant(c.Execute(a.at(0)));
                      })
              .property(QStringLiteral("IDAppContenedor"), {},
                        [](C &c, Args, const Variant &v) { c.setIDAppContenedor(vb::CStr(v)); });
    return table;
}

// Registers the factory under the automation name "scriptrun.clsCodeScript".
ACC_REGISTER_CLASS(scriptrun_clsCodeScript, "scriptrun.clsCodeScript",
                   [] { return new clsCodeScript; });
