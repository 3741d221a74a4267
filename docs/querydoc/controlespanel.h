#pragma once

#include "controlesfiltro.h"

#include "calcctl/calcctl.h"
#include "datectl/vymdate.h"
#include "ui/checkbox.h"
#include "ui/vymcomboflat.h"

#include <QLabel>
#include <QLineEdit>

namespace querydoc {

// The filter panel's widgets. Each carries its index in its control set, its tag and its place
// in the panel's tab order besides its own members, and answers the filter rules' interface.
// Placement (left, top, width, height) is in twips. "Visible" is the control's own flag: a
// control stays visible while the panel around it is folded.

template <typename W>
class ControlDePanel : public W, public virtual ControlFiltro {
public:
    explicit ControlDePanel(QWidget *parent = nullptr) : W(parent) {}
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    bool visible() const override { return !this->isHidden(); }
    int16_t tabIndex() const override { return m_tabIndex; }
    void setTabIndex(int16_t tabIndex) { m_tabIndex = tabIndex; }
    QString tag() const override { return m_tag; }
    void setTag(const QString &tag) override { m_tag = tag; }

protected:
    // What a new element of a set takes from element 0: look and place.
    void copiarDe(const ControlDePanel &otro)
    {
        this->setFont(otro.font());
        this->setPalette(otro.palette());
        this->setGeometry(otro.geometry());
        this->setEnabled(otro.isEnabled());
    }

private:
    int m_index = 0;
    int16_t m_tabIndex = 0;
    QString m_tag;
};

// The text boxes, and the account and contact boxes.
class CajaTexto : public ControlDePanel<QLineEdit>, public TextoFiltro {
public:
    using ControlDePanel::ControlDePanel;
    QString texto() const override { return text(); }
    void setTexto(const QString &texto) override { setText(texto); }
    void copyPropertiesFrom(const CajaTexto &otro) { copiarDe(otro); }
};

class ComboPanel : public ui::vymComboFlat, public ComboFiltro {
public:
    using vymComboFlat::vymComboFlat;
    bool visible() const override { return !isHidden(); }
    int16_t tabIndex() const override { return int16_t(TabIndex()); }
    QString tag() const override { return Tag(); }
    void setTag(const QString &tag) override { vymComboFlat::setTag(tag); }
    int16_t listIndex() const override { return int16_t(ListIndex()); }
    void setListIndex(int16_t posicion) override;
    QString texto() const override { return Text(); }
    void copyPropertiesFrom(const ComboPanel &otro) { vymComboFlat::copyPropertiesFrom(otro); }
};

class FechaPanel : public ControlDePanel<datectl::vymDate>, public FechaFiltro {
public:
    using ControlDePanel::ControlDePanel;
    bool hasValue() const override { return HasValue(); }
    QDate valor() const override;
    void setValor(QDate fecha) override;
    void copyPropertiesFrom(const FechaPanel &otro);
};

class ImportePanel : public ControlDePanel<calcctl::calcctl>, public ImporteFiltro {
public:
    using ControlDePanel::ControlDePanel;
    bool hasValue() const override { return HasValue(); }
    double importe() const override { return Text(); }
    void setImporte(double importe) override;
    void copyPropertiesFrom(const ImportePanel &otro);
};

class CheckPanel : public ControlDePanel<ui::CheckBox>, public CheckFiltro {
public:
    using ControlDePanel::ControlDePanel;
    int valor() const override;
    void setValor(int valor) override; // 0, 1 or 2; error 380 for any other
    QString caption() const override { return text(); }
    void copyPropertiesFrom(const CheckPanel &otro) { copiarDe(otro); }
};

class EtiquetaPanel : public ControlDePanel<QLabel>, public EtiquetaFiltro {
public:
    using ControlDePanel::ControlDePanel;
    QString caption() const override { return text(); }
    void copyPropertiesFrom(const EtiquetaPanel &otro);
};

// Placement of any panel control, in twips.
float leftDe(const QWidget &w);
float topDe(const QWidget &w);
float widthDe(const QWidget &w);
float heightDe(const QWidget &w);
void setLeft(QWidget &w, float twips);
void setTop(QWidget &w, float twips);
// A negative size is refused with error 380, as the controls refuse it.
void setWidth(QWidget &w, float twips);
void setHeight(QWidget &w, float twips);

} // namespace querydoc
