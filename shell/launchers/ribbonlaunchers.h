#pragma once

#include <QString>

#include <cstdint>

namespace shell {

// The shell's calls into the ribbon (command bars and dispatcher) and the launchers of business
// objects, backup and options. The ribbon module implements it; navigation only calls it.
class RibbonLaunchers {
public:
    virtual ~RibbonLaunchers() = default;

    // Runs an object command ("WEmpresas<prm>Manage:=EM0</prm>"); the company page to change
    // to, or "" when the command changes no company.
    virtual QString vymobj_MainCreateObject(const QString &comando) = 0;
    // Enables a command-bar control found by id anywhere on the bars; unknown ids are skipped.
    virtual void HabilitarControl(int32_t id, bool habilitado) = 0;
};

} // namespace shell
