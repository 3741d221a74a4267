#pragma once

#include "menupublicado.h"

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace querydoc {

// What the document does for the members of the script object "Query". Each member raises one
// event, carried out to the end before the member returns.
class EventosQuery {
public:
    virtual ~EventosQuery() = default;
    virtual void NavigateTo(const QString &url) = 0;
    virtual void Progress(const QString &caption) = 0;
    virtual void AddFilterPrint(bool aplicar) = 0;
    virtual void Calculator(bool valor) = 0;
    virtual void BackColor(int32_t opcIndex, int32_t color) = 0;
    virtual void ForeColor(int32_t opcIndex, int32_t color) = 0;
    virtual void Caption(int32_t opcIndex, const QString &caption) = 0;
    virtual void BackColorHeader(int32_t color) = 0;
    virtual void BorderColor(int32_t color) = 0;
    virtual void SetFilas(uint8_t filas) = 0;
    virtual void OpenContenedor(bool abrir) = 0;
    virtual void SetGridTabIndex(uint8_t valor) = 0;
    virtual void Navigate(bool navegar) = 0;
    virtual void PrintOrientacion(uint8_t orientacion) = 0;
    virtual void AddAccion(uint8_t index, uint8_t estado) = 0;
    virtual void AddMenuItem(const ItemMenu &item) = 0;
    virtual void AddQueryTab() = 0;
};

// The report script's document object "Query". It keeps only the help reference; every other
// member raises its event to the document. Permiso and GetAddOn answer themselves through a
// fresh outside component per call, "" on any failure.
class clsQuery : public automation::Object<clsQuery> {
public:
    struct Servicios {
        // The user's rights letters on an object in a company.
        std::function<QString(const QString &objeto, int32_t empresa)> permiso;
        // The environment's answer to an add-on request ("key</prm>name").
        std::function<QString(const QString &peticion)> complemento;
        QString cKey;
    };

    // `eventos` outlives the object or is cleared with desconectar().
    clsQuery(EventosQuery *eventos, Servicios servicios);

    void desconectar() { m_eventos = nullptr; }
    QString Ayuda() const { return m_ayuda; }

    static const automation::Members<clsQuery> &members();

private:
    EventosQuery &eventos() const;

    EventosQuery *m_eventos;
    Servicios m_servicios;
    QString m_ayuda;
};

} // namespace querydoc
