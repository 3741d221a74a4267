// vbsrun: runs a .vbs file with a WScript object, printing what it echoes. Exit code 0, or 1 with
// the error on stderr as "file(line, col) Microsoft VBScript runtime error: description".

#include "console.h"
#include "wscript.h"

#include "vbscript/scriptcontrol.h"

#include "vb/regional.h"
#include "vb/strings.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// The file's bytes, or nothing when it cannot be read (a folder opens but cannot be read).
std::optional<QByteArray> readFile(const char *path)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return std::nullopt;
    QByteArray bytes;
    char buffer[16384];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, static_cast<qsizetype>(n));
    const bool failed = std::ferror(file);
    std::fclose(file);
    return failed ? std::nullopt : std::optional(bytes);
}

// UTF-8 when it decodes cleanly (or has a BOM), otherwise the Windows code page of the scripts.
QString scriptText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        for (const char byte : bytes) {
            const auto code = static_cast<unsigned char>(byte);
            text += code < 0x80 ? QString(QChar(code)) : vb::Chr(code);
        }
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

int run(int argc, char *argv[])
{
    // No QCoreApplication: a script here needs no event loop, plugins or settings, and making one
    // (with the C library's locale set from the environment) is a good part of an empty script's
    // start-up. Arguments are UTF-8, as Qt reads them.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Console out(stdout);
    Console err(stderr);
    if (args.isEmpty()) {
        err << u"usage: vbsrun script.vbs [arguments...]\n";
        return 2;
    }
    const QString path = args.takeFirst();
    const std::optional<QByteArray> bytes = readFile(argv[1]);
    if (!bytes) {
        err << path << u": cannot open the file\n";
        return 2;
    }
    const QString code = scriptText(*bytes);
    // Pinned regional settings, so that scripts print the same on every machine.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());

    vbscript::ScriptControl control;
    control.host().messageBox = [&](const QString &prompt, int, const QString &) {
        out << prompt << u'\n';
        out.flush();
        return 1;
    };
    control.host().inputBox = [&](const QString &prompt, const QString &,
                                  const QString &defaultText) -> std::optional<QString> {
        out << prompt << u' ';
        out.flush();
        QTextStream in(stdin);
        const QString line = in.readLine();
        return line.isNull() ? std::optional<QString>() : (line.isEmpty() ? defaultText : line);
    };
    control.setTimeout(vbscript::ScriptControl::kNoTimeout);
    try {
        control.addObject(QStringLiteral("WScript"),
                          vb::DispatchRef(new WScript(path, args, out, err)));
        control.addCode(code);
    } catch (const WScript::QuitRequest &quit) {
        return quit.exitCode;
    } catch (const vbscript::ScriptError &e) {
        out.flush();
        const char16_t *what = e.kind() == vbscript::ErrorKind::Syntax ? u"compilation" : u"runtime";
        err << QFileInfo(path).fileName() << u'(' << e.line() << u", " << e.column()
            << u") Microsoft VBScript " << what << u" error: " << e.description() << u'\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int code = run(argc, argv);
    // What exit() would do beyond flushing is to destroy the statics of some twenty libraries,
    // touching pages of each for nothing: a good part of an empty script's time.
    std::fflush(nullptr);
    std::_Exit(code);
}
