/*
 * Provides vbsrun's WScript object and the two kinds of objects it hands to scripts: an argument
 * list and text streams over the consoles. Each class publishes its members through a static table
 * that members() builds once. Each entry's lambda gets the object and the call's arguments and
 * returns a Variant. WScript builds its argument list and both streams once in its constructor, so
 * later reads of Arguments, StdOut or StdErr wrap the same references. Every write flushes at
 * once, so output keeps its order with prompts and stderr. Quit does not return: it ends the run
 * by throwing QuitRequest.
 */
#include "wscript.h"

#include "vb/conversion.h"

#include <QFileInfo>
#include <QThread>

using automation::Args;
using vb::Variant;

namespace {

// A read-only list of the script's arguments. Item is the default member, so Arguments(0) and
// Arguments.Item(0) read the same entry.
class ArgumentList : public automation::Object<ArgumentList> {
public:
    explicit ArgumentList(QStringList items) : m_items(std::move(items)) {}
    static const automation::Members<ArgumentList> &members()
    {
        static const auto table
            = automation::Members<ArgumentList>(QStringLiteral("IArguments2"))
                  .property(QStringLiteral("Item"),
                            [](ArgumentList &l, Args a) {
                                // The index goes through VB's CLng conversion. Anything outside
                                // 0..Count-1 raises subscript out of range; with three arguments,
                                // for example, Item(3) raises it.
                                const int i = vb::CLng(a.at(0));
                                if (i < 0 || i >= l.m_items.size())
                                    vb::raise(vb::err::SubscriptOutOfRange);
                                return Variant(l.m_items[i]);
                            })
                  .property(QStringLiteral("Count"),
                            [](ArgumentList &l, Args) {
                                return Variant(static_cast<int32_t>(l.m_items.size()));
                            })
                  .property(QStringLiteral("Length"),
                            [](ArgumentList &l, Args) {
                                // Length gives the same number as Count.
                                return Variant(static_cast<int32_t>(l.m_items.size()));
                            })
                  .defaultMember(QStringLiteral("Item"));
        return table;
    }
    // Backs For Each. The enumerator works on its own copy of the list, so it does not depend on
    // this object's storage while it runs.
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        struct Items : vb::Enumerator {
            QStringList items;
            qsizetype pos = 0;
            // Yields the items in order, then returns false from then on, because pos only grows.
            bool next(Variant &item) override
            {
                if (pos >= items.size())
                    return false;
                item = Variant(items[pos++]);
                return true;
            }
        };
        auto e = std::make_unique<Items>();
        e->items = m_items;
        return e;
    }

private:
    QStringList m_items;
};

// A script-side TextStream over one Console. It holds a reference to the console, not a copy, so
// the console must outlive it.
class TextStreamObject : public automation::Object<TextStreamObject> {
public:
    explicit TextStreamObject(Console &stream) : m_stream(stream) {}
    static const automation::Members<TextStreamObject> &members()
    {
        static const auto table
            = automation::Members<TextStreamObject>(QStringLiteral("TextStream"))
                  .method(QStringLiteral("Write"),
                          [](TextStreamObject &s, Args a) {
                              // Takes exactly one argument, converts it with CStr and adds no line
                              // end.
                              a.expect(1, 1);
                              s.m_stream << vb::CStr(a.at(0));
                              // Flushed at once, so text written here keeps its order with Echo
                              // and with the other stream.
                              s.m_stream.flush();
                              return Variant();
                          })
                  .method(QStringLiteral("WriteLine"), [](TextStreamObject &s, Args a) {
                      // Takes at most one argument; with none, it writes just the line end.
                      a.expect(0, 1);
                      s.m_stream << (a.isMissing(0) ? QString() : vb::CStr(a.at(0))) << u'\n';
                      s.m_stream.flush();
                      return Variant();
                  });
        return table;
    }

private:
    Console &m_stream;
};

// Prints Null as the word "Null" instead of passing it to CStr.
QString echoText(const Variant &v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    return vb::CStr(v);
}

} // namespace

// Builds the argument list and both streams once. StdOut writes to the same Console as Echo.
WScript::WScript(QString scriptPath, QStringList arguments, Console &out, Console &err)
    : m_scriptPath(std::move(scriptPath)), m_arguments(new ArgumentList(std::move(arguments))),
      m_stdOut(new TextStreamObject(out)), m_stdErr(new TextStreamObject(err)), m_out(out)
{
}

const automation::Members<WScript> &WScript::members()
{
    static const auto table
        = automation::Members<WScript>(QStringLiteral("WScript"))
              .method(QStringLiteral("Echo"),
                      [](WScript &w, Args a) {
                          // Joins all arguments with single spaces and ends the line. Echo 1, Null
                          // prints "1 Null"; Echo with no arguments prints an empty line.
                          QStringList parts;
                          for (int i = 0; i < a.count(); ++i)
                              parts.append(echoText(a.at(i)));
                          w.m_out << parts.join(u' ') << u'\n';
                          w.m_out.flush();
                          return Variant();
                      })
              .method(QStringLiteral("Quit"),
                      [](WScript &, Args a) -> Variant {
                          // Unwinds through the engine as a C++ exception, which vbsrun's run()
                          // catches and turns into its exit code. Without an argument, the code is
                          // 0. The explicit Variant return type lets a body that only throws fit
                          // the table.
                          throw QuitRequest{a.isMissing(0) ? 0 : vb::CLng(a.at(0))};
                      })
              .method(QStringLiteral("Sleep"),
                      [](WScript &, Args a) {
                          // Blocks the thread for the given number of milliseconds; negative
                          // values are clamped to 0.
                          QThread::msleep(
                              static_cast<unsigned long>(std::max(0, vb::CLng(a.at(0)))));
                          return Variant();
                      })
              .objectProperty(QStringLiteral("Arguments"),
                              [](WScript &w, Args) { return Variant(w.m_arguments); })
              .property(QStringLiteral("StdOut"),
                        [](WScript &w, Args) { return Variant(w.m_stdOut); })
              .property(QStringLiteral("StdErr"),
                        [](WScript &w, Args) { return Variant(w.m_stdErr); })
              .property(
                  QStringLiteral("ScriptName"),
                  [](WScript &w, Args) { return Variant(QFileInfo(w.m_scriptPath).fileName()); })
              .property(QStringLiteral("ScriptFullName"),
                        [](WScript &w, Args) {
                            // Resolves the path against the current directory, while ScriptName
                            // keeps only the last component.
                            return Variant(QFileInfo(w.m_scriptPath).absoluteFilePath());
                        })
              .property(QStringLiteral("Name"),
                        [](WScript &, Args) { return Variant(QStringLiteral("vbsrun")); });
    return table;
}
