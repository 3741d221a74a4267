/*
 * Keeps the process-wide table of document factories, keyed by lower-cased name and guarded by one
 * mutex. Libraries fill it through static RegistroDocumento objects while they load, disponible
 * loads a library on demand, and crear copies a factory out and calls it.
 */
#include "registrodocumentos.h"

#include "automation/registry.h"

namespace common {

RegistroDocumentos &RegistroDocumentos::instance()
{
    // Function-local, so it is built on first use, even when that use is a static registration in
    // a library being loaded.
    static RegistroDocumentos registro;
    return registro;
}

void RegistroDocumentos::registrar(const QString &nombre, Fabrica fabrica)
{
    QMutexLocker lock(&m_mutex);
    // A second registration under the same name replaces the first.
    m_fabricas.insert(nombre.toLower(), std::move(fabrica));
}

void RegistroDocumentos::retirar(const QString &nombre)
{
    QMutexLocker lock(&m_mutex);
    m_fabricas.remove(nombre.toLower());
}

bool RegistroDocumentos::disponible(const QString &nombre, const QString &biblioteca)
{
    {
        // The lock is released before loading. The mutex is not recursive, so holding it while the
        // library's registrations lock it again would deadlock.
        QMutexLocker lock(&m_mutex);
        if (m_fabricas.contains(nombre.toLower()))
            return true;
    }
    // Loading runs the library's registrations, which take the lock themselves.
    if (biblioteca.isEmpty() || !automation::Registry::instance().loadLibrary(biblioteca))
        return false;
    QMutexLocker lock(&m_mutex);
    return m_fabricas.contains(nombre.toLower());
}

QWidget *RegistroDocumentos::crear(const QString &nombre, const QString &direccion) const
{
    Fabrica fabrica;
    {
        QMutexLocker lock(&m_mutex);
        // The factory is copied and then called without the lock, so a factory may use the
        // registry itself. An unknown name gives an empty function, and so nullptr.
        fabrica = m_fabricas.value(nombre.toLower());
    }
    return fabrica ? fabrica(direccion) : nullptr;
}

detail::RegistroDocumento::RegistroDocumento(const char *nombre,
                                             RegistroDocumentos::Fabrica fabrica)
{
    RegistroDocumentos::instance().registrar(QString::fromUtf8(nombre), std::move(fabrica));
}

} // namespace common
