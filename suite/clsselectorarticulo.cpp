/*
 * Picks one of the company's articles in use through the list chooser, matching the typed words
 * anywhere in the code or name.
 */
#include "clsselectorarticulo.h"

#include "clsseleccionlista.h"

#include "vb/conversion.h"

int32_t clsSelectorArticulo::Seleccionar(const QString &searchText)
{
    if (!m_connection)
        return 0;
    // Codes and names that hold the typed words anywhere.
    const QString pattern = u'%' + clsSeleccionLista::patronBusqueda(searchText);

    clsSeleccionLista chooser;
    chooser.MostrarFiltro = true;
    chooser.SeleccionUnica = true;
    chooser.Titulo = QStringLiteral("Lista de Artículos");
    chooser.Encabezados = QStringLiteral("|<Código|<Artículo");
    // The company binds first, then the same pattern for both LIKE markers.
    const vb::Variant params[] = {vb::Variant(m_company), vb::Variant(pattern), vb::Variant(pattern)};
    const int status = chooser.Mostrar(*m_connection,
                                       QStringLiteral("SELECT ArtID, ArtCodigo, ArtNombre FROM Articulo "
                                                      "WHERE ArtEmpresa = ? AND ArtEnUso = 1 "
                                                      "AND (ArtCodigo LIKE ? OR ArtNombre LIKE ?) ORDER BY ArtNombre"),
                                       params);
    // Column 0 is ArtID; with SeleccionUnica a single match returns its id without showing the
    // window.
    return status == clsSeleccionLista::kChosen ? vb::CLng(chooser.Valor(0)) : 0;
}
