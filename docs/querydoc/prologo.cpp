/*
 * Builds the text the script control runs and maps an engine-reported line back to its source
 * lines. The text is the prologue of declarations and session values, then the company lines, the
 * request lines and the stored script. Every line is ended by a lone carriage return, so the line
 * numbers the engine reports match this layout.
 */
#include "prologo.h"

#include "common/literalscript.h"

#include <QRegularExpression>

namespace querydoc {

namespace {
const QChar kCR(13);
}

QString ComponerPrologo(const ValoresPrologo &v)
{
    const QStringList lineas{
        QStringLiteral("Dim psIDEmpresa, psNombreEmpresa, psIDUsuario, psMonedaContabilidad, "
                       "psMostrarCodigo, psIDSucursal"),
        QStringLiteral("Dim prmBDDateCharSQLs, prmBDDateFormat, psRedondeoMon, psFormatoCotizaMon, "
                       "psDocEstadosNormales, psAppPath "),
        QStringLiteral("psIDEmpresa = %1").arg(v.idEmpresa),
        QStringLiteral("psNombreEmpresa = ") + common::LiteralScript(v.nombreEmpresa),
        QStringLiteral("psIDUsuario = %1").arg(v.idUsuario),
        QStringLiteral("prmBDDateCharSQLs = ") + common::LiteralScript(v.dateChar),
        QStringLiteral("prmBDDateFormat = ") + common::LiteralScript(v.dateFormat),
        QStringLiteral("prmQKey = ") + common::LiteralScript(v.cKey.toUpper()),
        QStringLiteral("pscl_BFondo= %1: pscl_TTitulo = %2: pscl_TBorde = %3: pscl_TFondo = %4")
            .arg(v.colores[3])
            .arg(v.colores[2])
            .arg(v.colores[1])
            .arg(v.colores[0]),
        QStringLiteral("psDocEstadosNormales = ") + common::LiteralScript(v.estadosNormales),
        QStringLiteral("psAppPath = ") + common::LiteralScript(v.appPath),
        QStringLiteral("Dim gstrTDocProc, gbytExcluirTDocProc "),
        QStringLiteral("gstrTDocProc = ") + common::LiteralScript(v.tiposProceso)
            + QStringLiteral(": gbytExcluirTDocProc = %1").arg(v.excluirProcesos)};
    return lineas.join(kCR) + kCR;
}

QString LineasEmpresa(const ConfigEmpresa &e)
{
    const QStringList lineas{
        QStringLiteral("psMonedaContabilidad = %1").arg(e.monedaContabilidad),
        QStringLiteral("psMonedaExtranjera = %1").arg(e.monedaExtranjera),
        QStringLiteral("psMostrarCodigo = %1").arg(e.mostrarCodigo ? 1 : 0),
        QStringLiteral("psRedondeoMon = ") + common::LiteralScript(e.redondeo),
        QStringLiteral("psFormatoCotizaMon = ") + common::LiteralScript(e.formatoCotiza),
        QStringLiteral("psSimboloMonedaConta = ") + common::LiteralScript(e.simbolo),
        QStringLiteral("psClaseEmpresa = %1").arg(e.clase),
        QStringLiteral("psTipoTC = %1").arg(e.tipoTC),
        QStringLiteral("psIDSucursal = %1").arg(e.sucursal)};
    return lineas.join(kCR) + kCR;
}

QString ComponerCodigo(const QString &prologo, const QString &lineasEmpresa,
                       const QStringList &lineasPedido, const QString &script)
{
    // An empty request list still adds one CR, so the script then starts after an empty line.
    return prologo + lineasEmpresa + lineasPedido.join(kCR) + kCR + script;
}

QString ContextoLinea(const QString &codigo, int linea)
{
    // Lines as the script engine counts them: a stored script may end its lines in CR LF, CR or
    // LF alone.
    static const QRegularExpression fin(QStringLiteral("\\r\\n|\\r|\\n"));
    // For example, "a\r\nb\rc" splits into the three lines "a", "b" and "c".
    const QStringList lineas = codigo.split(fin);
    QStringList contexto;
    for (int n = linea - 1; n <= linea + 1; ++n) {
        if (n >= 1 && n <= lineas.size())
            contexto << lineas[n - 1];
    }
    return contexto.join(kCR);
}

} // namespace querydoc
