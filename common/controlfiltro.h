#pragma once

#include <QString>

#include <cstdint>

namespace common {

// The filter panel's controls as the filter-state text, the printed description and the look-ups
// see them. The panel's widgets implement these; the rules work on them without any widget, so
// they can be checked on plain models. A setter may throw vb::Error when the control rejects the
// value; the callers decide whether that reaches anyone.
class ControlFiltro {
public:
    virtual ~ControlFiltro() = default;
    virtual bool visible() const = 0;
    virtual int16_t tabIndex() const = 0;
    virtual QString tag() const = 0;
    virtual void setTag(const QString &tag) = 0;
};

// The account and contact boxes and the text boxes.
class TextoFiltro : public virtual ControlFiltro {
public:
    virtual QString texto() const = 0;
    virtual void setTexto(const QString &texto) = 0;
};

} // namespace common
