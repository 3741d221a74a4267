// The company parameter string and the advanced parameter descriptors: an item set into any
// string reads back, every other item keeps its place and text, and a descriptor of any shape
// parses and its value checks end in an ordinary result.
//
// Input: NUL-separated parts: the string, a key, a value; a fourth part, when present, is read as
// a descriptor whose type checks the value.
#include "listsetup/parametrosavanzados.h"

#include "common/textoparametros.h"
#include "fuzz/support.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))
              .split('\0');
    const auto part
        = [&parts](int n) { return n < parts.size() ? QString::fromUtf8(parts[n]) : QString(); };
    const QString lista = part(0);
    const QString clave = part(1);
    const QString valor = part(2);

    if (common::ValorParametroAdmitido(clave) && common::ValorParametroAdmitido(valor)) {
        QString nueva = lista;
        common::FijarValorParametro(nueva, clave, valor);
        QString leido;
        common::ObtenerValorParametro(nueva, clave, leido);
        if (leido != valor)
            std::abort();
        // Only the item of that name changes, or one is appended.
        const QStringList antes = lista.split(u'|');
        const QStringList despues = nueva.split(u'|');
        const qsizetype agregados = despues.size() - antes.size();
        if (agregados < 0 || agregados > 1
            || (agregados == 1 && !lista.isEmpty() && despues.last() != clave + u':' + valor))
            std::abort();
        qsizetype distintos = 0;
        for (qsizetype i = 0; i < antes.size() && i < despues.size(); ++i)
            distintos += antes[i] != despues[i];
        if (distintos > 1)
            std::abort();
    }

    if (parts.size() > 3) {
        const listsetup::DescriptorParametro d = listsetup::LeerDescriptor(part(3));
        const listsetup::FormatosValor formatos{QStringLiteral("#,##0.00"),
                                                QStringLiteral("dd/mm/yyyy")};
        const listsetup::ValidacionValor v
            = listsetup::ValidarValor(d.tipo, d.enEmpresa, valor, formatos);
        if (v.aceptado) {
            try {
                listsetup::TextoAlmacenado(d.tipo, v.texto, 0);
            } catch (const std::exception &) {
                // An accepted value may still be beyond what its column holds (an amount past
                // the currency's range): the save reports it.
            }
        }
        listsetup::PatronBusqueda(valor);
    }
    return 0;
}
