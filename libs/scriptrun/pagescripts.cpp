/*
 * Runs a page source's scripts in two passes over one fresh VBScript engine. First
 * ExtraerScriptCode cuts every code block out of the text, and their joined bodies run as one
 * statement. Then the expression tags are evaluated, one at a time and in the same engine, so they
 * see whatever the code blocks defined.
 */
#include "pagescripts.h"

#include "scriptmarkup.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

namespace scriptrun {

using namespace markup;

QString EjecutarScripts(const QString &source, const vb::DispatchRef &connection,
                        const std::function<vb::DispatchRef()> &newFunctions)
{
    // Checks for both opening markers before any engine exists, so a plain page costs no engine
    // and no call to `newFunctions`.
    if (!source.contains(kEvalOpen, Qt::CaseInsensitive)
        && !source.contains(kCodeOpen, Qt::CaseInsensitive))
        return source;

    QString text = source;
    const QString code = ExtraerScriptCode(text);

    vbscript::ScriptControl engine;
    engine.setLanguage(QStringLiteral("VBScript"));
    engine.reset();
    engine.addObject(QStringLiteral("rdoCBase"), connection, true);
    engine.addObject(QStringLiteral("VBA"), newFunctions(), true);
    if (!code.isEmpty())
        engine.executeStatement(code);

    for (;;) {
        const qsizetype open = text.indexOf(kEvalOpen, 0, Qt::CaseInsensitive);
        if (open < 0)
            return text;
        const qsizetype close = text.indexOf(kEvalClose, open, Qt::CaseInsensitive);
        // Without a closing marker the tag is the opening marker alone, and its expression is
        // empty.
        const QString tag = close < 0 ? text.mid(open, kEvalOpen.size())
                                      : text.mid(open, close + kEvalClose.size() - open);
        QString expression = tag;
        expression.replace(kEvalOpen, QString(), Qt::CaseInsensitive);
        expression.replace(kEvalClose, QString(), Qt::CaseInsensitive);
        // Only CR LF pairs and tabs are dropped, so an expression spread over lines of a Windows
        // text evaluates as one line; a lone LF stays.
        expression.remove(QLatin1String("\r\n"));
        expression.remove(u'\t');
        const QString value = vb::CStr(engine.eval(expression));
        // A value that holds its own tag would be found and replaced again without end.
        if (value.contains(tag, Qt::CaseInsensitive))
            throw vb::Error(
                vb::err::InvalidProcedureCall,
                QStringLiteral("La expresión «%1» devuelve su propia marca.").arg(expression),
                QStringLiteral("scriptrun"));
        // Every copy of the tag text goes at once, so the next search from the start finds the
        // next different tag.
        text.replace(tag, value, Qt::CaseInsensitive);
    }
}

} // namespace scriptrun
