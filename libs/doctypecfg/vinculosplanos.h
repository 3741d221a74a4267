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
    // `preparar` is run on each widget made (the form captures its Enter there); `alEscribir`
    // after the user's typing has reached a box. A choice in a list or a click on a check box
    // runs the control's rule, which keeps any changed flag of its own.
    VinculosPlanos(QObject *parent, std::function<void(QWidget *)> preparar,
                   std::function<void()> alEscribir = {});

    ui::vymComboFlat *lista(ListaPlana &lista, QLabel *etiqueta = nullptr);
    QCheckBox *casilla(CasillaPlana &casilla);
    QLineEdit *caja(CajaPlana &caja, QLabel *etiqueta = nullptr);
    // A box that holds an account: typing over it drops the account's id kept in its tag.
    QLineEdit *cuenta(CajaPlana &caja, QLabel *etiqueta = nullptr);
    // The list chooses its first item when it gets the focus with none chosen.
    void primeroAlEntrar(ListaPlana &lista);
    // Another widget named `nombre`, refreshed by `refresco`.
    void agregar(const QString &nombre, QWidget *widget, std::function<void()> refresco = {});
    // A widget found by its name that is neither prepared nor refreshed here.
    void registrar(const QString &nombre, QWidget *widget);
    // Run with every refresh, for what shows the model outside the controls.
    void alRefrescar(std::function<void()> refresco);

    void refrescar();
    bool refrescando() const { return m_refrescando; }
    // The widget of a control by its name; null when there is none.
    QWidget *control(const QString &nombre) const;

private:
    std::function<void(QWidget *)> m_preparar;
    std::function<void()> m_alEscribir;
    std::vector<std::function<void()>> m_refrescos;
    std::map<QString, QWidget *> m_controles;
    bool m_refrescando = false;
};

} // namespace doctypecfg
