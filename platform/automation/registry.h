#pragma once

#include "vb/dispatch.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

namespace automation {

using Factory = std::function<vb::Dispatch *()>;

// Creates classes by identifier ("library.class"), the way components bind at run time.
// A library registers its classes when it is loaded (see ACC_REGISTER_CLASS); asking for a
// class of a library not yet loaded loads lib<library>.so from the program's library folder.
class Registry {
public:
    static Registry &instance();

    void registerClass(const QString &identifier, Factory factory);
    bool isRegistered(const QString &identifier) const;

    // Raises vb::Error 429 ("cannot create object") when the library or the class is missing;
    // the error's source is the identifier.
    vb::DispatchRef create(const QString &identifier);

    // Loads lib<library>.so from the library folder, which runs its registrations (of classes,
    // and of anything else it registers elsewhere); false when it cannot. Only a plain name is
    // accepted: letters, digits and "_".
    bool loadLibrary(const QString &library);

    // The folder searched for libraries: by default the folder of this library itself, which is
    // the lib/ folder of the build tree or of the installation.
    QString libraryFolder() const;
    void setLibraryFolder(const QString &folder);

private:
    Registry();
    bool loadLibraryOf(const QString &identifier);

    mutable QMutex m_mutex;
    QHash<QString, Factory> m_factories; // keys lower case: identifiers ignore case, as COM's do
    QString m_libraryFolder;
};

namespace detail {
struct ClassRegistration {
    ClassRegistration(const char *identifier, Factory factory);
};
} // namespace detail

} // namespace automation

// Registers a class when its library is loaded: ACC_REGISTER_CLASS(dialogs_clsDialog,
// "dialogs.clsDialog", [] { return new clsDialog; })
#define ACC_REGISTER_CLASS(tag, identifier, factory)                                              \
    static const ::automation::detail::ClassRegistration accClassRegistration_##tag(identifier,   \
                                                                                     factory)
