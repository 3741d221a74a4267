#pragma once

#include "common/ventanassistema.h"

// The suite's window-set component. No table of this database lists the installed systems, so
// each application key knows its own: this accounting application is system 2, the number its
// panel windows and search-box actions carry.
class clsVentanasSistema : public common::VentanasSistema {
public:
    static constexpr int kSistemaContable = 2;

    QString ListaSistemas(const QString &appKey) override;
};
