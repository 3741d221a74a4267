#include "runningprograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace common {

namespace {

// Registration files are "<title, percent-encoded>.<pid>-<n>": the title part never holds a
// path separator, the id part never a dot.
QString encodedTitle(const QString &title)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(title));
}

bool isRegistrationId(QStringView id)
{
    const qsizetype dash = id.indexOf(u'-');
    if (dash <= 0 || dash == id.size() - 1)
        return false;
    for (qsizetype i = 0; i < id.size(); ++i) {
        if (i != dash && !id[i].isDigit())
            return false;
    }
    return true;
}

// A registration's lock is held while its program runs: the lock is the process's, so it goes
// when the process ends, however it ends.
bool isHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

RunningPrograms::Registration::~Registration()
{
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

RunningPrograms::RunningPrograms(QString folder) : m_folder(std::move(folder)) {}

QString RunningPrograms::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("pelmo-programas"));
}

std::unique_ptr<RunningPrograms::Registration> RunningPrograms::enter(const QString &title) const
{
    static std::atomic<int> counter{0};
    const QDir folder(m_folder);
    if (!folder.mkpath(QStringLiteral(".")))
        return nullptr;
    const QString name = encodedTitle(title) + u'.'
                         + QString::number(QCoreApplication::applicationPid()) + u'-'
                         + QString::number(++counter);
    // Locked under a name no one looks for, then renamed: a reader never meets a registration
    // whose lock is not yet taken.
    const QByteArray pending
        = QFile::encodeName(folder.filePath(name + QStringLiteral(".pendiente")));
    const QString path = folder.filePath(name);
    const int fd = ::open(pending.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(pending.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(pending.constData());
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<Registration>(new Registration(fd, path));
}

bool RunningPrograms::isRunning(const QString &title, const Registration *except) const
{
    const QString own = except ? QFileInfo(except->path()).fileName() : QString();
    const QString wanted = encodedTitle(title);
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0 || QStringView(name).left(dot) != wanted
            || !isRegistrationId(QStringView(name).mid(dot + 1)) || name == own)
            continue;
        if (isHeld(folder.filePath(name)))
            return true;
    }
    return false;
}

} // namespace common
