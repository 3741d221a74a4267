#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The markers of a page source, all found without regard to letter case.
namespace scriptrun::markup {

inline const QString kCodeOpen = QStringLiteral("<ScriptCode>");
inline const QString kCodeClose = QStringLiteral("</ScriptCode>");
inline const QString kEvalOpen = QStringLiteral("<ScriptEval>");
inline const QString kEvalClose = QStringLiteral("</ScriptEval>");

// What a character of a page source is to the script blocks: page text, part of a script marker,
// or inside a block's script: code, a string literal, a comment or a date literal.
enum class Context : uint8_t { Page, Marker, Code, String, Comment, DateLiteral };

// The context of every character of `text`, found the way the blocks are cut out and run: code
// blocks first (an unclosed opening marker is a bare marker), then expression tags in what the
// code blocks leave.
std::vector<Context> classify(const QString &text);

// Removes every code block from `text` and returns their bodies, each after one CR.
QString ExtraerScriptCode(QString &text);

} // namespace scriptrun::markup
