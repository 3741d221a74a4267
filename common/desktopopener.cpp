#include "desktopopener.h"

#include "dialogservice.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

namespace common {

namespace {

// Enough of the opener's output to say why it failed, however much it writes.
constexpr qsizetype kOutputKept = 4000;

// What the user knows the address by: a file by its path, anything else as written.
QString shownAs(const QUrl &address)
{
    return address.isLocalFile() ? address.toLocalFile() : address.toString();
}

void report(DialogService &dialogs, const QString &title, const QUrl &address, QString details)
{
    details = details.trimmed();
    if (details.isEmpty())
        details = QStringLiteral("El escritorio no tiene un programa que abra esta dirección o "
                                 "este archivo.");
    dialogs.MsgError(QStringLiteral("No se pudo abrir: ") + shownAs(address), title, title,
                     details);
}

// The desktop's opener as a program and its arguments, or nothing when none is installed.
std::optional<std::pair<QString, QStringList>> desktopOpener(const QString &target)
{
    if (const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        !xdg.isEmpty())
        return std::make_pair(xdg, QStringList{target});
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        return std::make_pair(gio, QStringList{QStringLiteral("open"), target});
    return std::nullopt;
}

} // namespace

bool openWithDesktop(const QUrl &address, DialogService &dialogs, const QString &title)
{
    if (!address.isValid() || address.isEmpty()) {
        report(dialogs, title, address, QStringLiteral("La dirección no es válida."));
        return false;
    }
    const QString target
        = address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded);
    const auto opener = desktopOpener(target);
    if (!opener) {
        // Qt's own search for a browser or a file manager is the last resort.
        if (QDesktopServices::openUrl(address))
            return true;
        report(dialogs, title, address,
               QStringLiteral("No hay un programa del escritorio para abrir direcciones "
                              "(xdg-open o gio)."));
        return false;
    }

    // No parent: an opener that lives on with the program it started (some desktops wait for
    // the browser) must not be killed, nor warned about, when this program ends.
    auto *process = new QProcess;
    auto output = std::make_shared<QString>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::readyRead, process, [process, output] {
        output->append(QString::fromLocal8Bit(process->readAll()));
        if (output->size() > kOutputKept)
            output->remove(0, output->size() - kOutputKept);
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, output, &dialogs, title, address](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         output->append(QString::fromLocal8Bit(process->readAll()));
                         if (status == QProcess::NormalExit && code == 0)
                             return;
                         report(dialogs, title, address, *output);
                     });
    process->start(opener->first, opener->second);
    if (!process->waitForStarted()) {
        const QString why = process->errorString();
        delete process;
        report(dialogs, title, address, why);
        return false;
    }
    return true;
}

} // namespace common
