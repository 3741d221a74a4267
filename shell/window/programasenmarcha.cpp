/*
 * Registers this copy on construction; only the search for another copy leaves that registration
 * out.
 */
#include "programasenmarcha.h"

namespace shell {

// m_programas is declared before m_propio, so it exists when enter() registers this copy.
ProgramasEnMarcha::ProgramasEnMarcha(common::RunningPrograms programas)
    : m_programas(std::move(programas)), m_propio(m_programas.enter(kTituloPrograma))
{
}

bool ProgramasEnMarcha::ExisteOtraInstancia() const
{
    return m_programas.isRunning(kTituloPrograma, m_propio.get());
}

bool ProgramasEnMarcha::ExisteVentana(const QString &titulo) const
{
    return m_programas.isRunning(titulo);
}

} // namespace shell
