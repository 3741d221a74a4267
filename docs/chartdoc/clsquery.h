#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace chartdoc {

// What the chart document does for the members of the script object "Query".
class EventosQuery {
public:
    virtual ~EventosQuery() = default;
    virtual void NavigateTo(const QString &url) = 0;
    virtual void BackColor(int32_t opcIndex, int32_t color) = 0;
    virtual void ForeColor(int32_t opcIndex, int32_t color) = 0;
    virtual void Caption(int32_t opcIndex, const QString &caption) = 0;
    virtual void BackColorHeader(int32_t color) = 0;
    virtual void BorderColor(int32_t color) = 0;
    // The filter panel's height in twips for that many rows.
    virtual void SetFilas(int16_t alto) = 0;
    virtual void OpenContenedor(bool abrir) = 0;
};

// The chart script's document object "Query": it keeps the chart settings (kind, style, colour
// scheme), the zoom and the help topic; the other members raise their event to the document.
// Permiso and GetAddOn answer through a fresh outside component, "" on any failure.
class clsQuery : public automation::Object<clsQuery> {
public:
    struct Servicios {
        std::function<QString(const QString &objeto, int32_t empresa)> permiso;
        std::function<QString(const QString &peticion)> complemento;
        QString cKey;
    };

    // `eventos` outlives the object or is cleared with desconectar().
    clsQuery(EventosQuery *eventos, Servicios servicios);
    void desconectar() { m_eventos = nullptr; }

    uint8_t TipoGrafica = 1;
    uint8_t EstiloGrafica = 1;
    uint8_t ColorGrafica = 1;
    int16_t Zoom = 0;
    QString Ayuda;

    // The filter panel's height for `filas` rows: filas x 375 + 60 + 360 twips, in the 16-bit
    // arithmetic the scripts know (87 rows and more overflow, error 6).
    static int16_t AltoFiltros(uint8_t filas);

    static const automation::Members<clsQuery> &members();

private:
    EventosQuery &eventos() const;

    EventosQuery *m_eventos;
    Servicios m_servicios;
};

} // namespace chartdoc
