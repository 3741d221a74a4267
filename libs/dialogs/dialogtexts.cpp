/*
 * Holds a fixed table of numbered box texts in Spanish and English and looks one up by number with
 * a linear search.
 */
#include "dialogtexts.h"

namespace dialogs {

namespace {

// One numbered text in both sets. The numbers are sparse, and the same caption can appear under
// several numbers, as with 1, 21 and 41.
struct Entry {
    int n;
    const char16_t *spanish;
    const char16_t *english;
};

constexpr Entry kTexts[] = {
    {0, u"Dialog", u"Dialog"},
    {1, u"&Aceptar", u"&Ok"},
    {2, u"&Cancelar", u"&Cancel"},
    {3, u"Ingreso", u"Input"},
    {21, u"&Aceptar", u"&Ok"},
    {22, u"&Cancelar", u"&Cancel"},
    {23, u"&Si", u"&Yes"},
    {24, u"&No", u"&No"},
    {25, u"&Reintentar", u"&Retry"},
    {26, u"&Anular", u"&Cancel"},
    {27, u"&Omitir", u"&Omit"},
    {28, u"Atención", u"Attention"},
    {41, u"&Aceptar", u"&Ok"},
    {42, u"&Grabar", u"&Save"},
    {43, u"&Detalles", u"&Detail"},
    {44, u"&Copiar datos al portapapeles", u"&Save to clipboard"},
    {45, u"&Grabar a disco", u"S&ave to disk"},
    {50, u"Fecha:", u"Date:"},
    {51, u"Título:", u"Title:"},
    {52, u"Descripción:", u"Description:"},
    {53, u"Detalle:", u"Detail:"},
    {54, u"Fuente:", u"Source:"},
    {800, u"Información", u"Information"},
    {802, u"Se copió el detalle del error al portapapeles.", u"The error has been copied to the clipboard"},
    {803, u"Archivo almacenado", u"File saved"},
    {900, u"Error", u"Error"},
    {901, u"Error al almacenar el archivo.", u"Error when storing the file."},
    {902, u"Error al copiar al portapapeles.", u"Error when copying to clipboard."},
};

} // namespace

QString CargarTextoRes(int n, uint8_t language)
{
    for (const Entry &e : kTexts) {
        if (e.n == n)
            return QString::fromUtf16(language == English ? e.english : e.spanish);
    }
    // A number absent from the table, such as 4, gives an empty QString.
    return {};
}

} // namespace dialogs
