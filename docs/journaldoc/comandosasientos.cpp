/*
 * Holds the command table and builds the document's four pop-up menus around it. ComandosAsientos
 * maps item names to handlers; MenusAsientos creates QActions whose object name and "indice"
 * property identify them, and each triggered signal calls Ejecutar with that name and index, so
 * the menus and the table meet only through names. Every action, separator and submenu action is
 * kept in m_items in creation order, and Item looks them up by name and index. AplicarEdicion and
 * DeshabilitarSinManejador then set visibility and enabled state, while CargarRecientes rebuilds
 * the recent items on each call.
 */
#include "comandosasientos.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace journaldoc {

namespace {

// Dynamic property holding an item's array index; separators, submenus and single items carry -1.
constexpr const char *kIndice = "indice";

} // namespace

void ComandosAsientos::Registrar(const QString &item, Manejador manejador)
{
    // QHash::insert replaces any handler already stored under the same name.
    m_tabla.insert(item, std::move(manejador));
}

void ComandosAsientos::Registrar(const QString &item, std::function<void()> manejador)
{
    // Wraps a handler that takes no index; the index passed to Ejecutar is dropped.
    m_tabla.insert(item, [m = std::move(manejador)](int) { m(); });
}

bool ComandosAsientos::TieneManejador(const QString &item) const
{
    return m_tabla.contains(item);
}

bool ComandosAsientos::Ejecutar(const QString &item, int indice) const
{
    const auto it = m_tabla.constFind(item);
    if (it == m_tabla.constEnd())
        return false;
    // A copy: the handler may register another one for its own item.
    const Manejador manejador = it.value();
    manejador(indice);
    return true;
}

MenusAsientos::MenusAsientos(QWidget *host, std::function<QString(int)> texto,
                             const ComandosAsientos &comandos)
    : QObject(host), m_texto(std::move(texto)), m_comandos(comandos), m_edicion(new QMenu(host)),
      m_frecuentes(new QMenu(host)), m_grabar(new QMenu(host)), m_vista(new QMenu(host))
{
    m_edicion->setObjectName(QStringLiteral("MnuEdicion"));
    m_frecuentes->setObjectName(QStringLiteral("MnuAsientoFrecuente"));
    m_grabar->setObjectName(QStringLiteral("MnuSave"));
    m_vista->setObjectName(QStringLiteral("MnuView"));
    const auto t = [this](int n) { return m_texto(n); };

    QMenu *e = m_edicion;
    agregar(e, QStringLiteral("MnuEdiShowEstado"), QString());
    separador(e, QStringLiteral("MnuEdiLineEstado"));
    agregar(e, QStringLiteral("MnuEdiNew"), t(20))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    agregar(e, QStringLiteral("MnuEdiDel"), t(21))->setShortcut(QKeySequence(Qt::Key_Delete));
    agregar(e, QStringLiteral("MnuEdiDelRow"), t(22));
    agregar(e, QStringLiteral("MnuEdiAddCta"), t(100));
    separador(e, QStringLiteral("MnuEdiLine"));
    agregar(e, QStringLiteral("MnuEdiSaveNormal"), t(23));
    agregar(e, QStringLiteral("MnuEdiCopy"), t(24));
    agregar(e, QStringLiteral("MnuEdiHide"), t(25));
    // This submenu's caption is fixed text, not one of the document's texts.
    QMenu *tasas
        = submenu(e, QStringLiteral("MnuEdiTC"), QStringLiteral("Unificar Tasa de Cambio"));
    agregar(tasas, QStringLiteral("MnuUnificarTCCta"), t(101));
    agregar(tasas, QStringLiteral("MnuUnificarTCMC"), t(102));
    agregar(e, QStringLiteral("MnuEdiASI"), t(33));
    agregar(e, QStringLiteral("MnuEdiAPA"), t(31));
    agregar(e, QStringLiteral("MnuEdiHacerFrecuente"), t(26));
    agregar(e, QStringLiteral("MnuEdiAgendarAsiento"), t(27));
    separador(e, QStringLiteral("MnuEdiLineLibro"));
    agregar(e, QStringLiteral("MnuEdiLibro"), t(35));
    separador(e, QStringLiteral("MnuEdiView"));
    QMenu *orden = submenu(e, QStringLiteral("MnuEdiVer"), t(47));
    agregar(orden, QStringLiteral("MnuEdiVCod"), t(48))->setCheckable(true);
    agregar(orden, QStringLiteral("MnuEdiVIngreso"), t(49))->setCheckable(true);
    separador(e, QStringLiteral("MnuEdiLinePrint"));
    agregar(e, QStringLiteral("MnuPriCnfgPage"), t(28));
    agregar(e, QStringLiteral("MnuPriPrint"), t(29))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    agregar(e, QStringLiteral("MnuPriPrevia"), t(30));
    QMenu *exportar = submenu(e, QStringLiteral("MnuExportar"), t(113));
    agregar(exportar, QStringLiteral("MnuExpExcell"), t(114));
    agregar(exportar, QStringLiteral("MnuExpCSV"), t(116));
    agregar(exportar, QStringLiteral("MnuExpHtml"), t(115));

    agregar(m_frecuentes, QStringLiteral("MnuAFrRegistrar"), t(38));
    agregar(m_frecuentes, QStringLiteral("MnuAFrNew"), t(39));
    separador(m_frecuentes, QStringLiteral("MnuAFrLine"));
    // Starts with the disabled "..." placeholder, so the frequent menu is never left ending in its
    // separator.
    CargarRecientes({});

    agregar(m_grabar, QStringLiteral("MnuSaveEnBorrador"),
            QStringLiteral("Los que están en Borrador"));
    separador(m_grabar, QStringLiteral("MnuSaveLine"));
    agregar(m_grabar, QStringLiteral("MnuSaveNewBorrador"),
            QStringLiteral("Pasar asientos nuevos como borrador"))
        ->setCheckable(true);

    // The five fixed view items share one name and differ only by index 0 to 4, captioned from
    // texts 52 to 56.
    for (int i = 0; i < kVistasFijas; ++i)
        agregar(m_vista, QStringLiteral("MnuVieitem"), t(52 + i), i)->setCheckable(true);
    m_meses = submenu(m_vista, QStringLiteral("MnuViewMes"), t(57));
    // The month items start without captions; CargarMeses fills them and makes them visible.
    for (int i = 0; i < kMeses; ++i)
        agregar(m_meses, QStringLiteral("MnuViewMItem"), QString(), i)->setCheckable(true);
}

QAction *MenusAsientos::agregar(QMenu *menu, const QString &nombre, const QString &caption,
                                int indice)
{
    QAction *accion = menu->addAction(caption);
    accion->setObjectName(nombre);
    accion->setProperty(kIndice, indice);
    // Shortcuts are shown only: the document's keys run them.
    accion->setShortcutContext(Qt::WidgetShortcut);
    // Name and index are captured by value, so the handler looked up is the one registered when
    // the item is chosen, not when it was created.
    connect(accion, &QAction::triggered, this,
            [this, nombre, indice] { m_comandos.Ejecutar(nombre, indice); });
    m_items.push_back(accion);
    return accion;
}

QAction *MenusAsientos::separador(QMenu *menu, const QString &nombre)
{
    QAction *accion = menu->addSeparator();
    accion->setObjectName(nombre);
    accion->setProperty(kIndice, -1);
    m_items.push_back(accion);
    return accion;
}

QMenu *MenusAsientos::submenu(QMenu *menu, const QString &nombre, const QString &caption)
{
    QMenu *sub = menu->addMenu(caption);
    sub->setObjectName(nombre);
    sub->menuAction()->setObjectName(nombre);
    sub->menuAction()->setProperty(kIndice, -1);
    m_items.push_back(sub->menuAction());
    return sub;
}

// A linear scan returning the first match; the default index -1 matches only single items, so
// Item("MnuVieitem") finds nothing because those items carry 0 to 4.
QAction *MenusAsientos::Item(const QString &nombre, int indice) const
{
    for (QAction *accion : m_items)
        if (accion->objectName() == nombre && accion->property(kIndice).toInt() == indice)
            return accion;
    return nullptr;
}

void MenusAsientos::aplicar(const char *nombre, const ItemMenu &item)
{
    // Only single items are looked up here; an unknown name is skipped silently.
    QAction *accion = Item(QString::fromLatin1(nombre));
    if (!accion)
        return;
    accion->setVisible(item.visible);
    accion->setEnabled(item.enabled);
    // An empty caption keeps the text the item already has.
    if (!item.caption.isEmpty())
        accion->setText(item.caption);
}

void MenusAsientos::AplicarEdicion(const MenuEdicion &m)
{
    aplicar("MnuEdiShowEstado", m.showEstado);
    aplicar("MnuEdiLineEstado", m.lineaEstado);
    aplicar("MnuEdiNew", m.nuevo);
    aplicar("MnuEdiDel", m.eliminar);
    aplicar("MnuEdiDelRow", m.eliminarFila);
    aplicar("MnuEdiAddCta", m.agregarCuenta);
    aplicar("MnuEdiLine", m.linea);
    aplicar("MnuEdiSaveNormal", m.grabar);
    aplicar("MnuEdiCopy", m.copiar);
    aplicar("MnuEdiHide", m.ocultar);
    aplicar("MnuUnificarTCCta", m.unificarCuenta);
    aplicar("MnuUnificarTCMC", m.unificarContabilidad);
    aplicar("MnuEdiASI", m.convertir);
    aplicar("MnuEdiAPA", m.apertura);
    aplicar("MnuEdiHacerFrecuente", m.hacerFrecuente);
    aplicar("MnuEdiAgendarAsiento", m.agendar);
    aplicar("MnuEdiLineLibro", m.lineaLibro);
    aplicar("MnuEdiLibro", m.libros);
    aplicar("MnuEdiLinePrint", m.lineaImpresion);
    aplicar("MnuPriCnfgPage", m.configurarPagina);
    aplicar("MnuPriPrint", m.imprimir);
    aplicar("MnuPriPrevia", m.vistaPrevia);
    // Run last so that an item the rights enabled is still disabled when no handler is registered
    // for it.
    DeshabilitarSinManejador();
}

void MenusAsientos::DeshabilitarSinManejador()
{
    bool algunaExportacion = false;
    for (QAction *accion : m_items) {
        // Separators and submenu actions have no handler of their own and are left as they are.
        if (accion->isSeparator() || accion->menu())
            continue;
        if (!m_comandos.TieneManejador(accion->objectName()))
            accion->setEnabled(false);
        else if (accion->objectName().startsWith(u"MnuExp"))
            algunaExportacion = true;
    }
    // The export submenu is enabled when at least one export item has a handler, whether or not
    // that item is enabled.
    if (QAction *exportar = Item(QStringLiteral("MnuExportar")))
        exportar->setEnabled(algunaExportacion);
}

void MenusAsientos::CargarRecientes(const std::vector<std::pair<int32_t, QString>> &recientes)
{
    // Removes every recent item added before, the placeholder included; deleteLater leaves their
    // destruction to the event loop.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if ((*it)->objectName() == u"MnuAFrRecientes") {
            m_frecuentes->removeAction(*it);
            (*it)->deleteLater();
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    // The placeholder carries index 0 and data 0 and stays disabled.
    if (recientes.empty()) {
        QAction *vacio
            = agregar(m_frecuentes, QStringLiteral("MnuAFrRecientes"), QStringLiteral("..."), 0);
        vacio->setData(0);
        vacio->setEnabled(false);
        return;
    }
    int indice = 0;
    // Items get indices in list order and the movement id as data: {(7, "A"), (9, "B")} gives
    // indices 0 and 1 with data 7 and 9.
    for (const auto &[id, nombre] : recientes)
        agregar(m_frecuentes, QStringLiteral("MnuAFrRecientes"), nombre, indice++)->setData(id);
}

void MenusAsientos::CargarMeses(const std::vector<QString> &captions)
{
    // At most twelve captions are used; with fewer, the remaining month items keep their text and
    // visibility.
    for (int i = 0; i < kMeses && i < static_cast<int>(captions.size()); ++i) {
        QAction *item = Item(QStringLiteral("MnuViewMItem"), i);
        // Item cannot return null here because the constructor created all twelve month items.
        item->setText(captions[static_cast<std::size_t>(i)]);
        item->setVisible(true);
    }
}

void MenusAsientos::MarcarVista(int vista)
{
    for (int i = 0; i < kVistasFijas; ++i)
        Item(QStringLiteral("MnuVieitem"), i)->setChecked(vista == i);
    // Month items answer to codes 10 to 21: code 13 ticks month item 3 and leaves every fixed item
    // unticked.
    for (int i = 0; i < kMeses; ++i)
        Item(QStringLiteral("MnuViewMItem"), i)->setChecked(vista == 10 + i);
}

void MenusAsientos::MarcarPreferencias(bool borradorNuevo, uint8_t ordenCuentas)
{
    Item(QStringLiteral("MnuSaveNewBorrador"))->setChecked(borradorNuevo);
    // Only codes 0 and 1 tick an order item; any other value leaves both unticked.
    Item(QStringLiteral("MnuEdiVCod"))->setChecked(ordenCuentas == 0);
    Item(QStringLiteral("MnuEdiVIngreso"))->setChecked(ordenCuentas == 1);
}

} // namespace journaldoc
