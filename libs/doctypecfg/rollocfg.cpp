#include "rollocfg.h"

#include "archivocfg.h"
#include "recursos.h"
#include "rutinas.h"
#include "tiposimpresion.h"

#include "vb/conversion.h"

namespace doctypecfg {

namespace {

const QString kComprobante = QStringLiteral("Comprobante");
const QString kID = QStringLiteral("ID");

QString valor(const QString &xml, int32_t tipo, const QString &clave)
{
    return ObtenerValorXML(xml, kComprobante, kID, QString::number(tipo), clave);
}

} // namespace

CambioRollo::CambioRollo(int32_t tipo)
    : m_tipo(tipo), m_xml(LeerArchivoCFG()),
      m_impresora(valor(m_xml, tipo, QStringLiteral("Impresora"))),
      m_bandeja(valor(m_xml, tipo, QStringLiteral("Bandeja")))
{
}

QString CambioRollo::textoTitulo() const
{
    QString donde = m_impresora;
    if (!m_bandeja.isEmpty())
        donde += QStringLiteral(" (") + m_bandeja + u')';
    return TextoRecurso(801).replace(QStringLiteral("[p]"), donde);
}

CambioRollo::Falta CambioRollo::ValidarEntrada(const QString &serie, const QString &numero)
{
    if (serie.trimmed().isEmpty())
        return Falta::Serie;
    if (numero.trimmed().isEmpty())
        return Falta::Numero;
    if (!ValidarEntero(numero))
        return Falta::NumeroNoEntero;
    return Falta::Nada;
}

QString CambioRollo::PreguntaNoConsecutivo(const QString &serie, const QString &numero) const
{
    const QString guardado = valor(m_xml, m_tipo, QStringLiteral("Rollo"));
    const QStringList partes = guardado.split(u'-');
    if (partes.size() != 2)
        return {};
    if (serie.trimmed().toUpper() == partes.at(0).toUpper()
        && vb::Val(numero) == vb::Val(partes.at(1)) + 1)
        return {};
    return TextoRecurso(813)
        .replace(QStringLiteral("[p1]"), serie.trimmed() + u'-' + numero.trimmed())
        .replace(QStringLiteral("[p2]"), guardado);
}

bool CambioRollo::Actualizar(db::Connection &conexion, int32_t sucursal, const QString &serie,
                             const QString &numero)
{
    const QString rollo = serie.trimmed() + u'-' + numero.trimmed();
    QString xml = m_xml;
    const QString clave = QStringLiteral("Rollo");
    AsignarValorXML(xml, kComprobante, kID, QString::number(m_tipo), clave, rollo);
    for (const TipoImpresion &tipo : TiposConImpresora(conexion, sucursal, false)) {
        if (tipo.codigo == m_tipo)
            continue;
        if (valor(xml, tipo.codigo, QStringLiteral("Impresora")) == m_impresora
            && valor(xml, tipo.codigo, QStringLiteral("Bandeja")) == m_bandeja)
            AsignarValorXML(xml, kComprobante, kID, QString::number(tipo.codigo), clave, rollo);
    }
    if (!GrabarArchivoCFG(xml))
        return false;
    m_xml = xml;
    return true;
}

} // namespace doctypecfg
