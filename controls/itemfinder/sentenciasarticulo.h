#pragma once

#include "itemfinder/consulta.h"

#include <QString>

#include <cstdint>

namespace itemfinder {

// Name column of the lists and the box.
enum qv_ArtNameDisplay : int16_t { and_Nombre = 0, and_NombreCorto = 1 };

// What limits and shapes the article finder's statements.
struct AjustesBusqueda {
    int32_t Empresa = 0;
    uint8_t EnVentaObligatorio = 0;
    uint8_t EnUsoObligatorio = 0;
    bool OmitirVariedad = false;
    int16_t NombreADesplegar = and_Nombre;
    // 0 code and name; 1 with price; 2 with price and stock; 3 with short description and brand
    // too. 255 until read from the system parameter.
    uint8_t FormatoLista = 255;
    int16_t TipoPrecio = 0; // the TPrID of the price column
};

// The statements of the article finder. Every branch yields the same columns: 0 Tipo (1 code or
// name, 2 barcode), 1 CodigoBarra, 2 CantidadCB, 3 ArtFoto, 4 ArtPideNroSerie, 5 ArtID,
// 6 variety id, 7 ArtEnUso, 8 ArtEnVenta, 9 ArtEsCombo, 10 UMeDecimales, 11 the variety's in-use
// flag, 12 ArtValidoMayorQ, 13 ArtCodigo, 14 NombreArt, then the columns of the list format.
// An article branch (sinVariedad) has variety 0; a variety branch has one row per variety.
class SentenciasArticulo {
public:
    explicit SentenciasArticulo(const AjustesBusqueda &ajustes) : m_ajustes(ajustes) {}

    QString ArmarColumnas(bool sinVariedad, uint8_t tipo) const;
    QString ArmarSelectArticulo(bool sinVariedad) const;
    // Ends in " Where 1=1 ".
    QString ArmarSelectCodigoBarras(bool sinVariedad) const;
    QString ArmarFiltros(bool sinVariedad) const;

    // What the user typed: codes and names that begin with the words, and barcodes whose
    // pattern takes the whole text.
    Consulta BusquedaTexto(const QString &typed) const;
    // The advanced search's condition, over the varieties and (unless varieties are omitted)
    // the articles.
    Consulta BusquedaCondicion(const Consulta &condicion) const;
    // One article; a variety of it when `variedad` is at least 1, all of them when negative.
    Consulta BusquedaPorID(int32_t id, int16_t variedad) const;
    // The head of the advanced search's existence probe: one key, the standing filters.
    QString ConsultaPruebaAvanzada() const;

    // The typed text as the code and name branches match it: quotes removed, wildcards made
    // literal, blanks and "*" standing for any text.
    static QString PatronNombre(const QString &typed);

private:
    QString joinsPrecioStock(bool sinVariedad) const;

    const AjustesBusqueda &m_ajustes;
};

} // namespace itemfinder
