#pragma once

#include <QString>

// Gives the demo company's workstation the name of the machine that creates the demo, so the
// branch it belongs to (and with it the branch's document settings) applies where it runs.
void nameDemoWorkstation(const QString &databaseFile);
