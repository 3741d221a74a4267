/*
 * Keeps the process-wide error collection behind a mutex that each accessor locks. Each raise
 * replaces the collection's content with the new error before throwing it.
 */
#include "db/errors.h"

#include "vb/error.h"

#include <utility>

namespace db {

int Errors::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_errors.size());
}

ErrorInfo Errors::item(int index) const
{
    QMutexLocker lock(&m_mutex);
    return index >= 0 && index < m_errors.size() ? m_errors[index] : ErrorInfo{};
}

QList<ErrorInfo> Errors::all() const
{
    QMutexLocker lock(&m_mutex);
    return m_errors;
}

void Errors::replace(ErrorInfo error)
{
    QMutexLocker lock(&m_mutex);
    m_errors = {std::move(error)};
}

void Errors::clear()
{
    QMutexLocker lock(&m_mutex);
    m_errors.clear();
}

QList<ErrorInfo> Errors::take()
{
    QMutexLocker lock(&m_mutex);
    // Reading and emptying happen under one lock, so no error raised in between is lost.
    return std::exchange(m_errors, {});
}

Errors &engineErrors()
{
    // A function-local static, built once on first use and shared by all callers.
    static Errors errors;
    return errors;
}

void raise(int number, const QString &description, const QString &source, const QString &sqlState)
{
    engineErrors().replace(ErrorInfo{number, description, source, sqlState});
    throw vb::Error(number, description, source);
}

} // namespace db
