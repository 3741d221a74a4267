// vbsrun: runs a .vbs file with a WScript object, printing what it echoes. Exit code 0, or 1 with
// the error on stderr as "file(line, col) Microsoft VBScript runtime error: description".

#include "wscript.h"

#include "vbscript/scriptcontrol.h"

#include "vb/regional.h"
#include "vb/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace {

QString readScript(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok)
        return {};
    const QByteArray bytes = file.readAll();
    // UTF-8 when it decodes cleanly (or has a BOM), otherwise the Windows code page of the scripts.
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

} // namespace

int main(int argc, char *argv[])
{
    // No QCoreApplication: a script here needs no event loop, plugins or settings, and making one
    // (with the C library's locale set from the environment) is a good part of an empty script's
    // start-up. Arguments are UTF-8, as Qt reads them.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: vbsrun script.vbs [arguments...]\n";
        return 2;
    }
    const QString path = args.takeFirst();
    bool ok = false;
    const QString code = readScript(path, ok);
    if (!ok) {
        err << path << ": cannot open the file\n";
        return 2;
    }
    // Pinned regional settings, so that scripts print the same on every machine.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());

    vbscript::ScriptControl control;
    control.host().messageBox = [&](const QString &prompt, int, const QString &) {
        out << prompt << '\n';
        out.flush();
        return 1;
    };
    control.host().inputBox = [&](const QString &prompt, const QString &,
                                  const QString &defaultText) -> std::optional<QString> {
        out << prompt << ' ';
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
        const char *what = e.kind() == vbscript::ErrorKind::Syntax ? "compilation" : "runtime";
        err << QFileInfo(path).fileName() << '(' << e.line() << ", " << e.column()
            << ") Microsoft VBScript " << what << " error: " << e.description() << '\n';
        return 1;
    }
    return 0;
}
