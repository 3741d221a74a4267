// vbsrun: runs a .vbs file with a WScript object, printing what it echoes. Exit code 0, or 1 with
// the error on stderr as "file(line, col) Microsoft VBScript runtime error: description".

#include "console.h"
#include "wscript.h"

#include "vbscript/scriptcontrol.h"

#include "vb/regional.h"
#include "vb/strings.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's bytes, or nothing when it cannot be read (a folder opens but cannot be read). Plain
// read() into the text's own buffer: no stdio buffer, no stack buffer.
std::optional<QByteArray> readFile(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        info.st_size = 0;
    // One byte more than the file's size, so that the read that finds the end needs no growth.
    QByteArray bytes(info.st_size + 1, Qt::Uninitialized);
    qsizetype size = 0;
    bool failed = false;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(2 * size);
        const ssize_t n = ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        failed = n < 0;
        if (n <= 0)
            break;
        size += n;
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    bytes.truncate(size);
    return bytes;
}

// One line of standard input, without its line end; nothing at the end of the input. Read a byte
// at a time through stdio so that nothing past the line is taken from the next box's answer.
std::optional<QString> readInputLine()
{
    QByteArray line;
    int c = 0;
    while ((c = std::getc(stdin)) != EOF && c != '\n')
        line.append(static_cast<char>(c));
    if (c == EOF && line.isEmpty())
        return std::nullopt;
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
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

// Maps the program's code and read-only data in one call. The engine's code lies spread over
// half a megabyte, and even an empty script reaches into most of its 64 KB windows, each costing
// a page fault of tens of microseconds in a virtual machine; the one call costs about as much as
// a few of them. Kernels before 5.14 refuse the advice, and the pages fault in as they are used.
void mapProgram()
{
    dl_iterate_phdr(
        [](dl_phdr_info *program, size_t, void *) {
            const uintptr_t pageMask = ~static_cast<uintptr_t>(::getpagesize() - 1);
            for (int i = 0; i < program->dlpi_phnum; ++i) {
                const ElfW(Phdr) &segment = program->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W))
                    continue;
                const uintptr_t begin = (program->dlpi_addr + segment.p_vaddr) & pageMask;
                const uintptr_t end = program->dlpi_addr + segment.p_vaddr + segment.p_memsz;
                ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_READ);
            }
            return 1; // the first object is the program itself
        },
        nullptr);
}

int run(int argc, char *argv[])
{
    // No QCoreApplication: a script here needs no event loop, plugins or settings, and making one
    // (with the C library's locale set from the environment) is a good part of an empty script's
    // start-up. Arguments are UTF-8, as Qt 6 reads them on Linux.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromUtf8(argv[i]);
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
        const std::optional<QString> line = readInputLine();
        return !line ? line : (line->isEmpty() ? defaultText : *line);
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
        const char16_t *what
            = e.kind() == vbscript::ErrorKind::Syntax ? u"compilation" : u"runtime";
        err << QFileInfo(path).fileName() << u'(' << e.line() << u", " << e.column()
            << u") Microsoft VBScript " << what << u" error: " << e.description() << u'\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    mapProgram();
    const int code = run(argc, argv);
    // What exit() would do beyond flushing is to destroy the statics of some twenty libraries,
    // touching pages of each for nothing: a good part of an empty script's time.
    std::fflush(nullptr);
    std::_Exit(code);
}
