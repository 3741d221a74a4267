/*
 * Keeps a process-wide table of class factories and builds objects from it. The table is keyed by
 * lower-cased identifier and guarded by one mutex. A library adds its factories as it loads,
 * through static ClassRegistration objects that call registerClass. When create finds no factory
 * for a key, it loads the library that libraryOfPrefix gives for the identifier's prefix, then
 * looks the key up again before raising. The library folder starts as the folder of the binary
 * that holds this code, and setLibraryFolder can replace it.
 */
#include "registry.h"

#include "libraryaliases.h"

#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace automation {

Registry &Registry::instance()
{
    // Built on first call, so the static registrations of any library find it ready whatever order
    // statics are initialised in.
    static Registry registry;
    return registry;
}

Registry::Registry()
{
    // dladdr on a function of this code gives the path of the shared object it came from; when it
    // fails, the folder stays empty.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Registry::instance), &info) && info.dli_fname)
        m_libraryFolder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

void Registry::registerClass(const QString &identifier, Factory factory)
{
    QMutexLocker lock(&m_mutex);
    m_factories.insert(identifier.toLower(), std::move(factory));
}

bool Registry::isRegistered(const QString &identifier) const
{
    QMutexLocker lock(&m_mutex);
    return m_factories.contains(identifier.toLower());
}

QString Registry::libraryFolder() const
{
    QMutexLocker lock(&m_mutex);
    return m_libraryFolder;
}

void Registry::setLibraryFolder(const QString &folder)
{
    QMutexLocker lock(&m_mutex);
    m_libraryFolder = folder;
}

bool Registry::loadLibraryOf(const QString &identifier)
{
    // For "dialogs.clsDialog" the dot is at 7 and the prefix is "dialogs". No dot (-1) or a
    // leading dot (0) fails without loading anything.
    const qsizetype dot = identifier.indexOf(u'.');
    return dot > 0 && loadLibrary(libraryOfPrefix(identifier.left(dot)));
}

bool Registry::loadLibrary(const QString &library)
{
    // Only a plain library name is looked up: an identifier never names a path.
    if (library.isEmpty())
        return false;
    // Rejects dots and separators, so a prefix such as "../evil" fails here and no file outside
    // the folder is tried.
    for (QChar c : library) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    // Identifiers ignore case but file names do not: try the name as written, then lower case.
    // Loading runs the library's registrations; the library stays loaded for the process's life.
    const QDir folder(libraryFolder());
    QStringList names{library};
    if (const QString lower = library.toLower(); lower != library)
        names << lower;
    for (const QString &name : names) {
        // For "AccTestComponent" this tries libAccTestComponent, then libacctestcomponent;
        // QLibrary adds the platform's suffix.
        QLibrary lib(folder.filePath(QStringLiteral("lib") + name));
        if (lib.load())
            return true;
    }
    return false;
}

vb::DispatchRef Registry::create(const QString &identifier)
{
    const QString key = identifier.toLower();
    Factory factory;
    {
        QMutexLocker lock(&m_mutex);
        // The factory is copied under the lock and called outside it. Loading a library runs
        // registerClass, which takes this same mutex, so holding it across the load would block.
        factory = m_factories.value(key);
    }
    // Only the prefix's library is loaded. One that loads but does not register this class still
    // ends in the error.
    if (!factory && loadLibraryOf(identifier)) {
        QMutexLocker lock(&m_mutex);
        factory = m_factories.value(key);
    }
    if (!factory)
        vb::raise(vb::err::CannotCreateObject, identifier);
    return vb::DispatchRef(factory());
}

detail::ClassRegistration::ClassRegistration(const char *identifier, Factory factory)
{
    // Runs while the loading library initialises its statics; the identifier is read as UTF-8.
    Registry::instance().registerClass(QString::fromUtf8(identifier), std::move(factory));
}

} // namespace automation
