#include "clsuserprms.h"

#include "vb/conversion.h"

#include <QStringList>

namespace shell {

bool clsUserPrms::AlertasOff(int32_t idEmpresa) const
{
    const QString list = EmpresasAlertasOff == QLatin1String("0") ? QString() : EmpresasAlertasOff;
    if (list.isEmpty())
        return false;
    for (const QString &item : list.split(QLatin1Char(','))) {
        if (vb::Val(item) == idEmpresa)
            return true;
    }
    return false;
}

} // namespace shell
