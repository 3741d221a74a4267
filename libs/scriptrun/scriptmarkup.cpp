#include "scriptmarkup.h"

namespace scriptrun::markup {
namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool startsToken(const QString &code, qsizetype i)
{
    if (i == 0)
        return true;
    const QChar before = code[i - 1];
    return before.isSpace() || before == u':';
}

// REM starts a comment where a statement can start: at a token start, followed by a blank.
bool isRem(const QString &code, qsizetype i)
{
    if (!startsToken(code, i)
        || code.mid(i, 3).compare(QLatin1String("rem"), Qt::CaseInsensitive) != 0)
        return false;
    return i + 3 == code.size() || code[i + 3].isSpace();
}

// The lexical context of each character of one block's script, as the script language reads it.
// Quotes, the brackets of [names] and the # of date literals count as code.
std::vector<Context> lexScript(const QString &code)
{
    std::vector<Context> out(static_cast<size_t>(code.size()), Context::Code);
    Context state = Context::Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (isLineBreak(c)) {
            state = Context::Code; // strings, comments and dates end with the line
            continue;
        }
        switch (state) {
        case Context::Code:
            if (c == u'"')
                state = Context::String;
            else if (c == u'#')
                state = Context::DateLiteral;
            else if (c == u'\'' || isRem(code, i))
                out[i] = state = Context::Comment;
            else if (c == u'[') // a [name] may hold quotes and apostrophes
                while (i + 1 < code.size() && code[i] != u']' && !isLineBreak(code[i + 1]))
                    ++i;
            break;
        case Context::String:
            if (c == u'"' && i + 1 < code.size() && code[i + 1] == u'"') {
                out[i] = out[i + 1] = Context::String;
                ++i;
            } else if (c == u'"') {
                state = Context::Code;
            } else {
                out[i] = Context::String;
            }
            break;
        case Context::DateLiteral:
            if (c == u'#')
                state = Context::Code;
            else
                out[i] = Context::DateLiteral;
            break;
        default:
            out[i] = state;
            break;
        }
    }
    return out;
}

void markBlock(std::vector<Context> &contexts, const std::vector<qsizetype> &positions,
               qsizetype open, qsizetype openLength, qsizetype close, qsizetype closeLength,
               const QString &text)
{
    for (qsizetype k = open; k < open + openLength; ++k)
        contexts[positions[k]] = Context::Marker;
    if (close < 0)
        return;
    for (qsizetype k = close; k < close + closeLength; ++k)
        contexts[positions[k]] = Context::Marker;
    const qsizetype bodyStart = open + openLength;
    const std::vector<Context> body = lexScript(text.mid(bodyStart, close - bodyStart));
    for (size_t k = 0; k < body.size(); ++k)
        contexts[positions[bodyStart + qsizetype(k)]] = body[k];
}

} // namespace

std::vector<Context> classify(const QString &text)
{
    std::vector<Context> contexts(static_cast<size_t>(text.size()), Context::Page);
    std::vector<qsizetype> identity(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        identity[i] = i;

    // Code blocks, and what they leave behind for the expression tags.
    // Once a closing tag is missing after one opening tag it is missing after every later one:
    // searching again for each of them would take time quadratic in the text.
    QString rest;
    std::vector<qsizetype> restPositions;
    qsizetype from = 0;
    bool closeMissing = false;
    for (;;) {
        const qsizetype open = text.indexOf(kCodeOpen, from, Qt::CaseInsensitive);
        const qsizetype close
            = open < 0 || closeMissing
                  ? -1
                  : text.indexOf(kCodeClose, open + kCodeOpen.size(), Qt::CaseInsensitive);
        closeMissing = open >= 0 && close < 0;
        const qsizetype end = open < 0 ? text.size() : open;
        rest += QStringView(text).mid(from, end - from);
        for (qsizetype k = from; k < end; ++k)
            restPositions.push_back(k);
        if (open < 0)
            break;
        markBlock(contexts, identity, open, kCodeOpen.size(), close, kCodeClose.size(), text);
        from = close < 0 ? open + kCodeOpen.size() : close + kCodeClose.size();
    }

    from = 0;
    closeMissing = false;
    for (;;) {
        const qsizetype open = rest.indexOf(kEvalOpen, from, Qt::CaseInsensitive);
        if (open < 0)
            break;
        const qsizetype close
            = closeMissing ? -1
                           : rest.indexOf(kEvalClose, open + kEvalOpen.size(), Qt::CaseInsensitive);
        closeMissing = close < 0;
        markBlock(contexts, restPositions, open, kEvalOpen.size(), close, kEvalClose.size(), rest);
        from = close < 0 ? open + kEvalOpen.size() : close + kEvalClose.size();
    }
    return contexts;
}

QString ExtraerScriptCode(QString &text)
{
    QString code;
    for (;;) {
        const qsizetype open = text.indexOf(kCodeOpen, 0, Qt::CaseInsensitive);
        if (open < 0)
            return code;
        const qsizetype close = text.indexOf(kCodeClose, open, Qt::CaseInsensitive);
        const QString block = close < 0 ? text.mid(open, kCodeOpen.size())
                                        : text.mid(open, close + kCodeClose.size() - open);
        text.replace(block, QString(), Qt::CaseInsensitive);
        QString body = block;
        body.replace(kCodeOpen, QString(), Qt::CaseInsensitive);
        body.replace(kCodeClose, QString(), Qt::CaseInsensitive);
        code += u'\r' + body;
    }
}

} // namespace scriptrun::markup
