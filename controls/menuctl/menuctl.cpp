/*
 * Hooks a host form's menu bar and popup menus so that one proxy style hands the measuring and
 * painting of every item to the control. AttachHost adopts the host's existing QMenu children and
 * watches the host for new ones. Each adopted menu gets the style, margins for its frame and
 * shadow, and an aboutToShow handler. That handler has PreparePopup record each visible action's
 * caption, shortcut, position and the popup's widest widths in m_popups. The style's size and
 * paint calls look items up in those records and draw them through PintorMenu onto the shared
 * surface m_superficie, which is then copied onto the menu. When the last visible adopted menu
 * hides, the records and the hook are dropped.
 */
#include "menuctl.h"

#include "lienzoqt.h"
#include "sombra.h"

#include "ui/propertybag.h"
#include "vb/conversion.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace menuctl {

namespace {

// The platform's menu-bar height, pixels.
constexpr int kAltoBarraSistema = 20;
// What the platform added around an owner-drawn menu-bar item beyond the width the control
// measured: the painter insets the caption by seven pixels on the left and one on the right.
constexpr int kMargenItemBarra = 8;
// Popups keep two pixels below and right of their items for the frame lines the painter draws
// there, and then the shadow band.
constexpr int kMargenMarco = 2;
// Fills a popup's panel behind its items (PE_PanelMenu); each item's own background comes from
// MenuBackColor in the painter.
constexpr Color kFondoPopup = 0xF7F8F9; // RGB(249, 248, 247)

// Routes the measuring and painting of the served menus' items to the control; the rest of the
// look is the application's style.
class EstiloMenu : public QProxyStyle {
public:
    // The control is not owned here; the control is the style's parent, so the style is deleted
    // with it.
    explicit EstiloMenu(menuctl *control) : m_control(control) {}

    // Menu items reach the control only when the widget really is a QMenu or QMenuBar; any other
    // case falls through to the base style.
    void drawControl(ControlElement elemento, const QStyleOption *opcion, QPainter *p,
                     const QWidget *w) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opcion);
        if (item && elemento == CE_MenuItem) {
            if (const auto *menu = qobject_cast<const QMenu *>(w)) {
                m_control->PintarItemPopup(menu, *item, *p);
                return;
            }
        }
        if (item && elemento == CE_MenuBarItem) {
            if (const auto *barra = qobject_cast<const QMenuBar *>(w)) {
                m_control->PintarItemBarra(barra, *item, *p);
                return;
            }
        }
        // The shadow band is painted at the popup's full size, whatever part of the popup this
        // request covers.
        if (elemento == CE_MenuEmptyArea && w) {
            m_control->PintarBandaSombra(w, *p);
            return;
        }
        if (elemento == CE_MenuBarEmptyArea) {
            // Qt's right() and bottom() are inclusive, while Rect edges are exclusive; hence the
            // +1.
            ctldraw::PintarRectangulo(*p, ui::sys::ButtonFace,
                                      Rect{opcion->rect.left(), opcion->rect.top(),
                                           opcion->rect.right() + 1, opcion->rect.bottom() + 1});
            return;
        }
        QProxyStyle::drawControl(elemento, opcion, p, w);
    }

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *p,
                       const QWidget *w) const override
    {
        const QRect &r = opcion->rect;
        // Converts to exclusive edges: a QRect at x 0 with width 100 has right() 99, so Right
        // becomes 100.
        const Rect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        switch (elemento) {
        case PE_PanelMenu:
            ctldraw::PintarRectangulo(*p, kFondoPopup, rect);
            return;
        case PE_FrameMenu:
            return; // the painter draws the frame lines with the items
        case PE_PanelMenuBar:
            ctldraw::PintarRectangulo(*p, ui::sys::ButtonFace, rect);
            return;
        default:
            QProxyStyle::drawPrimitive(elemento, opcion, p, w);
        }
    }

    int pixelMetric(PixelMetric metrica, const QStyleOption *opcion,
                    const QWidget *w) const override
    {
        // With these at zero, item rectangles start at the widget edges; the only extra room a
        // popup keeps is the contents margins that Adoptar sets.
        switch (metrica) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metrica, opcion, w);
        }
    }

    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcion, const QSize &tamano,
                           const QWidget *w) const override
    {
        // The base size is computed first, so an item the control has no record of keeps it
        // unchanged.
        const QSize base = QProxyStyle::sizeFromContents(tipo, opcion, tamano, w);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opcion);
        if (item && tipo == CT_MenuItem) {
            if (const auto *menu = qobject_cast<const QMenu *>(w))
                return m_control->MedirItemPopup(menu, *item, base);
        }
        // Bar items are not checked against the widget here; MedirItemBarra matches them by text.
        if (item && tipo == CT_MenuBarItem)
            return m_control->MedirItemBarra(*item, base);
        return base;
    }

private:
    menuctl *m_control;
};

// The text an item shows, as the menu composes it: its caption and, unless the caption holds
// a TAB already, a TAB and its shortcut.
QString TextoItem(const QAction *accion)
{
    QString texto = accion->text();
    // This must give the same text as opcion.text, or BuscarPopup never finds the record; "&Open"
    // with Ctrl+O becomes "&Open\tCtrl+O".
    if (!texto.contains(QLatin1Char('\t')) && !accion->shortcut().isEmpty())
        texto += QLatin1Char('\t') + accion->shortcut().toString(QKeySequence::NativeText);
    return texto;
}

QFont FuenteAmbiente(const QWidget *host)
{
    // Serves as the ambient font and as the default of the Font property.
    return host ? host->font() : QApplication::font();
}

} // namespace

menuctl::menuctl(QWidget *host) : QObject(host), m_host(host), m_font(FuenteAmbiente(host))
{
    // The style is a child of the control; DetachHost resets the menus' style before the control
    // and its style go away.
    m_estilo = new EstiloMenu(this);
    m_estilo->setParent(this);
    SizeGlyphFont();
    const QScreen *pantalla = QApplication::primaryScreen();
    // The surface starts as wide as the primary screen, or 1024 without one; each painted item
    // resizes it.
    m_superficie.setWidth(pantalla ? pantalla->size().width() : 1024);
    m_superficie.setHeight(24);
    // Counts as high colour when the depth is above 8 bits or there is no screen to ask. In that
    // case pressed bar items get the DrawPressedFrame look.
    m_aspecto.altoColor = !pantalla || pantalla->depth() > 8;
}

menuctl::~menuctl()
{
    // The hook is taken down before the menus are unstyled and the host is released.
    if (m_gancho)
        m_gancho->RemoveHook();
    m_gancho.reset();
    DetachHost();
}

void menuctl::Init()
{
    // The glyph font's family is set only here; its size follows the menu font through
    // SizeGlyphFont.
    m_fuenteGlifos = QFont(QStringLiteral("Marlett"));
    SizeGlyphFont();
    // Records are cleared and the bar is loaded only when a host could be attached.
    if (AttachHost()) {
        m_popups.clear();
        LoadMenuBar();
    }
}

void menuctl::ReInit()
{
    // The old bar is unstyled and everything is detached. The parent is then taken as the host
    // again, its menus are adopted afresh and its current bar is loaded.
    RestoreMenuBar();
    if (m_gancho) {
        m_gancho->RemoveHook();
        m_gancho.reset();
    }
    DetachHost();
    // A parent that is not a widget gives null, and AttachHost then fails.
    m_host = qobject_cast<QWidget *>(parent());
    if (AttachHost()) {
        m_popups.clear();
        LoadMenuBar();
    }
}

void menuctl::SetIconIndexItem(const QString &sCaption, int lImgIndex)
{
    m_iconos.SetIconIndexItem(sCaption, lImgIndex);
}

void menuctl::setFont(const QFont &font)
{
    m_font = font;
    SizeGlyphFont();
}

void menuctl::SizeGlyphFont()
{
    // The glyph font is 1.2 times the menu font's point size. A font sized in pixels has no point
    // size, so 8 points are used, giving 9.6.
    const qreal puntos = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 8.0;
    m_fuenteGlifos.setPointSizeF(puntos * 1.2);
}

void menuctl::setImageList(const QList<QIcon> &imagenes, int imageHeight)
{
    // Old images are dropped before the check. On refusal altoImagen keeps its earlier value.
    m_imagenes.clear();
    if (imagenes.isEmpty() || imagenes.first().isNull()) {
        QMessageBox::critical(
            m_host, QStringLiteral("VYM PopUp Menu"),
            QStringLiteral("Error al obtener el handle a la imagelist ó la misma está vacia."));
        return;
    }
    m_imagenes = imagenes;
    // The image height sets the icon cell in PreparePopup and the icon column width in
    // MedirItemPopup.
    m_aspecto.altoImagen = imageHeight;
}

void menuctl::ReadProperties(const ui::PropertyBag &bag)
{
    // A saved Font string overrides the host's font; a missing value, or one that is not a string,
    // keeps the host's font.
    QFont font = FuenteAmbiente(m_host);
    const vb::Variant guardada = bag.ReadProperty(QStringLiteral("Font"));
    if (guardada.isString())
        font.fromString(guardada.asString());
    setFont(font);
    // A default-constructed AspectoMenu supplies the default passed with each colour property, the
    // same ones WriteProperties passes.
    const AspectoMenu def;
    m_aspecto.MenuBackColor
        = vb::CLng(bag.ReadProperty(QStringLiteral("MenuBackColor"), def.MenuBackColor));
    m_aspecto.MenuForeColorActive = vb::CLng(
        bag.ReadProperty(QStringLiteral("MenuForeColorActive"), def.MenuForeColorActive));
    m_aspecto.MenuForeColorInactive = vb::CLng(
        bag.ReadProperty(QStringLiteral("MenuForeColorInactive"), def.MenuForeColorInactive));
    m_aspecto.MenuBorderColor
        = vb::CLng(bag.ReadProperty(QStringLiteral("MenuBorderColor"), def.MenuBorderColor));
    m_aspecto.BlendeIconMenu = vb::CBool(bag.ReadProperty(QStringLiteral("BlendIconMenu"), true));
    // The image height returns to 16 on each read; otherwise only setImageList changes it.
    m_aspecto.altoImagen = 16;
}

void menuctl::WriteProperties(ui::PropertyBag &bag) const
{
    const AspectoMenu def;
    // The Font default is the host's font text, the same value ReadProperties falls back to.
    bag.WriteProperty(QStringLiteral("Font"), m_font.toString(), FuenteAmbiente(m_host).toString());
    bag.WriteProperty(QStringLiteral("MenuBackColor"), m_aspecto.MenuBackColor, def.MenuBackColor);
    bag.WriteProperty(QStringLiteral("MenuForeColorActive"), m_aspecto.MenuForeColorActive,
                      def.MenuForeColorActive);
    bag.WriteProperty(QStringLiteral("MenuForeColorInactive"), m_aspecto.MenuForeColorInactive,
                      def.MenuForeColorInactive);
    bag.WriteProperty(QStringLiteral("MenuBorderColor"), m_aspecto.MenuBorderColor,
                      def.MenuBorderColor);
    bag.WriteProperty(QStringLiteral("BlendIconMenu"), m_aspecto.BlendeIconMenu, true);
}

bool menuctl::AttachHost()
{
    // A second call while attached does nothing and reports success.
    if (m_attached)
        return true;
    if (!m_host)
        return false;
    // The filter on the host lets later children be adopted. findChildren is recursive, so nested
    // menus are adopted now too.
    m_host->installEventFilter(this);
    for (QMenu *menu : m_host->findChildren<QMenu *>())
        Adoptar(menu);
    m_attached = true;
    return true;
}

void menuctl::DetachHost()
{
    if (m_host && m_attached) {
        m_host->removeEventFilter(this);
        // QPointer skips menus that were already destroyed.
        for (const QPointer<QMenu> &menu : std::as_const(m_menus))
            if (menu)
                Soltar(menu);
    }
    m_menus.clear();
    // With m_host cleared, Init can no longer attach; only ReinInit, which reads the parent again,
    // can.
    m_host = nullptr;
    m_attached = false;
}

void menuctl::Adoptar(QMenu *menu)
{
    // Duplicates are ignored, so a menu reported by both ChildAdded and ChildPolished is adopted
    // once.
    if (!menu || m_menus.contains(menu))
        return;
    m_menus.append(menu);
    menu->setStyle(m_estilo);
    // The popup keeps room for its frame lines and shadow band and has no shadow of the
    // platform's; like the platform's class change this outlives the control.
    menu->setWindowFlag(Qt::NoDropShadowWindowHint, true);
    menu->setContentsMargins(0, 0, kAnchoSombra + kMargenMarco, kAnchoSombra + kMargenMarco);
    // The menu's own filter lets its Hide end the menu loop. aboutToShow builds the item records
    // before the menu lays out and measures its items.
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { IniciarPopup(menu); });
}

void menuctl::Soltar(QMenu *menu)
{
    menu->removeEventFilter(this);
    disconnect(menu, nullptr, this, nullptr);
    menu->setContentsMargins(0, 0, 0, 0);
    // A null style returns the menu to the application's style. The drop-shadow flag set in
    // Adoptar is not reset.
    menu->setStyle(nullptr);
}

bool menuctl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // The child is still being built: it is adopted once its construction has finished, or
        // when it is polished before it is shown, whichever comes first.
        QPointer<QObject> hijo = static_cast<QChildEvent *>(event)->child();
        if (hijo && hijo->isWidgetType()) {
            QMetaObject::invokeMethod(
                this,
                [this, hijo] {
                    // The QPointer covers a child deleted before the queued call runs; m_attached
                    // covers a detach in between.
                    if (auto *menu = qobject_cast<QMenu *>(hijo.data()); menu && m_attached)
                        Adoptar(menu);
                },
                Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::ChildPolished:
        if (auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child());
            menu && m_attached)
            Adoptar(menu);
        break;
    case QEvent::Hide:
        // The loop ends only when no other adopted menu is still visible. Closing a submenu while
        // its parent stays open therefore ends nothing.
        if (qobject_cast<QMenu *>(watched)
            && std::none_of(m_menus.cbegin(), m_menus.cend(), [watched](const QPointer<QMenu> &m) {
                   return m && m != watched && m->isVisible();
               }))
            EndMenuLoop();
        break;
    default:
        break;
    }
    // Events are always passed on, never consumed.
    return false;
}

void menuctl::LoadMenuBar()
{
    // Bar records keep each action's text as it was at load time. MedirItemBarra still compares
    // against the action's current text.
    m_barra.clear();
    m_menuBar
        = m_host ? m_host->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!m_menuBar)
        return;
    for (QAction *accion : m_menuBar->actions())
        m_barra.push_back({accion, accion->text()});
    m_menuBar->setStyle(m_estilo);
    // updateGeometry makes the bar measure its items again through the new style.
    m_menuBar->updateGeometry();
    m_menuBar->update();
}

void menuctl::RestoreMenuBar()
{
    if (m_menuBar) {
        m_menuBar->setStyle(nullptr);
        m_menuBar->update();
    }
    m_menuBar = nullptr;
    m_barra.clear();
}

void menuctl::IniciarPopup(QMenu *menu)
{
    // The hook is created on the first popup of a menu loop and kept until EndMenuLoop. ModoPlano
    // always returns "0", so the second argument is always true.
    if (!m_gancho) {
        m_gancho = std::make_unique<clsMenuHook>();
        m_gancho->Init(m_host, ModoPlano() == QLatin1String("0"));
    }
    PreparePopup(menu);
}

int menuctl::MedirTexto(const QString &texto) const
{
    // Measures the text as drawn, with the "&" marks hidden, and adds one pixel.
    return QFontMetrics(m_font)
               .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, texto)
               .width()
           + 1;
}

void menuctl::PreparePopup(QMenu *menu)
{
    // A popup already recorded in this loop is not measured again, so it keeps its first records
    // until EndMenuLoop clears them.
    if (std::any_of(m_popups.cbegin(), m_popups.cend(),
                    [menu](const PopupRecord &r) { return r.menu == menu; }))
        return;
    const int altoImagen = m_aspecto.altoImagen;
    const int altoTexto = QFontMetrics(m_font).height();
    int anchoCaption = 0;
    int anchoShortcut = 0;
    int posicion = 0;
    // Marks where this popup's records begin, so the widest widths are written back only to its
    // own records.
    const size_t primero = m_popups.size();
    for (QAction *accion : menu->actions()) {
        // Hidden actions get no record and no position, so positions count visible items only.
        if (!accion->isVisible())
            continue;
        PopupRecord r;
        r.menu = menu;
        r.accion = accion;
        r.posicion = posicion++;
        r.separador = accion->isSeparator();
        r.texto = TextoItem(accion);
        // Splits at the first TAB: "&Open\tCtrl+O" gives caption "&Open" and shortcut "Ctrl+O".
        const qsizetype tab = r.texto.indexOf(QLatin1Char('\t'));
        r.Caption = tab < 0 ? r.texto : r.texto.left(tab);
        r.Shortcut = tab < 0 ? QString() : r.texto.mid(tab + 1);
        anchoCaption = std::max(anchoCaption, MedirTexto(r.Caption));
        if (!r.Shortcut.isEmpty())
            anchoShortcut = std::max(anchoShortcut, MedirTexto(r.Shortcut));
        // The cell is shared by every popup and the bar. With text 13 high and images 16 high, 15
        // < 16, so the cell becomes 18. Text 30 with images 24 keeps 32. Text 30 with images 8
        // gives 18, because images under 16 count as 16.
        m_aspecto.celdaIcono = altoTexto + 2;
        if (m_aspecto.celdaIcono < altoImagen || altoImagen < 16)
            m_aspecto.celdaIcono = (altoImagen < 16 ? 16 : altoImagen) + 2;
        m_popups.push_back(r);
        // Submenus are adopted as they are met, which also covers those not found among the host's
        // children.
        if (accion->menu())
            Adoptar(accion->menu());
    }
    // MedirTexto returns at least 1, so this holds whenever the popup has a visible item.
    if (anchoCaption >= 1) {
        for (size_t i = primero; i < m_popups.size(); ++i) {
            m_popups[i].CaptionWidth = anchoCaption;
            m_popups[i].ShortcutWidth = anchoShortcut;
        }
    }
}

void menuctl::EndMenuLoop()
{
    // Once the records are dropped, the next aboutToShow rebuilds every popup and picks up changed
    // captions and shortcuts.
    m_popups.clear();
    if (m_gancho) {
        m_gancho->UnInit();
        m_gancho.reset();
    }
}

void menuctl::Vecinos(const QMenu *menu, int posicion, bool &antes, bool &despues) const
{
    // antes is set when another record of this popup comes earlier, despues when one comes later;
    // a lone item gets neither.
    antes = despues = false;
    for (const PopupRecord &r : m_popups) {
        if (r.menu != menu)
            continue;
        antes = antes || r.posicion < posicion;
        despues = despues || r.posicion > posicion;
    }
}

const menuctl::PopupRecord *menuctl::BuscarPopup(const QMenu *menu,
                                                 const QStyleOptionMenuItem &opcion) const
{
    // The measuring request does not say which action it is for: the item is found by its
    // text, preferring the popup's last item, whose height differs.
    const bool separador = opcion.menuItemType == QStyleOptionMenuItem::Separator;
    const PopupRecord *ultimo = nullptr;
    const PopupRecord *primero = nullptr;
    for (const PopupRecord &r : m_popups) {
        if (r.menu != menu)
            continue;
        const bool coincide = r.separador == separador && (separador || r.texto == opcion.text);
        if (coincide && !primero)
            primero = &r;
        // ultimo survives only when the popup's final record matches, because any later
        // non-matching record resets it; otherwise the first match is used. Items with the same
        // text thus share one record.
        ultimo = coincide ? &r : nullptr;
    }
    return ultimo ? ultimo : primero;
}

QSize menuctl::MedirItemPopup(const QMenu *menu, const QStyleOptionMenuItem &opcion, QSize base)
{
    const PopupRecord *r = BuscarPopup(menu, opcion);
    if (!r)
        return base;
    const int altoImagen = m_aspecto.altoImagen;
    // Adds the icon column (image height, at least 16), 16, the widest caption and, when there are
    // shortcuts, 8 + the widest shortcut + 4. Image 16, caption 60 and shortcut 40 give 144.
    int ancho = (altoImagen < 16 ? 16 : altoImagen) + 16 + r->CaptionWidth;
    if (r->ShortcutWidth > 0)
        ancho += 8 + r->ShortcutWidth + 4;
    // Separators are 3 high, other items the icon cell plus 4. The last item of several gets one
    // more pixel, the one PintarItemPopup uses up by drawing every item after the first a pixel
    // lower.
    int alto = r->separador ? 3 : m_aspecto.celdaIcono + 4;
    bool antes = false;
    bool despues = false;
    Vecinos(menu, r->posicion, antes, despues);
    if (antes && !despues)
        alto += 1;
    return {ancho, alto};
}

QSize menuctl::MedirItemBarra(const QStyleOptionMenuItem &opcion, QSize base)
{
    const auto it
        = std::find_if(m_barra.cbegin(), m_barra.cend(), [&opcion](const MenuBarRecord &r) {
              return r.accion && r.accion->text() == opcion.text;
          });
    if (it == m_barra.cend())
        return base;
    // For example, a cell of 18 gives 20 and a cell of 32 gives 32.
    const int alto = std::max(kAltoBarraSistema, m_aspecto.celdaIcono);
    const QString caption = it->Caption.trimmed();
    // A blank or "-" caption gets a fixed width of 12.
    if (caption.isEmpty() || caption == QLatin1String("-"))
        return {4 + kMargenItemBarra, alto};
    // Measured from the untrimmed caption, with 4 and the item margin added: a 40-pixel caption
    // gives 52.
    return {QFontMetrics(m_font)
                    .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, it->Caption)
                    .width()
                + 4 + kMargenItemBarra,
            alto};
}

void menuctl::PintarItemPopup(const QMenu *menu, const QStyleOptionMenuItem &opcion, QPainter &p)
{
    // The option does not name its action, so the action under the item's centre is used.
    QAction *accion = menu->actionAt(opcion.rect.center());
    const auto it
        = std::find_if(m_popups.cbegin(), m_popups.cend(), [menu, accion](const PopupRecord &r) {
              return r.menu == menu && r.accion == accion;
          });
    if (!accion || it == m_popups.cend())
        return; // not registered: taken and left unpainted
    ItemPopup item;
    item.W = opcion.rect.width();
    item.H = opcion.rect.height();
    item.Caption = it->Caption;
    item.Shortcut = it->Shortcut;
    item.separador = it->separador;
    item.deshabilitado = !accion->isEnabled();
    item.marcado = accion->isChecked();
    item.submenu = accion->menu() != nullptr;
    item.predeterminado = menu->defaultAction() == accion;
    item.seleccionado = opcion.state & QStyle::State_Selected;
    // A missing property reads as 0.
    item.comando = accion->property(kComandoVentana).toInt();
    Vecinos(menu, it->posicion, item.antes, item.despues);

    // The surface is two pixels larger than the item, so the frame lines the painter draws past
    // its right and bottom edges fit on it.
    m_superficie.setWidth(item.W + 2);
    m_superficie.setHeight(item.H + 2);
    QImage *superficie = m_superficie.hDC();
    // When the surface yields no image, the item is left unpainted.
    if (!superficie)
        return;
    {
        // The block ends the inner painter before its image is copied onto the menu.
        QPainter pintor(superficie);
        LienzoQt lienzo(pintor, m_font, m_fuenteGlifos, m_imagenes);
        PintorMenu(m_aspecto, m_iconos).DrawPopupItem(item, lienzo);
    }
    // The item's frame lines reach two pixels past its rectangle, into the margin the popup
    // keeps for them; a later item paints over what overlaps it.
    p.save();
    // Excludes the shadow band at the right and bottom, so frame pixels never cover it.
    p.setClipRect(menu->rect().adjusted(0, 0, -kAnchoSombra, -kAnchoSombra));
    // Every item after the first is drawn one pixel lower; MedirItemPopup gives the last item that
    // pixel back.
    p.drawImage(QPoint(opcion.rect.left(), opcion.rect.top() + (item.antes ? 1 : 0)), *superficie,
                QRect(0, 0, item.W + 2, item.H + 2));
    p.restore();
}

void menuctl::PintarItemBarra(const QMenuBar *barra, const QStyleOptionMenuItem &opcion,
                              QPainter &p)
{
    QAction *accion = barra->actionAt(opcion.rect.center());
    const auto it = std::find_if(m_barra.cbegin(), m_barra.cend(),
                                 [accion](const MenuBarRecord &r) { return r.accion == accion; });
    if (!accion || it == m_barra.cend())
        return;
    ItemBarra item;
    item.W = opcion.rect.width();
    item.H = opcion.rect.height();
    item.Caption = it->Caption;
    item.presionado = opcion.state & QStyle::State_Sunken;
    // Pressed takes precedence, so an item is never drawn both pressed and highlighted.
    item.resaltado = (opcion.state & QStyle::State_Selected) && !item.presionado;
    item.gris = !accion->isEnabled();

    m_superficie.setWidth(item.W + 2);
    m_superficie.setHeight(item.H + 2);
    QImage *superficie = m_superficie.hDC();
    if (!superficie)
        return;
    {
        QPainter pintor(superficie);
        LienzoQt lienzo(pintor, m_font, m_fuenteGlifos, m_imagenes);
        PintorMenu(m_aspecto, m_iconos).DrawMenuBarItem(item, lienzo);
    }
    // Copies the item's width and one row more than its height.
    p.drawImage(opcion.rect.topLeft(), *superficie, QRect(0, 0, item.W, item.H + 1));
}

void menuctl::PintarBandaSombra(const QWidget *popup, QPainter &p) const
{
    const QSize tamano = popup->size();
    // The hook stores what was behind the popup under this property. A stored image of any other
    // size counts as missing.
    QImage detras = popup->property(clsMenuHook::kFondoPopup).value<QImage>();
    if (detras.size() != tamano) {
        // Nothing could be grabbed: the band darkens the window colour instead.
        detras = QImage(tamano, QImage::Format_RGB32);
        detras.fill(popup->palette().color(QPalette::Window));
    }
    // The band is painted on a transparent image of the popup's size, so only shadow pixels cover
    // the popup.
    QImage banda(tamano, QImage::Format_ARGB32);
    banda.fill(Qt::transparent);
    PaintShadow(detras, banda);
    p.drawImage(QPoint(0, 0), banda);
}

} // namespace menuctl
