#pragma once

#include <QFileDevice>
#include <QString>

#include <linux/capability.h>

namespace dbfixtures {

// Takes the write permission of a file or a folder away for as long as it lives. Root may write
// anyway through its capability to override file permissions: the calling thread sets that
// capability aside meanwhile, so that the engine meets what an ordinary user meets, whoever runs
// the test. One at a time.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString &path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    __user_cap_data_struct m_capabilities[_LINUX_CAPABILITY_U32S_3]{};
};

} // namespace dbfixtures
