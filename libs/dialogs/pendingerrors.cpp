#include "pendingerrors.h"

#include <QMutex>

#include <exception>

namespace dialogs {

namespace {
QMutex sourceMutex;
PendingErrorSource &source()
{
    static PendingErrorSource instance;
    return instance;
}

QStringList takePendingErrors()
{
    PendingErrorSource take;
    {
        QMutexLocker lock(&sourceMutex);
        take = source();
    }
    if (!take)
        return {};
    try {
        return take();
    } catch (const std::exception &) {
        return {};
    }
}
} // namespace

void setPendingErrorSource(PendingErrorSource newSource)
{
    QMutexLocker lock(&sourceMutex);
    source() = std::move(newSource);
}

QString CargarDetalle(const QString &errDescription)
{
    // An engine error that the description already carries (the error the caller caught is
    // usually the last one the engine recorded) is not listed a second time.
    QStringList pending = takePendingErrors();
    pending.removeIf([&errDescription](const QString &error) {
        return !errDescription.isEmpty() && errDescription.contains(error);
    });
    QString detail = pending.join(QStringLiteral("\r\n"));
    if (!errDescription.isEmpty()) {
        if (!detail.isEmpty())
            detail += QStringLiteral("\r\n");
        detail += errDescription;
    }
    return detail;
}

} // namespace dialogs
