/*
 * Fills the placeholders of stored SQL statements with values. A view's grid statement gets the
 * company and, in view 10, the user's list 1. The duplicate check statement gets the record's
 * code, its two texts, up to three Valor fields, the yes/no flag, the company and the user. Texts
 * have their quotes doubled before they go in, and numbers go through NumeroSQL.
 */
#include "textosql.h"

#include "vb/typednumber.h"

namespace crudform {

namespace {

QString citado(QString texto)
{
    // Doubles each single quote, so "it's" becomes "it''s". It adds no surrounding quotes, so the
    // statement itself must put the marker inside a string literal.
    return texto.replace(u'\'', QLatin1String("''"));
}

// Replaces every occurrence in any letter case once the placeholder is written exactly so.
void reemplazarSiExacto(QString &sql, const QString &marca, const QString &valor)
{
    if (sql.contains(marca, Qt::CaseSensitive))
        sql.replace(marca, valor, Qt::CaseInsensitive);
}

QString valorNumerico(const QString &texto)
{
    // Text that parseTypedNumber cannot read becomes "0", so the marker always turns into a
    // number.
    const std::optional<double> numero = vb::parseTypedNumber(texto);
    return numero ? NumeroSQL(*numero) : QStringLiteral("0");
}

} // namespace

ConsultaGrilla ExpandirConsulta(const QString &consulta, int16_t empresa, int16_t vista,
                                const std::function<QString()> &lista1)
{
    ConsultaGrilla r{consulta, false};
    const QString idEmpresa = QString::number(empresa);
    // Only "[prmIdEmpresa]" makes the list one per company. "[prmIdEmpresa2]" is looked for only
    // when the first marker is absent.
    if (r.sql.contains(QLatin1String("[prmIdEmpresa]"), Qt::CaseInsensitive)) {
        r.porEmpresa = true;
        r.sql.replace(QLatin1String("[prmIdEmpresa]"), idEmpresa, Qt::CaseInsensitive);
    } else if (r.sql.contains(QLatin1String("[prmIdEmpresa2]"), Qt::CaseInsensitive)) {
        r.sql.replace(QLatin1String("[prmIdEmpresa2]"), idEmpresa, Qt::CaseInsensitive);
    }
    if (vista == 10 && r.sql.contains(QLatin1String("[prm99]"), Qt::CaseInsensitive)) {
        // lista1 is called only in view 10 and only when the marker is present, so the list is
        // fetched only when needed. An empty list becomes "-1" so the marker never turns into
        // nothing.
        QString lista = lista1();
        if (lista.isEmpty())
            lista = QStringLiteral("-1");
        r.sql.replace(QLatin1String("[prm99]"), lista, Qt::CaseInsensitive);
    }
    return r;
}

bool EsSentencia(const QString &fuente)
{
    // A source shorter than six characters, or one with leading spaces such as " SELECT", compares
    // unequal and is not a statement.
    return fuente.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

QString NumeroSQL(double valor)
{
    // 'g' with 15 significant digits gives 0.1 as "0.1" and 1e20 as "1e+20", always with '.' as
    // the decimal point.
    return QString::number(valor, 'g', 15);
}

QString ExpandirSQLDuplicados(QString sql, const ValoresDuplicado &v)
{
    // "[Codigo]" is replaced in any letter case, with no exact spelling check.
    sql.replace(QLatin1String("[Codigo]"), QString::number(v.codigo), Qt::CaseInsensitive);
    reemplazarSiExacto(sql, QStringLiteral("[TextoCorto]"), citado(v.textoCorto.trimmed()));
    reemplazarSiExacto(sql, QStringLiteral("[TextoLargo]"), citado(v.textoLargo.trimmed()));
    // Only "[Valor1]" to "[Valor3]" are looked at, each matched to valores[0..2]. Kind 1 is read
    // as a number, kind 2 as the chosen item, and any other kind as the check value.
    for (int i = 0; i < 3; ++i) {
        const QString marca = QStringLiteral("[Valor%1]").arg(i + 1);
        if (!sql.contains(marca, Qt::CaseSensitive))
            continue;
        const ValoresDuplicado::Valor &valor = v.valores[i];
        switch (valor.tipo) {
        case 1:
            sql.replace(marca, valorNumerico(valor.texto), Qt::CaseInsensitive);
            break;
        case 2:
            // The chosen item's code replaces only the placeholder as written.
            sql.replace(marca, valor.listIndex < 0 ? QStringLiteral("0")
                                                   : QString::number(valor.itemData));
            break;
        default:
            sql.replace(marca, QString::number(valor.check), Qt::CaseInsensitive);
            break;
        }
    }
    reemplazarSiExacto(sql, QStringLiteral("[ValorSiNo]"), QString::number(v.siNo));
    // The company and the user replace their markers unconditionally. Here "[prm99]" is the user's
    // number, not the list it stands for in ExpandirConsulta.
    sql.replace(QLatin1String("[prmIdEmpresa]"), QString::number(v.empresa), Qt::CaseInsensitive);
    sql.replace(QLatin1String("[prm99]"), QString::number(v.usuario), Qt::CaseInsensitive);
    return sql;
}

} // namespace crudform
