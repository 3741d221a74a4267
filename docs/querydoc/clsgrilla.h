#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace querydoc {

// What the document does for the members of the script's "vsData". Each member raises one of
// these events with its arguments already converted to the member's types; an out argument is
// preset to the empty value of its type and read back as the member's result.
class EventosGrilla {
public:
    virtual ~EventosGrilla() = default;
    virtual void AddItem(const QString &item, int32_t index) = 0;
    virtual void CellBorder(int32_t color, int16_t left, int16_t top, int16_t right,
                            int16_t bottom, int16_t vertical, int16_t horizontal) = 0;
    virtual void Select2(int32_t row1, int32_t col1, int32_t row2, int32_t col2) = 0;
    virtual void GetNode(int32_t row, vb::Variant &node) = 0;
    virtual void GetNodeRow(int32_t row, int32_t which, int32_t &result) = 0;
    // Range arguments the script left out arrive as Variant::missing().
    virtual void Cell(int32_t setting, const vb::Variant &row1, const vb::Variant &col1,
                      const vb::Variant &row2, const vb::Variant &col2,
                      const vb::Variant &value) = 0;
    virtual void CellGET(int32_t setting, const vb::Variant &row1, const vb::Variant &col1,
                         const vb::Variant &row2, const vb::Variant &col2, vb::Variant &value) = 0;
    virtual void PropertyGET(const QString &name, vb::Variant &value) = 0;
    virtual void PropertyGET2(const QString &name, const vb::Variant &index,
                              vb::Variant &value) = 0;
    virtual void PropertySET(const QString &name, const vb::Variant &value) = 0;
    virtual void PropertySET2(const QString &name, const vb::Variant &index,
                              const vb::Variant &value) = 0;
    virtual void AutoSize(int32_t col1, int32_t col2, bool equal, float extraSpace) = 0;
    virtual void Aggregate(int32_t function, int32_t row1, int32_t col1, int32_t row2,
                           int32_t col2, double &result) = 0;
    virtual void ShowCell(int32_t row, int32_t col) = 0;
};

// The report script's result grid "vsData". It keeps no state: every member converts its
// arguments to the member's types (a failed conversion is the script's run-time error, before
// anything reaches the grid) and raises its event to the document.
class clsGrilla : public automation::Object<clsGrilla> {
public:
    // `eventos` outlives the object or is cleared with desconectar().
    explicit clsGrilla(EventosGrilla *eventos) : m_eventos(eventos) {}

    void desconectar() { m_eventos = nullptr; }
    static const automation::Members<clsGrilla> &members();

private:
    EventosGrilla &eventos() const;

    EventosGrilla *m_eventos;
};

} // namespace querydoc
