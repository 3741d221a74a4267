/*
 * Answers the system list for an application key; only "vym01", in any case, has one.
 */
#include "clsventanassistema.h"

QString clsVentanasSistema::ListaSistemas(const QString &appKey)
{
    if (appKey.compare(QLatin1String("vym01"), Qt::CaseInsensitive) == 0)
        return QString::number(kSistemaContable);
    return {};
}
