#include "pagefiles.h"

#include "common/carpetasesion.h"
#include "suite/clsentorno.h"
#include "suite/clsestacion.h"
#include "vb/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace scriptrun::pagefiles {
namespace {

constexpr int kPathFileAccessError = 75;

[[noreturn]] void fileError(const QString &description)
{
    throw vb::Error(kPathFileAccessError, description, QStringLiteral("scriptrun"));
}

// Pages written for the old code page may declare it; the file is UTF-8, so is the declaration.
QString withUtf8Declaration(const QString &text)
{
    static const QRegularExpression declared(
        QStringLiteral("(<meta\\b[^>]*\\bcharset\\s*=\\s*[\"']?)([\\w.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    if (out.contains(declared))
        return out.replace(declared, QStringLiteral("\\1utf-8"));
    const QRegularExpressionMatch match = head.match(out);
    if (match.hasMatch())
        out.insert(match.capturedEnd(), QLatin1String("<meta charset=\"utf-8\">"));
    return out;
}

// The root of `roots` that `folder` (absolute, links followed) is or lies inside; empty when none.
QString rootOf(const QString &folder, const QStringList &roots)
{
    if (folder.isEmpty())
        return {};
    for (const QString &root : roots)
        if (!root.isEmpty() && (folder == root || folder.startsWith(root + u'/')))
            return root;
    return {};
}

// Whether `folder`, inside `root`, is or lies in a folder of programs: the system starts
// programs from "Aplicaciones" in the user's folder (the price list formats of the options
// window), so a page written there could take a program's place.
bool holdsPrograms(const QString &folder, const QString &root)
{
    return folder.mid(root.size())
        .split(u'/', Qt::SkipEmptyParts)
        .contains(QLatin1String("Aplicaciones"));
}

// The session's own folders: the user's, the workstation's and the session's temporary one.
QStringList sessionFolders()
{
    QStringList roots;
    for (const QString &folder :
         {userFolder(), clsEstacion().CarpetaLocal(), common::CarpetaTemporalSesion()})
        roots << QFileInfo(folder).canonicalFilePath();
    return roots;
}

// Where `folder` leads once links are followed; a folder still to be made is placed under its
// parent's real path.
QString resolved(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QString() : parent + u'/' + info.fileName();
}

// Pages are written only where the session keeps its own files: a stored script must not be
// able to drop a file elsewhere (a start-up script of the user's shell, say).
void checkInsideSession(const QString &folder)
{
    const QString real = resolved(folder);
    const QString root = rootOf(real, sessionFolders());
    if (root.isEmpty())
        fileError(QStringLiteral("La carpeta «%1» está fuera de las carpetas de la sesión: las "
                                 "páginas solo se escriben en ellas.")
                      .arg(folder));
    if (holdsPrograms(real, root))
        fileError(QStringLiteral("La carpeta «%1» guarda programas que el sistema inicia: las "
                                 "páginas no se escriben en ella.")
                      .arg(folder));
}

} // namespace

QString userFolder()
{
    return clsEntorno().CarpetaUsuario();
}

QString outputFolder(const QString &given)
{
    QString folder = given;
    if (folder.isEmpty()) {
        const QString user = userFolder();
        folder = user.isEmpty() ? clsEstacion().CarpetaLocal()
                                : QDir(user).filePath(QStringLiteral("Interface"));
    }
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    checkInsideSession(folder);
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        fileError(QStringLiteral("No se pudo crear la carpeta «%1».").arg(folder));
    return folder;
}

QString includeFileName(const QString &folder, const QString &key)
{
    const QString stem = QStringLiteral("csctmp_") + key + u'_'
                         + QDateTime::currentDateTime().toString(QStringLiteral("ddHHmmss"));
    const int start = QRandomGenerator::global()->bounded(1, 100);
    // Two includes in the same second must not share a file: the next free number is taken.
    for (int k = 0;; ++k) {
        const int number = k < 99 ? (start - 1 + k) % 99 + 1 : k + 1;
        const QString name = stem + QString::number(number) + QLatin1String(".htm");
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
    }
}

void write(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fileError(QStringLiteral("No se pudo escribir «%1»: %2").arg(path, file.errorString()));
    const QByteArray bytes
        = QByteArray("\xEF\xBB\xBF") + (withUtf8Declaration(text) + QLatin1String("\r\n")).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        fileError(QStringLiteral("No se pudo escribir «%1»: %2").arg(path, file.errorString()));
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace scriptrun::pagefiles
