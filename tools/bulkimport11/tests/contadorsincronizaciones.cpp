/*
 * Counts the disk syncs SQLite asks for, by registering as the default file layer a wrapper around
 * the previous default layer. Every call is forwarded to the wrapped layer, and each xSync adds to
 * one process-wide counter that SincronizacionesContadas reads. Each open file is an
 * ArchivoContado header with the system's own file right after it, in the one block SQLite
 * allocates; xOpen links the two and picks a method table of the same version as the system
 * file's. InstalarContadorSincronizaciones must run before the connections to be counted are
 * opened, and it installs the wrapper once.
 */
#include "contadorsincronizaciones.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

// Relaxed order is enough: the counter orders no other data.
std::atomic<std::uint64_t> g_sincronizaciones{0};

// pAppData holds the wrapped system layer, set by envoltura.
sqlite3_vfs *real(sqlite3_vfs *vfs)
{
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

// The system's file lives right after this header, in the space `szOsFile` reserves for both.
struct ArchivoContado {
    // The SQLite header comes first, so the sqlite3_file pointer SQLite passes can be cast to
    // ArchivoContado.
    sqlite3_file base;
    // Points just past this header in the same block; xOpen sets it.
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<ArchivoContado *>(f)->real;
}

// Returns the wrapped file's own table, not the wrapper's.
const sqlite3_io_methods &metodos(sqlite3_file *f)
{
    return *real(f)->pMethods;
}

int xClose(sqlite3_file *f)
{
    return metodos(f).xClose(real(f));
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 ofs)
{
    return metodos(f).xRead(real(f), buf, n, ofs);
}
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 ofs)
{
    return metodos(f).xWrite(real(f), buf, n, ofs);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return metodos(f).xTruncate(real(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    // Counted before forwarding, so a sync that fails is counted as well.
    g_sincronizaciones.fetch_add(1, std::memory_order_relaxed);
    return metodos(f).xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return metodos(f).xFileSize(real(f), size);
}
int xLock(sqlite3_file *f, int lock)
{
    return metodos(f).xLock(real(f), lock);
}
int xUnlock(sqlite3_file *f, int lock)
{
    return metodos(f).xUnlock(real(f), lock);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return metodos(f).xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return metodos(f).xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return metodos(f).xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return metodos(f).xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return metodos(f).xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return metodos(f).xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    metodos(f).xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return metodos(f).xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 ofs, int n, void **out)
{
    return metodos(f).xFetch(real(f), ofs, n, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 ofs, void *p)
{
    return metodos(f).xUnfetch(real(f), ofs, p);
}

// One table per version of the system's methods: SQLite calls the shared memory and memory map
// methods only where the version says they exist, so the wrapper must not claim more than the
// file it wraps.
constexpr int kVersionMaxima = 3;

sqlite3_io_methods metodosVersion(int version)
{
    return {version,
            xClose,
            xRead,
            xWrite,
            xTruncate,
            xSync,
            xFileSize,
            xLock,
            xUnlock,
            xCheckReservedLock,
            xFileControl,
            xSectorSize,
            xDeviceCharacteristics,
            xShmMap,
            xShmLock,
            xShmBarrier,
            xShmUnmap,
            xFetch,
            xUnfetch};
}

// Indexed by version minus one.
const sqlite3_io_methods kMetodos[kVersionMaxima]
    = {metodosVersion(1), metodosVersion(2), metodosVersion(3)};

int xOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *archivo = reinterpret_cast<ArchivoContado *>(f);
    // The block holds sizeof(ArchivoContado) + the system's szOsFile bytes, so the system's file
    // starts at archivo + 1.
    archivo->real = reinterpret_cast<sqlite3_file *>(archivo + 1);
    // Cleared so that, after a failed open, it is known whether the system set methods.
    archivo->real->pMethods = nullptr;
    const int rc = real(vfs)->xOpen(real(vfs), name, archivo->real, flags, outFlags);
    // SQLite closes a file whose open set methods, even when the open failed, and only then.
    const sqlite3_io_methods *propios = archivo->real->pMethods;
    // A system file of version 2 gets kMetodos[1]; a version above 3 is clamped to table 3.
    // Without system methods the wrapper sets none, so SQLite will not call its xClose.
    archivo->base.pMethods
        = propios ? &kMetodos[std::clamp(propios->iVersion, 1, kVersionMaxima) - 1] : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    return real(vfs)->xDelete(real(vfs), name, syncDir);
}
int xAccess(sqlite3_vfs *vfs, const char *name, int flags, int *out)
{
    return real(vfs)->xAccess(real(vfs), name, flags, out);
}
int xFullPathname(sqlite3_vfs *vfs, const char *name, int n, char *out)
{
    return real(vfs)->xFullPathname(real(vfs), name, n, out);
}
void *xDlOpen(sqlite3_vfs *vfs, const char *name)
{
    return real(vfs)->xDlOpen(real(vfs), name);
}
void xDlError(sqlite3_vfs *vfs, int n, char *out)
{
    real(vfs)->xDlError(real(vfs), n, out);
}
void (*xDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    return real(vfs)->xDlSym(real(vfs), handle, symbol);
}
void xDlClose(sqlite3_vfs *vfs, void *handle)
{
    real(vfs)->xDlClose(real(vfs), handle);
}
int xRandomness(sqlite3_vfs *vfs, int n, char *out)
{
    return real(vfs)->xRandomness(real(vfs), n, out);
}
int xSleep(sqlite3_vfs *vfs, int micro)
{
    return real(vfs)->xSleep(real(vfs), micro);
}
int xCurrentTime(sqlite3_vfs *vfs, double *out)
{
    return real(vfs)->xCurrentTime(real(vfs), out);
}
int xGetLastError(sqlite3_vfs *vfs, int n, char *out)
{
    return real(vfs)->xGetLastError(real(vfs), n, out);
}
int xCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *out)
{
    return real(vfs)->xCurrentTimeInt64(real(vfs), out);
}
int xSetSystemCall(sqlite3_vfs *vfs, const char *name, sqlite3_syscall_ptr call)
{
    return real(vfs)->xSetSystemCall(real(vfs), name, call);
}
sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return real(vfs)->xGetSystemCall(real(vfs), name);
}
const char *xNextSystemCall(sqlite3_vfs *vfs, const char *name)
{
    return real(vfs)->xNextSystemCall(real(vfs), name);
}

// The layer answers to the version of the system's file layer, as its files do, so that SQLite
// asks it only for what the system's layer has.
sqlite3_vfs envoltura(sqlite3_vfs *sistema)
{
    // If the system needs N bytes per file, SQLite allocates sizeof(ArchivoContado) + N.
    return {sistema->iVersion,
            static_cast<int>(sizeof(ArchivoContado)) + sistema->szOsFile,
            sistema->mxPathname,
            nullptr,
            "contador-sincronizaciones",
            sistema,
            xOpen,
            xDelete,
            xAccess,
            xFullPathname,
            xDlOpen,
            xDlError,
            xDlSym,
            xDlClose,
            xRandomness,
            xSleep,
            xCurrentTime,
            xGetLastError,
            xCurrentTimeInt64,
            xSetSystemCall,
            xGetSystemCall,
            xNextSystemCall};
}

sqlite3_vfs *instalar()
{
    sqlite3_vfs *sistema = sqlite3_vfs_find(nullptr);
    if (!sistema)
        throw std::runtime_error("SQLite has no file layer");
    // Built once, from the layer that was the default on the first call.
    static sqlite3_vfs contador = envoltura(sistema);
    // The 1 makes it the default layer, so connections that name no layer go through it from then
    // on.
    if (sqlite3_vfs_register(&contador, 1) != SQLITE_OK)
        throw std::runtime_error("the sync counter could not be registered");
    return &contador;
}

} // namespace

void InstalarContadorSincronizaciones()
{
    // A function-local static runs instalar once, even across threads; if it throws, the next call
    // tries again.
    static sqlite3_vfs *const instalado = instalar();
    (void)instalado;
}

std::uint64_t SincronizacionesContadas()
{
    // The count covers every connection in the process that was opened through the wrapper.
    return g_sincronizaciones.load(std::memory_order_relaxed);
}
