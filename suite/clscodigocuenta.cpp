/*
 * Builds an account's display text from trimmed parts and leaves blank parts out: code "4.1", name
 * "Sales", codes shown and project "North" give "4.1 - Sales [North]".
 */
#include "clscodigocuenta.h"

#include <QStringList>

QString clsCodigoCuenta::TextoCuenta(const QString &code, const QString &name, bool showCodes,
                                     const QString &projectName, const QString &costCentreName) const
{
    QString text = name.trimmed();
    if (showCodes && !code.trimmed().isEmpty())
        text = code.trimmed() + QStringLiteral(" - ") + text;
    QStringList analytic;
    if (!projectName.trimmed().isEmpty())
        analytic << projectName.trimmed();
    if (!costCentreName.trimmed().isEmpty())
        analytic << costCentreName.trimmed();
    if (!analytic.isEmpty())
        text += QStringLiteral(" [") + analytic.join(QStringLiteral(" / ")) + u']';
    return text;
}
