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
            // whole numbers.
            int anio = int(vb::Val(parte(texto, m_anio)));
            if (m_anio.largo == 4 && anioActual - anio >= 100)
                anio += 100;
            else
                anio = entero(parte(texto, m_anio));
            return vb::DateSerial(anio, entero(parte(texto, m_mes)), entero(parte(texto, m_dia)));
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
