/*
 * Keeps one process-wide list of internal schemes, declares them to WebEngine and installs on
 * profiles a handler that refuses their requests. registerSchemes must run before the
 * QCoreApplication exists: it normalises each name, skips empty and repeated ones and records the
 * rest in a function-local static list, which isInternalScheme, internalSchemes and
 * installSchemeHandlers all read. registerLocalScheme declares its scheme with the LocalScheme
 * flag but never adds it to that list, so it is neither reported as internal nor given the
 * refusing handler.
 */
#include "web/schemeregistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace web {

namespace {

QStringList &registeredSchemes()
{
    static QStringList schemes;
    return schemes;
}

class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        // The job ends with RequestDenied, so no content is ever served for the request.
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

} // namespace

void registerSchemes(const QStringList &schemes)
{
    if (QCoreApplication::instance() != nullptr) {
        qWarning("web: internal schemes must be registered before the application object exists");
        return;
    }
    // Once any scheme has been recorded, later calls return here, even with other names.
    if (!registeredSchemes().isEmpty())
        return;
    for (const QString &name : schemes) {
        // A name such as " VymNav: " becomes "vymnav".
        QString scheme = name.trimmed().toLower();
        if (scheme.endsWith(u':'))
            scheme.chop(1);
        if (scheme.isEmpty() || registeredSchemes().contains(scheme))
            continue;
        QWebEngineUrlScheme definition(scheme.toLatin1());
        definition.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(definition);
        registeredSchemes().append(scheme);
    }
}

void registerLocalScheme(const QString &scheme)
{
    if (QCoreApplication::instance() != nullptr) {
        qWarning("web: local schemes must be registered before the application object exists");
        return;
    }
    QWebEngineUrlScheme definition(scheme.trimmed().toLower().toLatin1());
    definition.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    definition.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(definition);
}

bool isInternalScheme(const QString &scheme)
{
    // Only lower-cases the argument: a name with spaces or a trailing colon, such as "vymnav:", is
    // not matched.
    return registeredSchemes().contains(scheme.toLower());
}

const QStringList &internalSchemes()
{
    return registeredSchemes();
}

void installSchemeHandlers(QWebEngineProfile *profile)
{
    for (const QString &scheme : registeredSchemes()) {
        const QByteArray name = scheme.toLatin1();
        // A handler already on the profile is left alone, so repeated calls for one profile add no
        // second handler.
        if (profile->urlSchemeHandler(name) == nullptr)
            profile->installUrlSchemeHandler(name, new RefusingSchemeHandler(profile));
    }
}

} // namespace web
