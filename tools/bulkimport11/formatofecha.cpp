#include "formatofecha.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace bulkimport {

namespace {

CampoFecha campo(const QString &formato, QChar letra)
{
    const qsizetype primero = formato.indexOf(letra);
    if (primero < 0)
        return {};
    return {int(primero) + 1, int(formato.lastIndexOf(letra) - primero) + 1};
}

QString parte(const QString &texto, CampoFecha c)
{
    return texto.mid(c.posicion - 1, c.largo);
}

// A field read as a whole number; a field that is not one gives no date.
int entero(const QString &campo)
{
    bool ok = false;
    const int valor = campo.trimmed().toInt(&ok);
    if (!ok)
        throw vb::Error(13);
    return valor;
}

} // namespace

void FormatoFecha::setFormato(const QString &formato)
{
    m_formato = formato.toUpper();
    m_anio = campo(m_formato, u'Y');
    m_mes = campo(m_formato, u'M');
    m_dia = campo(m_formato, u'D');
}

std::optional<vb::Date> FormatoFecha::ConvertirFecha(const QString &texto, int anioActual) const
{
    try {
        if (m_anio.posicion && m_mes.posicion && m_dia.posicion) {
            // The year's value ignores a non-numeric tail, as Val does; month and day must be
            // whole numbers. A year Val reads past what a date can hold ("2e151") is no year.
            const double valor = vb::Val(parte(texto, m_anio));
            if (!(valor >= 0 && valor <= 9999))
                return std::nullopt;
            int anio = int(valor);
            if (m_anio.largo == 4 && anioActual - anio >= 100)
                anio += 100;
            else
                anio = entero(parte(texto, m_anio));
            // A day or month the calendar lacks (32/13) is an unreadable date, not one rolled
            // over into the next year.
            const int mes = entero(parte(texto, m_mes));
            const int dia = entero(parte(texto, m_dia));
            if (mes < 1 || mes > 12 || dia < 1 || anio < 0 || anio > 9999)
                return std::nullopt;
            const vb::Date fecha = vb::DateSerial(anio, mes, dia);
            if (vb::Month(fecha) != mes || vb::Day(fecha) != dia)
                return std::nullopt;
            return fecha;
        }
        QString s = m_formato;
        for (const CampoFecha c : {m_dia, m_mes, m_anio})
            if (c.posicion)
                s.replace(parte(m_formato, c), parte(texto, c));
        if (!vb::IsDate(vb::Variant(s)))
            return std::nullopt;
        return vb::DateValue(s);
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

} // namespace bulkimport
