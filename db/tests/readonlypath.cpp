/*
 * Makes a path read-only for as long as a ReadOnlyPath lives. The constructor saves the path's
 * permissions and the thread's capability sets, drops CAP_DAC_OVERRIDE from the effective set,
 * then clears every write bit. The destructor restores the permissions first and the capabilities
 * after.
 */
#include "readonlypath.h"

#include <QFile>

#include <algorithm>
#include <iterator>

#include <sys/syscall.h>
#include <unistd.h>

namespace dbfixtures {
namespace {

// A pid of 0 in the header addresses the calling thread; version 3 reads and writes
// _LINUX_CAPABILITY_U32S_3 data words.
__user_cap_header_struct thisThread()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

ReadOnlyPath::ReadOnlyPath(const QString &path)
    : m_path(path), m_permissions(QFile::permissions(path))
{
    __user_cap_header_struct header = thisThread();
    syscall(SYS_capget, &header, m_capabilities);
    __user_cap_data_struct lessened[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(m_capabilities), std::end(m_capabilities), lessened);
    lessened[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, lessened);
    QFile::setPermissions(path, m_permissions
                                    & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                        | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

ReadOnlyPath::~ReadOnlyPath()
{
    QFile::setPermissions(m_path, m_permissions);
    __user_cap_header_struct header = thisThread();
    syscall(SYS_capset, &header, m_capabilities);
}

} // namespace dbfixtures
