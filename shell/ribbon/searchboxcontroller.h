#pragma once

#include "ribbonbuilder.h"
#include "searchbox.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace common {
class DialogService;
}

namespace ribbon {

// Drives the ribbon's search box: searches one second after the last edit, fills the drop-down
// with the matching actions and the recent ones, and runs the chosen action as the ribbon
// command with its id and parameter text.
class ControladorBuscador : public QObject {
    Q_OBJECT
public:
    // Drop-down states: the box just received the focus, the list is open or closed, the box
    // lost the focus (or a recent action was just run).
    enum Estado { Enfocado = 3, Abierto = 1, Cerrado = 0, SinFoco = -1 };

    using Preparar = std::function<QString(const QString &tipeado)>; // the utility's TextoBusqueda
    using Ejecutar = std::function<void(int32_t id, const QString &parametro)>;

    // Listens to the command bars' notifications for the box built in `construido`; both outlive
    // the controller.
    ControladorBuscador(ui::CommandBars &bars, const RibbonConstruido &construido,
                        std::vector<AccionBuscador> diccionario, Preparar preparar,
                        TextoRecurso texto, Ejecutar ejecutar, common::DialogService &dialogs,
                        QObject *parent = nullptr);

    // Runs the selected result (`desdeLista`) or the selected recent action.
    void EjecutarAccionBuscador(bool desdeLista);
    // The search the timer starts; public so that the window may run it at once.
    void Buscar();

    int estado() const { return m_estado; }
    bool busquedaPendiente() const { return m_timer.isActive(); }
    const UltimasAcciones &ultimas() const { return m_ultimas; }

private:
    void notificacion(ui::CommandBarControl *control, int codigo);
    void CargarComboBuscador(const QString &texto, bool mostrar);

    const RibbonConstruido &m_ribbon;
    std::vector<AccionBuscador> m_diccionario;
    Preparar m_preparar;
    TextoRecurso m_texto;
    Ejecutar m_ejecutar;
    common::DialogService &m_dialogs;
    UltimasAcciones m_ultimas;
    QTimer m_timer;
    QString m_ultimoTexto; // the last text searched
    int m_estado = Cerrado;
};

} // namespace ribbon
