#pragma once

#include <QString>

// The suite's account display text: how an account box shows an account.
class clsCodigoCuenta {
public:
    // "code - name" when codes are shown, else the name; a project or cost centre follows in
    // brackets ("[project / cost centre]").
    QString TextoCuenta(const QString &code, const QString &name, bool showCodes, const QString &projectName,
                        const QString &costCentreName) const;
};
