#pragma once

#include "controlesplanos.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
class vymComboFlat;
}

namespace doctypecfg {

// Ties the widgets of a form to the plain controls its rules work on: a user's action goes to
// the plain control (running its rule) and `refrescar` shows every plain control again. A
// label given with a control follows its enabled and visible state.
class VinculosPlanos : public QObject {
public:
    // `preparar` is run on each widget made (the form captures its Enter there); `alCambiar`
    // after each user action has reached its plain control.
    VinculosPlanos(QObject *parent, std::function<void(QWidget *)> preparar,
                   std::function<void()> alCambiar);

    ui::vymComboFlat *lista(ListaPlana &lista, QLabel *etiqueta = nullptr);
    QCheckBox *casilla(CasillaPlana &casilla);
    QLineEdit *caja(CajaPlana &caja, QLabel *etiqueta = nullptr);
    // Another widget named `nombre`, refreshed by `refresco`.
    void agregar(const QString &nombre, QWidget *widget, std::function<void()> refresco = {});

    void refrescar();
    bool refrescando() const { return m_refrescando; }
    // The widget of a control by its name; null when there is none.
    QWidget *control(const QString &nombre) const;

private:
    std::function<void(QWidget *)> m_preparar;
    std::function<void()> m_alCambiar;
    std::vector<std::function<void()>> m_refrescos;
    std::map<QString, QWidget *> m_controles;
    bool m_refrescando = false;
};

} // namespace doctypecfg
