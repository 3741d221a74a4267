/*
 * Assembles the text the script engine runs for a chart: the session prologue, the company lines,
 * the request's assignments and then the stored script, with every line ending in a lone carriage
 * return. It also reads the colour row and the company's process kinds that feed the prologue
 * values. ExtractoError cuts the lines around a reported error out of that same assembled text.
 */
#include "prologografica.h"

#include "common/literalscript.h"
#include "common/textoparametros.h"

#include "vb/conversion.h"
#include "vb/variant.h"

namespace chartdoc {

namespace {

const QChar kCR(13);

QString numero(qint64 valor)
{
    return QString::number(valor);
}

QString literal(const QString &texto)
{
    return common::LiteralScript(texto);
}

} // namespace

void LeerColores(const QString &texto, Colores &colores)
{
    // Parts after the fourth are ignored, so "1|2|3|4|5" is still read.
    const QStringList partes = texto.trimmed().split(QLatin1Char('|'));
    if (partes.size() < 4)
        return;
    Colores leidos{};
    for (int i = 0; i < 4; ++i) {
        const QString parte = partes.at(i).trimmed();
        bool ok = false;
        const double valor = parte.toDouble(&ok);
        // The values are gathered in a temporary copy, so one bad part, such as "1|x|3|4", leaves
        // every colour as it was.
        if (!ok || valor < 0 || valor > 0xFFFFFF)
            return;
        leidos[i] = vb::CLng(vb::Variant(valor));
    }
    colores = leidos;
}

QString TiposProceso(const QString &parametrosEmpresa)
{
    QString tipos;
    // PCCI is taken even when empty. For example, with PCCI empty, PCCP "3" and PCMP "4" the
    // result is "3,4"; when all three are empty the result is "0".
    common::ObtenerValorParametro(parametrosEmpresa, QStringLiteral("PCCI"), tipos);
    for (const char *clave : {"PCCP", "PCMP"}) {
        QString valor;
        common::ObtenerValorParametro(parametrosEmpresa, QString::fromLatin1(clave), valor);
        if (valor.isEmpty())
            continue;
        if (!tipos.isEmpty())
            tipos += u',';
        tipos += valor;
    }
    return tipos.isEmpty() ? QStringLiteral("0") : tipos;
}

QString ComponerPrologo(const ValoresPrologo &v)
{
    // Every fixed line here comes before the stored script, so the line numbers the engine reports
    // for the script include them. ExtractoError therefore reads those numbers against the whole
    // assembled code. The colour line writes four assignments on one line, separated by ": ", in
    // reverse index order.
    const QStringList lineas{
        QStringLiteral("Dim psIDEmpresa, psNombreEmpresa, psIDUsuario, psMonedaContabilidad, "
                       "psMostrarCodigo, psDocEstadosNormales"),
        QStringLiteral("Dim prmBDDateCharSQLs, prmBDDateFormat, psRedondeoMon, "
                       "psFormatoCotizaMon, pscl_TFondo, pscl_TBorde, pscl_TTitulo, pscl_BFondo"),
        QStringLiteral("psIDEmpresa = ") + numero(v.idEmpresa),
        QStringLiteral("psNombreEmpresa = ") + literal(v.nombreEmpresa),
        QStringLiteral("psIDUsuario = ") + numero(v.idUsuario),
        QStringLiteral("prmBDDateCharSQLs = ") + literal(v.dateChar),
        QStringLiteral("prmBDDateFormat = ") + literal(v.dateFormat),
        QStringLiteral("psIniTempFile = ") + literal(v.iniTempFile),
        QStringLiteral("psTempDir =") + literal(v.carpetaTemp),
        QStringLiteral("prmQKey = ") + literal(v.cKey.toUpper()),
        QStringLiteral("pscl_BFondo= ") + numero(v.colores[3]) + QStringLiteral(": pscl_TTitulo = ")
            + numero(v.colores[2]) + QStringLiteral(": pscl_TBorde = ") + numero(v.colores[1])
            + QStringLiteral(": pscl_TFondo = ") + numero(v.colores[0]),
        QStringLiteral("psDocEstadosNormales = ") + literal(v.estadosNormales),
        QStringLiteral("Dim gstrTDocProc, gbytExcluirTDocProc "),
        QStringLiteral("gstrTDocProc = ") + literal(v.tiposProceso)
            + QStringLiteral(": gbytExcluirTDocProc = ") + numero(v.excluirProcesos),
    };
    // The final line end makes the next part start on a line of its own.
    return lineas.join(kCR) + kCR;
}

QString LineasEmpresa(const EmpresaGrafica &e)
{
    const QStringList lineas{
        QStringLiteral("psMonedaContabilidad = ") + numero(e.monedaContabilidad),
        QStringLiteral("psMonedaExtranjera = ") + numero(e.monedaExtranjera),
        QStringLiteral("psMostrarCodigo = ")
            + (e.mostrarCodigo ? QStringLiteral("True") : QStringLiteral("False")),
        QStringLiteral("psRedondeoMon = ") + literal(e.redondeo),
        QStringLiteral("psFormatoCotizaMon = ") + literal(e.formatoCotiza),
        QStringLiteral("psSimboloMonedaConta = ") + literal(e.simbolo),
        QStringLiteral("psClaseEmpresa = ") + numero(e.clase),
        QStringLiteral("psTipoTC = ") + numero(e.tipoTC),
    };
    return lineas.join(kCR) + kCR;
}

QString ComponerCodigo(const QString &prologo, const QString &lineasEmpresa,
                       const QStringList &extras, const QString &script)
{
    // The line end after the extras is added even when the list is empty, so one blank line then
    // comes before the script.
    return prologo + lineasEmpresa + extras.join(kCR) + kCR + script;
}

QString ExtractoError(const QString &codigo, int linea)
{
    const QStringList lineas = codigo.split(kCR);
    auto existe = [&](int n) { return n >= 1 && n <= lineas.size(); };
    if (linea > 2) {
        if (!existe(linea - 1) || !existe(linea + 1))
            return {};
        return QStringList{lineas.at(linea - 2), lineas.at(linea - 1), lineas.at(linea)}.join(kCR);
    }
    return existe(linea + 1) ? lineas.at(linea) : QString();
}

} // namespace chartdoc
