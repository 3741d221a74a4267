// The import tool's text rules: the proposed format, the split into columns, the standard layout
// and the date layouts.
//
// Input: a first line with the date layout, then the file's lines (UTF-8).
#include "fuzz/support.h"

#include "bulkimport11/formatofecha.h"
#include "bulkimport11/roles.h"
#include "bulkimport11/separacion.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lineas = texto.split(u'\n');
    const QString layout = lineas.takeFirst();
    if (lineas.isEmpty())
        return 0;
    const bulkimport::Propuesta propuesta = bulkimport::ProponerFormato(lineas.back());
    const std::vector<QStringList> campos = bulkimport::SepararColumnas(
        lineas, bulkimport::Delimitador(propuesta.delimitador), propuesta.cualificador);
    if (campos.empty())
        return 0;
    bulkimport::EsEncabezadoEstandar(campos.front());
    bulkimport::ReconocerFormatoEstandar(campos.front(), campos, QStringLiteral("01/2026"));
    bulkimport::FormatoFecha formato;
    formato.setFormato(layout);
    for (const QStringList &fila : campos)
        if (!fila.isEmpty())
            formato.ConvertirFecha(fila.front(), 2026);
    return 0;
}
