#pragma once

#include <QString>

#include <memory>

namespace common {

// The programs of the suite running for this user on this machine, each known by its window
// title ("Pelmo Zodavide", "Pelmo Agenda"). A running program holds a locked file named after
// its title and its registration in a per-user folder; a file whose lock nobody holds any more
// is what a program that ended without cleaning up left behind, and is not counted.
class RunningPrograms {
public:
    // One registration of this process, held until it is destroyed.
    class Registration {
    public:
        ~Registration();
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;

        const QString &path() const { return m_path; }

    private:
        friend class RunningPrograms;
        Registration(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
        int m_fd;
        QString m_path;
    };

    explicit RunningPrograms(QString folder = defaultFolder());

    // The user's runtime folder's "pelmo-programas".
    static QString defaultFolder();

    // Registers this process under `title`; null when the folder cannot be written (the program
    // then runs unseen by the others).
    std::unique_ptr<Registration> enter(const QString &title) const;
    // True when a program runs under `title`, leaving `except` (one's own registration) out.
    bool isRunning(const QString &title, const Registration *except = nullptr) const;

private:
    QString m_folder;
};

} // namespace common
