/*
 * Parses and builds the page request text "[-]name<prm>[a]:=1;;[b]:=2</prm>" that the navigation
 * routines pass to one another.
 */
#include "pagerequest.h"

#include "vb/error.h"

#include <QStringList>

namespace shell {

PageRequest PageRequest::parse(const QString &request)
{
    PageRequest result;
    QString text = request;
    // The "-" is removed before the block search, so "-Inicio" gives page "Inicio", not recorded
    // in the history.
    if (text.startsWith(QLatin1Char('-'))) {
        result.recordInHistory = false;
        text.remove(0, 1);
    }
    const QLatin1StringView open("<prm>");
    const qsizetype blockStart = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (blockStart < 0) {
        result.pageName = text;
        return result;
    }
    result.pageName = text.left(blockStart);
    QString block = text.mid(blockStart);
    // Every copy of the three tags is removed, wherever it stands in the block.
    block.remove(open, Qt::CaseInsensitive);
    block.remove(QLatin1String("</prm>"), Qt::CaseInsensitive);
    block.remove(QLatin1String("<\\prm>"), Qt::CaseInsensitive);
    if (block.isEmpty())
        return result;
    for (const QString &piece : block.split(QLatin1String(";;"))) {
        const qsizetype assign = piece.indexOf(QLatin1String(":="));
        if (assign < 0) {
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("Parámetro de página sin \":=\": \"%1\"").arg(piece));
        }
        // Only the first ":=" splits a piece, so "[b]:=x:=y" gives name "[b]" and value "x:=y".
        result.pairs.emplace_back(piece.left(assign), piece.mid(assign + 2));
    }
    return result;
}

QString BuildPageRequest(const QString &pageName,
                         const std::vector<std::pair<QString, QString>> &pairs)
{
    QString text = pageName + QLatin1String("<prm>");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            text += QLatin1String(";;");
        text += pairs[i].first + QLatin1String(":=") + pairs[i].second;
    }
    // With no pairs the text is "name<prm></prm>", which parse reads back as an empty block with
    // no pairs.
    return text + QLatin1String("</prm>");
}

} // namespace shell
