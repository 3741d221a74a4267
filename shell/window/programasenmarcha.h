#pragma once

#include "common/runningprograms.h"

#include <QString>

#include <memory>

namespace shell {

// This copy of the shell among the suite's programs running for the user on this machine:
// registered under the program's title for as long as this object lives, it answers whether
// another copy of the shell, or a program of a given title, runs.
class ProgramasEnMarcha {
public:
    static inline const QString kTituloPrograma = QStringLiteral("Pelmo Zodavide");

    explicit ProgramasEnMarcha(common::RunningPrograms programas = common::RunningPrograms());

    // Another copy of the shell, this one left out.
    bool ExisteOtraInstancia() const;
    // A program with that title, this copy of the shell included.
    bool ExisteVentana(const QString &titulo) const;

private:
    common::RunningPrograms m_programas;
    std::unique_ptr<common::RunningPrograms::Registration> m_propio;
};

} // namespace shell
