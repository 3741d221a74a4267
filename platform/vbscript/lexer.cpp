/*
 * Turns VBScript source text into a flat vector of tokens, always ending with an EndOfInput token.
 * tokenize runs a temporary Lexer once over the source. For each token, run dispatches on the
 * first character to a scanning method, which advances m_pos and fills the Token. m_line and
 * m_lineStart give every token, and every syntax error, a 1-based line and column. Blanks,
 * comments and line continuations make no token but set the next token's spaceBefore. Any scanning
 * error throws ScriptError at once, so no partial token list is ever returned.
 */
#include "lexer.h"

#include "scripterror.h"

#include <QHash>

#include <cmath>

namespace vbscript {

namespace {

// Built once, on first call, from the VBS_KEYWORDS list and keyed by lowercase text; word looks up
// the lowered word, so keywords match in any case.
const QHash<QString, Tok> &keywordTable()
{
    static const QHash<QString, Tok> table = {
#define VBS_KEYWORD_ENTRY(name, text) {QStringLiteral(text), Tok::Kw##name},
        VBS_KEYWORDS(VBS_KEYWORD_ENTRY)
#undef VBS_KEYWORD_ENTRY
    };
    return table;
}

bool isIdentStart(QChar c)
{
    // Only ASCII letters and non-ASCII letters start a word. Digits and underscore may only
    // continue one, so a lone "_" that is not a continuation reaches punctuation and fails there.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
           || (c.unicode() > 127 && c.isLetter());
}

bool isIdentPart(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isRadixDigit(QChar c, int base)
{
    // Base 8 accepts 0-7; any other base is handled as hexadecimal, accepting digits and a-f in
    // either case.
    if (base == 8)
        return c >= u'0' && c <= u'7';
    const QChar l = c.toLower();
    return isDigit(c) || (l >= u'a' && l <= u'f');
}

// Integer literals take the smallest of Integer, Long and Double that holds them.
vb::Variant integerValue(double v)
{
    // Example: 40000 becomes a Long and 3000000000 stays a Double. Literals with a dot or exponent
    // never come here, since number sends those straight to Double.
    if (v >= -32768 && v <= 32767)
        return vb::Variant(static_cast<int16_t>(v));
    if (v >= -2147483648.0 && v <= 2147483647.0)
        return vb::Variant(static_cast<int32_t>(v));
    return vb::Variant(v);
}

class Lexer {
public:
    explicit Lexer(const QString &source) : m_src(source) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Set by blanks and continuations, copied into the next token's spaceBefore and cleared
        // once that token starts.
        bool space = false;
        while (m_pos < m_src.size()) {
            const QChar c = m_src[m_pos];
            // 0xA0 is the no-break space; form feed and vertical tab count as blanks too.
            if (c == u' ' || c == u'\t' || c == QChar(0xA0) || c == u'\f' || c == u'\v') {
                ++m_pos;
                space = true;
                continue;
            }
            // Only the comment text is skipped, not its line end, so the line still yields its
            // Newline token.
            if (c == u'\'') {
                skipToLineEnd();
                continue;
            }
            if (c == u'_' && continuationFollows()) {
                space = true;
                continue;
            }
            Token t;
            t.line = m_line;
            // Column is 1-based from m_lineStart, so the first character of a line has column 1;
            // it is taken before scanning moves m_pos.
            t.column = m_pos - m_lineStart + 1;
            t.spaceBefore = space;
            space = false;
            if (c == u'\r' || c == u'\n') {
                t.kind = Tok::Newline;
                newline();
            } else if (isIdentStart(c)) {
                // word returns false for Rem after skipping the rest of the line, so nothing is
                // pushed.
                if (!word(t))
                    continue; // Rem comment
            } else if (c == u'[') {
                bracketedName(t);
            } else if (isDigit(c)
                       || (c == u'.' && m_pos + 1 < m_src.size() && isDigit(m_src[m_pos + 1])
                           && !followsOperand(tokens))) {
                // A leading dot starts a number such as .5 only when the previous token is not an
                // identifier or ')'; after those the dot stays a Dot token for member access.
                number(t);
            } else if (c == u'"') {
                string(t);
            } else if (c == u'#') {
                dateLiteral(t);
            } else if (c == u'&' && m_pos + 1 < m_src.size()
                       && (m_src[m_pos + 1].toLower() == u'h' || m_src[m_pos + 1].toLower() == u'o'
                           || isDigit(m_src[m_pos + 1]))) {
                // &H, &O or & followed by a digit opens a radix literal; any other & reaches
                // punctuation as the concatenation operator.
                radixNumber(t);
            } else {
                punctuation(t);
            }
            tokens.push_back(std::move(t));
        }
        // EndOfInput sits just past the last character, so errors at end of input still get a
        // position.
        Token end;
        end.line = m_line;
        end.column = m_pos - m_lineStart + 1;
        tokens.push_back(std::move(end));
        return tokens;
    }

private:
    [[noreturn]] void fail(int number, int column) const
    {
        // The line is always the current one; callers pass the column because it may be the token
        // start or the offending character.
        throw ScriptError(ErrorKind::Syntax, number, m_line, column, {});
    }

    void newline()
    {
        // CR LF counts as one line end; a lone CR or LF also ends a line.
        if (m_src[m_pos] == u'\r' && m_pos + 1 < m_src.size() && m_src[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
        m_lineStart = m_pos;
    }

    void skipToLineEnd()
    {
        while (m_pos < m_src.size() && m_src[m_pos] != u'\r' && m_src[m_pos] != u'\n')
            ++m_pos;
    }

    // "_" followed by blanks and a line end joins the next line to this one.
    bool continuationFollows()
    {
        // Only spaces and tabs may follow the underscore. At end of input the underscore also
        // counts as a continuation, with no line end to consume.
        qsizetype p = m_pos + 1;
        while (p < m_src.size() && (m_src[p] == u' ' || m_src[p] == u'\t'))
            ++p;
        if (p < m_src.size() && m_src[p] != u'\r' && m_src[p] != u'\n')
            return false;
        // On success the line end is consumed here, so no Newline token is made and the next
        // line's tokens continue the statement.
        m_pos = p;
        if (m_pos < m_src.size())
            newline();
        return true;
    }

    static bool followsOperand(const std::vector<Token> &tokens)
    {
        if (tokens.empty())
            return false;
        const Tok k = tokens.back().kind;
        // These kinds end an operand, after which a dot means member access rather than a decimal
        // point.
        return k == Tok::Identifier || k == Tok::RParen;
    }

    bool word(Token &t)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_src.size() && isIdentPart(m_src[m_pos]))
            ++m_pos;
        t.text = m_src.mid(start, m_pos - start);
        const QString lower = t.text.toLower();
        // Only the whole word matches, so Remark stays an identifier while REM or rem starts a
        // comment.
        if (lower == u"rem") {
            skipToLineEnd();
            return false;
        }
        t.kind = keywordTable().value(lower, Tok::Identifier);
        return true;
    }

    void bracketedName(Token &t)
    {
        // Searches to the end of input, then rejects a name spanning a line end. A missing ']' and
        // a line break inside both report InvalidCharacter at the '['.
        const qsizetype close = m_src.indexOf(u']', m_pos);
        if (close < 0)
            fail(err::InvalidCharacter, t.column);
        t.kind = Tok::Identifier;
        // The brackets are dropped and the text is never looked up as a keyword, so [End] is an
        // identifier.
        t.text = m_src.mid(m_pos + 1, close - m_pos - 1);
        if (t.text.contains(u'\n') || t.text.contains(u'\r'))
            fail(err::InvalidCharacter, t.column);
        m_pos = close + 1;
    }

    void number(Token &t)
    {
        const qsizetype start = m_pos;
        bool isFloat = false;
        while (m_pos < m_src.size() && isDigit(m_src[m_pos]))
            ++m_pos;
        if (m_pos < m_src.size() && m_src[m_pos] == u'.') {
            isFloat = true;
            ++m_pos;
            while (m_pos < m_src.size() && isDigit(m_src[m_pos]))
                ++m_pos;
        }
        // An e is an exponent only when digits follow, after an optional sign; 1e3 and 1.5e-2 both
        // become Doubles.
        if (m_pos < m_src.size() && m_src[m_pos].toLower() == u'e') {
            qsizetype p = m_pos + 1;
            if (p < m_src.size() && (m_src[p] == u'+' || m_src[p] == u'-'))
                ++p;
            if (p < m_src.size() && isDigit(m_src[p])) {
                isFloat = true;
                m_pos = p;
                while (m_pos < m_src.size() && isDigit(m_src[m_pos]))
                    ++m_pos;
            }
        }
        // A letter right after the digits, as in 12abc or 1e with no exponent digits, fails at
        // that letter's column rather than at the number's start.
        if (m_pos < m_src.size() && isIdentStart(m_src[m_pos]))
            fail(err::ExpectedEndOfStatement, m_pos - m_lineStart + 1);
        bool ok = false;
        const double v = m_src.mid(start, m_pos - start).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(err::InvalidNumber, t.column);
        t.kind = Tok::Number;
        t.value = isFloat ? vb::Variant(v) : integerValue(v);
    }

    // &Hxx, &Oxx and &xx (octal): up to 16 bits give an Integer, up to 32 a Long, as two's
    // complement.
    void radixNumber(Token &t)
    {
        ++m_pos; // &
        // Base 8 is the default for &17; an H or O after the & picks 16 or 8 and is skipped.
        int base = 8;
        const QChar r = m_src[m_pos].toLower();
        if (r == u'h' || r == u'o') {
            base = r == u'h' ? 16 : 8;
            ++m_pos;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_src.size() && isRadixDigit(m_src[m_pos], base))
            ++m_pos;
        // An & prefix with no digits after it is a syntax error.
        if (m_pos == start)
            fail(err::SyntaxError, t.column);
        bool ok = false;
        const qulonglong v = m_src.mid(start, m_pos - start).toULongLong(&ok, base);
        // Literals wider than 32 bits fail, for example &H1FFFFFFFF.
        if (!ok || v > 0xFFFFFFFFull)
            fail(err::InvalidNumber, t.column);
        if (m_pos < m_src.size() && m_src[m_pos] == u'&')
            ++m_pos; // Long type suffix
        t.kind = Tok::Number;
        // The bits are reinterpreted, not range-checked: &HFFFF gives Integer -1, &H10000 gives
        // Long 65536, and &HFFFFFFFF gives Long -1.
        if (v <= 0xFFFF)
            t.value = vb::Variant(static_cast<int16_t>(static_cast<uint16_t>(v)));
        else
            t.value = vb::Variant(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }

    void string(Token &t)
    {
        ++m_pos;
        QString value;
        while (true) {
            // Strings cannot span lines; reaching a line end or the end of input first reports
            // UnterminatedString at the opening quote.
            if (m_pos >= m_src.size() || m_src[m_pos] == u'\r' || m_src[m_pos] == u'\n')
                fail(err::UnterminatedString, t.column);
            const QChar c = m_src[m_pos++];
            if (c == u'"') {
                // A doubled quote is an escaped quote, so "a""b" yields a"b.
                if (m_pos < m_src.size() && m_src[m_pos] == u'"') {
                    value += u'"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        t.kind = Tok::String;
        t.text = value;
        t.value = vb::Variant(std::move(value));
    }

    // The text between the hashes; the parser turns it into a date.
    void dateLiteral(Token &t)
    {
        // Skips the opening '#'; start is the first character after it.
        const qsizetype start = ++m_pos;
        while (m_pos < m_src.size() && m_src[m_pos] != u'#' && m_src[m_pos] != u'\r'
               && m_src[m_pos] != u'\n')
            ++m_pos;
        // A line end or end of input before the closing '#' is a syntax error reported at the
        // opening '#'.
        if (m_pos >= m_src.size() || m_src[m_pos] != u'#')
            fail(err::SyntaxError, t.column);
        t.kind = Tok::DateLiteral;
        t.text = m_src.mid(start, m_pos - start).trimmed();
        ++m_pos;
    }

    void punctuation(Token &t)
    {
        const QChar c = m_src[m_pos++];
        // A null QChar marks end of input, so the two-character checks below need no bounds test.
        const QChar n = m_pos < m_src.size() ? m_src[m_pos] : QChar();
        switch (c.unicode()) {
        case ':':
            t.kind = Tok::Colon;
            return;
        case '(':
            t.kind = Tok::LParen;
            return;
        case ')':
            t.kind = Tok::RParen;
            return;
        case ',':
            t.kind = Tok::Comma;
            return;
        case '.':
            t.kind = Tok::Dot;
            return;
        case '+':
            t.kind = Tok::Plus;
            return;
        case '-':
            t.kind = Tok::Minus;
            return;
        case '*':
            t.kind = Tok::Star;
            return;
        case '/':
            t.kind = Tok::Slash;
            return;
        case '\\':
            t.kind = Tok::Backslash;
            return;
        case '^':
            t.kind = Tok::Caret;
            return;
        case '&':
            t.kind = Tok::Ampersand;
            return;
        case '=':
            t.kind = Tok::Equal;
            return;
        case '<':
            // <> and <= are taken as single tokens before falling back to Less.
            if (n == u'>') {
                ++m_pos;
                t.kind = Tok::NotEqual;
            } else if (n == u'=') {
                ++m_pos;
                t.kind = Tok::LessEqual;
            } else
                t.kind = Tok::Less;
            return;
        case '>':
            if (n == u'=') {
                ++m_pos;
                t.kind = Tok::GreaterEqual;
            } else
                t.kind = Tok::Greater;
            return;
        default:
            // Any other character, including a lone underscore, is rejected.
            fail(err::InvalidCharacter, t.column);
        }
    }

    // Held by reference, so the source must outlive the Lexer; tokenize meets this because its
    // Lexer is a temporary.
    const QString &m_src;
    qsizetype m_pos = 0;
    // Offset of the first character of the current line, used to compute columns.
    qsizetype m_lineStart = 0;
    int m_line = 1;
};

} // namespace

std::vector<Token> tokenize(const QString &source)
{
    return Lexer(source).run();
}

bool isKeyword(Tok kind)
{
    // Relies on every keyword kind being declared after the punctuation kinds in Tok, with KwAnd
    // first.
    return kind >= Tok::KwAnd;
}

} // namespace vbscript
