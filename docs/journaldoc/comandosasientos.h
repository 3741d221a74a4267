#pragma once

#include "derechosasientos.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace journaldoc {

// Every command of the document's menus runs through this one table: an item's name (as
// "MnuEdiNew") to its handler. A handler of an item array gets the item's index, -1 otherwise.
// Items whose handler is not registered stay disabled.
class ComandosAsientos {
public:
    using Manejador = std::function<void(int indice)>;

    // Registers or replaces the handler of `item`.
    void Registrar(const QString &item, Manejador manejador);
    void Registrar(const QString &item, std::function<void()> manejador);
    bool TieneManejador(const QString &item) const;
    // Runs the handler of `item`; false when it has none.
    bool Ejecutar(const QString &item, int indice = -1) const;

private:
    QHash<QString, Manejador> m_tabla;
};

// The four pop-up menus of the document, with their items named as the table knows them and
// captioned from the document's texts. Choosing an item runs it through the table.
class MenusAsientos : public QObject {
    Q_OBJECT
public:
    // The month items and the fixed view items.
    static constexpr int kMeses = 12;
    static constexpr int kVistasFijas = 5;

    // The menus belong to `host` (so its flat-menu control draws them); `texto` gives the
    // document's text n; `comandos` outlives the menus.
    MenusAsientos(QWidget *host, std::function<QString(int)> texto,
                  const ComandosAsientos &comandos);

    QMenu *Edicion() const { return m_edicion; }
    QMenu *Frecuentes() const { return m_frecuentes; }
    QMenu *Grabar() const { return m_grabar; }
    QMenu *Vista() const { return m_vista; }

    // The item `nombre` (index `indice` of an item array); null when there is none.
    QAction *Item(const QString &nombre, int indice = -1) const;
    // Every item and submenu of the four menus, separators included.
    const std::vector<QAction *> &Items() const { return m_items; }

    // Applies the state the rights and the row decided to the edit menu; items without a
    // registered handler stay disabled.
    void AplicarEdicion(const MenuEdicion &menu);
    // Items without a handler are disabled (the others keep their state).
    void DeshabilitarSinManejador();
    // The recent frequent movements: one item each, its data the movement id; "..." when none.
    void CargarRecientes(const std::vector<std::pair<int32_t, QString>> &recientes);
    // The month items' captions.
    void CargarMeses(const std::vector<QString> &captions);
    // Ticks the fixed view `vista` (none for other codes) and the month view 10 + i.
    void MarcarVista(int vista);
    // The checks of the save and account-order items.
    void MarcarPreferencias(bool borradorNuevo, uint8_t ordenCuentas);

private:
    QAction *agregar(QMenu *menu, const QString &nombre, const QString &caption, int indice = -1);
    QAction *separador(QMenu *menu, const QString &nombre);
    QMenu *submenu(QMenu *menu, const QString &nombre, const QString &caption);
    void aplicar(const char *nombre, const ItemMenu &item);

    std::function<QString(int)> m_texto;
    const ComandosAsientos &m_comandos;
    QMenu *m_edicion;
    QMenu *m_frecuentes;
    QMenu *m_grabar;
    QMenu *m_vista;
    QMenu *m_meses = nullptr;
    std::vector<QAction *> m_items;
};

} // namespace journaldoc
