#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace shell {

// A page request: an optional "-" (not recorded in the history), the page name and an optional
// parameter block "<prm>[name]:=value;;[name]:=value</prm>".
struct PageRequest {
    bool recordInHistory = true;
    QString pageName;
    std::vector<std::pair<QString, QString>> pairs;

    // Reads a request. Tags are found without regard to case, "<\prm>" closes like "</prm>",
    // everything from the first "<prm>" on is the block and is cut at every ";;". A piece without
    // ":=" (an empty piece from a trailing ";;" too) raises vb::Error 5 naming the piece.
    static PageRequest parse(const QString &request);
};

// The request text for a page with one parameter block, as every writer builds it.
QString BuildPageRequest(const QString &pageName,
                         const std::vector<std::pair<QString, QString>> &pairs);

} // namespace shell
