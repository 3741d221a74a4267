/*
 * Saves and restores the filter panel's values as a sectioned text, and describes that text for
 * printing. ObtenerEstadoFiltros writes one [name] section per control kind; in the sections for
 * control sets, each line holds the element index, its value and its tag joined by the escaped
 * separator. SeccionFiltro cuts a section back out. AplicarValorFiltro (single controls) or
 * AplicarValoresFiltro (control sets) then either push the fields into the controls or, given no
 * control, return the text to describe. RestaurarEstadoFiltros runs these readers over the
 * sections in a fixed order.
 */
#include "estadofiltros.h"

#include "common/sinerrores.h"
#include "common/textoparametros.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/variant.h"

#include <QStringList>

#include <exception>

namespace querydoc {

namespace {

const QString kSeparador = QStringLiteral("@\u00B7\u00AC");
const QString kFinLinea = QStringLiteral("\r\n");
// The escape mark is "·", the middle character of the separator.
constexpr QChar kEscape = QChar(0x00B7);

// Every "·" of a value is followed by ".", "r" or "n" once escaped, so the separator "@·¬" and
// line ends cannot occur in it.
QString escapar(const QString &valor)
{
    QString resultado;
    resultado.reserve(valor.size());
    for (const QChar c : valor) {
        if (c == kEscape)
            resultado += QStringLiteral("\u00B7.");
        else if (c == u'\r')
            resultado += QStringLiteral("\u00B7r");
        else if (c == u'\n')
            resultado += QStringLiteral("\u00B7n");
        else
            resultado += c;
    }
    return resultado;
}

// Reverses escapar: "·.", "·r" and "·n" become "·", CR and LF. A "·" before any other character,
// or at the end, is kept as is; e.g. "a·rb" reads "a", CR, "b".
QString desescapar(const QString &campo)
{
    QString resultado;
    resultado.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo[i];
        if (c == kEscape && i + 1 < campo.size()) {
            const QChar siguiente = campo[i + 1];
            if (siguiente == u'.' || siguiente == u'r' || siguiente == u'n') {
                resultado += siguiente == u'.' ? kEscape : QChar(siguiente == u'r' ? u'\r' : u'\n');
                ++i;
                continue;
            }
        }
        resultado += c;
    }
    return resultado;
}

// The fields of a content line, unescaped, padded to four so a short line reads as empty fields.
QStringList campos(const QString &linea)
{
    QStringList resultado;
    for (const QString &campo : linea.split(kSeparador))
        resultado.append(desescapar(campo));
    // Padding lets callers index f[0] to f[3] without checking the count.
    while (resultado.size() < 4)
        resultado.append(QString());
    return resultado;
}

// Escapes each value before joining, so no value can supply a separator or line end of its own.
QString unir(std::initializer_list<QString> valores)
{
    QStringList escapados;
    for (const QString &valor : valores)
        escapados.append(escapar(valor));
    return escapados.join(kSeparador);
}

// Produces "[name]", CR LF, the content, CR LF, "[/name]", then CR LF unless finDeLinea is false;
// readers get the content with those inner line ends.
QString seccionCompleta(const QString &nombre, const QString &contenido, bool finDeLinea = true)
{
    return QLatin1Char('[') + nombre + QLatin1Char(']') + kFinLinea + contenido + kFinLinea +
           QStringLiteral("[/") + nombre + QLatin1Char(']') + (finDeLinea ? kFinLinea : QString());
}

QString seccionDeLineas(const QString &nombre, const QStringList &lineas, bool finDeLinea = true)
{
    // No lines means no section at all, which readers treat as nothing to restore.
    return lineas.isEmpty() ? QString() : seccionCompleta(nombre, lineas.join(kFinLinea), finDeLinea);
}

// A point-decimal amount without exponent or grouping, as short as it reads back exactly.
QString textoImporte(double importe)
{
    // Ten fixed decimals, then trailing zeros and a bare point are stripped: 12.5 gives
    // "12.5000000000" then "12.5", and 3 gives "3".
    QString texto = QString::number(importe, 'f', 10);
    if (texto.contains(u'.')) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
    }
    // -0.0, or a negative value that rounds to zero at ten decimals, would print "-0"; it is
    // written as "0".
    return texto == QStringLiteral("-0") ? QStringLiteral("0") : texto;
}

// The number at the start of a field, point decimal, 0 when there is none.
double numero(const QString &campo)
{
    // E.g. "12.5kg" reads 12.5 and "abc" reads 0.
    return vb::Val(campo);
}

int16_t entero16(const QString &campo)
{
    return vb::CInt(vb::Variant(numero(campo)));
}

int32_t entero32(const QString &campo)
{
    return vb::CLng(vb::Variant(numero(campo)));
}

QDate fechaDe(const QString &campo)
{
    // Dates are written as ISO yyyy-MM-dd, so only that form is accepted; anything else raises
    // TypeMismatch.
    const QDate fecha = QDate::fromString(campo, Qt::ISODate);
    if (!fecha.isValid())
        throw vb::Error(vb::err::TypeMismatch);
    return fecha;
}

template <typename T>
T *requerir(ControlFiltro *control)
{
    // A null control or one of another kind raises ObjectRequired instead of returning null.
    auto *tipado = dynamic_cast<T *>(control);
    if (!tipado)
        throw vb::Error(vb::err::ObjectRequired);
    return tipado;
}

} // namespace

QString SeccionFiltro(const QString &estado, const QString &nombre)
{
    // The result still holds the CR LF after the opening tag and the one before the closing tag;
    // readers strip or skip them.
    return common::ExtraerEntre(estado, QLatin1Char('[') + nombre + QLatin1Char(']'),
                                QStringLiteral("[/") + nombre + QLatin1Char(']'));
}

QString ObtenerEstadoFiltros(const ControlesFiltro &c, uint8_t estadoFiltroGrilla)
{
    try {
        // The grid filter state has no line end before its closing tag, unlike the other sections.
        QString texto = QStringLiteral("[Filter]") + kFinLinea + QString::number(estadoFiltroGrilla) +
                        QStringLiteral("[/Filter]") + kFinLinea;
        // Only visible controls are saved; account and contact write their text, then their tag.
        if (c.cuenta && c.cuenta->visible())
            texto += seccionCompleta(seccion::Cuenta, unir({c.cuenta->texto(), c.cuenta->tag()}));
        if (c.ente && c.ente->visible())
            texto += seccionCompleta(seccion::Ente, unir({c.ente->texto(), c.ente->tag()}));

        QStringList lineas;
        for (const auto &[i, caja] : c.textos)
            if (caja->visible())
                lineas.append(unir({QString::number(i), caja->texto(), caja->tag()}));
        texto += seccionDeLineas(seccion::Texto, lineas);

        lineas.clear();
        // Combo lines carry index, list position, tag and shown text; descriptions print the text.
        for (const auto &[i, combo] : c.combos)
            if (combo->visible())
                lineas.append(unir({QString::number(i), QString::number(combo->listIndex()),
                                    combo->tag(), combo->texto()}));
        texto += seccionDeLineas(seccion::Combo, lineas);

        // The period combo is a single section: list position, tag, text.
        if (c.periodo && c.periodo->visible())
            texto += seccionCompleta(seccion::Periodo,
                                     unir({QString::number(c.periodo->listIndex()),
                                           c.periodo->tag(), c.periodo->texto()}));

        lineas.clear();
        // A date is saved only when it holds a value, so an empty date leaves no line and is left
        // alone on restore.
        for (const auto &[i, fecha] : c.fechas)
            if (fecha->hasValue() && fecha->visible())
                lineas.append(unir({QString::number(i), fecha->valor().toString(Qt::ISODate),
                                    fecha->tag()}));
        texto += seccionDeLineas(seccion::Fecha, lineas);

        lineas.clear();
        for (const auto &[i, check] : c.checks)
            if (check->visible())
                lineas.append(unir({QString::number(i), QString::number(check->valor()), check->tag()}));
        texto += seccionDeLineas(seccion::Check, lineas);

        lineas.clear();
        for (const auto &[i, importe] : c.importes)
            if (importe->visible())
                lineas.append(unir({QString::number(i), textoImporte(importe->importe()),
                                    importe->tag()}));
        // The amounts' closing tag has never had a line end after it; readers expect that.
        texto += seccionDeLineas(seccion::Importe, lineas, false);

        // The article section holds id, variety, include-varieties as 1 or 0, and the trimmed
        // text.
        if (c.articulo && c.articulo->visible())
            texto += seccionCompleta(
                seccion::Articulo,
                unir({QString::number(c.articulo->id()), QString::number(c.articulo->variedad()),
                      c.articulo->incluirVariedades() ? QStringLiteral("1") : QStringLiteral("0"),
                      c.articulo->texto().trimmed()}));
        return texto;
    } catch (const std::exception &) {
        return QString();
    }
}

QString AplicarValorFiltro(ControlFiltro *control, const QString &seccionTexto, uint8_t clase,
                           const EjecutarProcedimiento &ejecutar)
{
    // Text without the separator counts as empty: nothing is applied and "" is returned.
    if (!seccionTexto.contains(kSeparador))
        return QString();
    QString contenido = seccionTexto;
    // Removes the line ends that SeccionFiltro leaves around the single content line.
    contenido.remove(kFinLinea);
    const QStringList f = campos(contenido);
    QString resultado;
    switch (clase) {
    case clase::Texto:
    case clase::Ente:
        if (control)
            common::sinErrores([&] { requerir<TextoFiltro>(control)->setTexto(f[0]); });
        else
            resultado = f[0];
        break;
    // Period lines put the list position first and the shown text third.
    case clase::Combo:
        if (control)
            common::sinErrores([&] { requerir<ComboFiltro>(control)->setListIndex(entero16(f[0])); });
        else
            resultado = f[2];
        break;
    case clase::Articulo:
        if (!control) {
            resultado = f[3];
        } else if (numero(f[0]) != 0) {
            common::sinErrores([&] {
                auto *articulo = requerir<ArticuloFiltro>(control);
                // Each step has its own sinErrores wrapper, so the steps are guarded one by one.
                // The procedure gets the id and variety read back from the control after the
                // lookup, as "id, variety".
                common::sinErrores([&] { articulo->FindArticuloByID(entero32(f[0]), entero16(f[1])); });
                common::sinErrores([&] { articulo->setIncluirVariedades(numero(f[2]) == 1); });
                common::sinErrores([&] {
                    if (ejecutar)
                        ejecutar(QStringLiteral("Articulo_Change"),
                                 QStringLiteral("%1, %2").arg(articulo->id()).arg(articulo->variedad()));
                });
            });
        }
        break;
    default:
        break;
    }
    // In account, contact and period sections the second field is the tag; it is set after the
    // value step whenever a control is given.
    if (control)
        common::sinErrores([&] { control->setTag(f[1]); });
    return resultado;
}

QString AplicarValoresFiltro(const MiembroFiltro &miembro, const QString &seccionTexto, uint8_t clase,
                             int16_t indice)
{
    QString resultado;
    // Lines without the separator, such as the blank ones next to the tags, are skipped.
    for (const QString &linea : seccionTexto.split(kFinLinea)) {
        if (!linea.contains(kSeparador))
            continue;
        const QStringList f = campos(linea);
        int16_t e = 0;
        try {
            // A line whose index cannot be converted is skipped instead of ending the read.
            e = entero16(f[0]);
        } catch (const std::exception &) {
            continue;
        }
        // An indice of -1 takes every line; any other value takes only that element's line.
        if (indice != -1 && indice != e)
            continue;
        ControlFiltro *control = miembro ? miembro(e) : nullptr;
        // Runs only when a member lookup is given; an element index with no control raises error
        // 340 inside sinErrores.
        const auto aplicar = [&](auto &&paso) {
            if (miembro)
                common::sinErrores([&] {
                    if (!control)
                        throw vb::Error(340);
                    paso();
                });
        };
        switch (clase) {
        case clase::Texto:
            aplicar([&] { requerir<TextoFiltro>(control)->setTexto(f[1]); });
            if (!miembro)
                resultado = f[1];
            break;
        case clase::Check:
            aplicar([&] { requerir<CheckFiltro>(control)->setValor(entero16(f[1])); });
            // Only the value 1 prints Si; 0, 2 or anything else prints No.
            if (!miembro)
                resultado = numero(f[1]) == 1 ? QStringLiteral("Si") : QStringLiteral("No");
            break;
        case clase::Combo:
            aplicar([&] { requerir<ComboFiltro>(control)->setListIndex(entero16(f[1])); });
            if (!miembro)
                resultado = f[3];
            break;
        case clase::Fecha:
            aplicar([&] { requerir<FechaFiltro>(control)->setValor(fechaDe(f[1])); });
            if (!miembro) {
                // Printed the way the workstation writes dates.
                const QDate fecha = QDate::fromString(f[1], Qt::ISODate);
                // A date that does not parse is printed as stored.
                resultado = fecha.isValid() ? vb::CStr(vb::Variant(vb::fromQDate(fecha))) : f[1];
            }
            break;
        case clase::Importe:
            // A zero amount is neither applied nor described, but its tag is still set below when
            // every line is read.
            if (const double importe = numero(f[1]); importe != 0) {
                aplicar([&] { requerir<ImporteFiltro>(control)->setImporte(importe); });
                if (!miembro)
                    resultado = vb::CStr(vb::Variant(importe));
            }
            break;
        default:
            break;
        }
        // When one element is asked for, the loop stops at its line before the tag step, so tags
        // are set only when every line is read.
        if (indice == e)
            break;
        aplicar([&] { control->setTag(f[2]); });
    }
    // In description mode this is the text of the last line handled.
    return resultado;
}

void RestaurarEstadoFiltros(const ControlesFiltro &c, const QString &texto,
                            const EjecutarProcedimiento &ejecutar)
{
    // An empty state changes nothing, not even the article text.
    if (texto.isEmpty())
        return;
    // A missing or empty section leaves its controls as they are.
    const auto aplicarSeccion = [&](const QString &nombre, auto &&aplicar) {
        const QString contenido = SeccionFiltro(texto, nombre);
        if (!contenido.isEmpty())
            aplicar(contenido);
    };
    // Order: account, contact, texts, amounts, period, checks, dates, combos, then the article;
    // the [Filter] section is not read here.
    aplicarSeccion(seccion::Cuenta,
                   [&](const QString &s) { AplicarValorFiltro(c.cuenta, s, clase::Texto); });
    aplicarSeccion(seccion::Ente, [&](const QString &s) { AplicarValorFiltro(c.ente, s, clase::Ente); });
    aplicarSeccion(seccion::Texto, [&](const QString &s) {
        AplicarValoresFiltro(miembrosDe(c.textos), s, clase::Texto, -1);
    });
    aplicarSeccion(seccion::Importe, [&](const QString &s) {
        AplicarValoresFiltro(miembrosDe(c.importes), s, clase::Importe, -1);
    });
    aplicarSeccion(seccion::Periodo,
                   [&](const QString &s) { AplicarValorFiltro(c.periodo, s, clase::Combo); });
    aplicarSeccion(seccion::Check, [&](const QString &s) {
        AplicarValoresFiltro(miembrosDe(c.checks), s, clase::Check, -1);
    });
    aplicarSeccion(seccion::Fecha, [&](const QString &s) {
        AplicarValoresFiltro(miembrosDe(c.fechas), s, clase::Fecha, -1);
    });
    aplicarSeccion(seccion::Combo, [&](const QString &s) {
        AplicarValoresFiltro(miembrosDe(c.combos), s, clase::Combo, -1);
    });
    // The article text is cleared before its section is read, so it stays empty when the state has
    // no article section or an id of 0.
    if (c.articulo)
        common::sinErrores([&] { c.articulo->setTexto(QString()); });
    aplicarSeccion(seccion::Articulo, [&](const QString &s) {
        AplicarValorFiltro(c.articulo, s, clase::Articulo, ejecutar);
    });
}

} // namespace querydoc
