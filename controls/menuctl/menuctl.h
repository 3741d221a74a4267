#pragma once

#include "datectl/clsmemdc.h"
#include "menuctl/clsmenuhook.h"
#include "menuctl/mapaiconos.h"
#include "menuctl/pintormenu.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QPainter;
class QProxyStyle;
class QStyleOptionMenuItem;

namespace ui {
class PropertyBag;
}

namespace menuctl {

// The flat menu control a form carries: the form's menu bar and every popup menu it owns (later
// ones too) are measured and painted by the control, flat, in its colours, with icons from its
// image list registered by caption, check boxes, separator lines and right-aligned shortcuts.
// The host places it, optionally sets ImageList and SetIconIndexItem, then calls Init.
class menuctl : public QObject {
    Q_OBJECT
public:
    // The control lives as long as its host form.
    explicit menuctl(QWidget *host);
    ~menuctl() override;

    void Init();
    // For a menu bar the host replaced after Init.
    void ReInit();
    void SetIconIndexItem(const QString &sCaption, int lImgIndex);

    QFont Font() const { return m_font; }
    void setFont(const QFont &font);
    // The images the menus draw beside their items, all of one height. An empty list, or one
    // whose first image cannot be drawn, is refused with a message; the control keeps no icons.
    void setImageList(const QList<QIcon> &imagenes, int imageHeight = 16);

    Color MenuBackColor() const { return m_aspecto.MenuBackColor; }
    void setMenuBackColor(Color color) { m_aspecto.MenuBackColor = color; }
    Color MenuForeColorActive() const { return m_aspecto.MenuForeColorActive; }
    void setMenuForeColorActive(Color color) { m_aspecto.MenuForeColorActive = color; }
    Color MenuForeColorInactive() const { return m_aspecto.MenuForeColorInactive; }
    void setMenuForeColorInactive(Color color) { m_aspecto.MenuForeColorInactive = color; }
    Color MenuBorderColor() const { return m_aspecto.MenuBorderColor; }
    void setMenuBorderColor(Color color) { m_aspecto.MenuBorderColor = color; }
    bool BlendeIconMenu() const { return m_aspecto.BlendeIconMenu; }
    void setBlendeIconMenu(bool value) { m_aspecto.BlendeIconMenu = value; }

    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

    // An action of a window's system menu carries the window command it stands for in this
    // property (SC_MINIMIZE, ...), and is drawn with that command's line glyph.
    static constexpr const char *kComandoVentana = "ComandoVentana";

    // The flat-menu mode: "0", since the platform draws no flat menus of its own.
    QString ModoPlano() const { return QStringLiteral("0"); }
    int CeldaIcono() const { return m_aspecto.celdaIcono; }

    // What the control's style asks: measuring and painting one item.
    QSize MedirItemPopup(const QMenu *menu, const QStyleOptionMenuItem &opcion, QSize base);
    QSize MedirItemBarra(const QStyleOptionMenuItem &opcion, QSize base);
    void PintarItemPopup(const QMenu *menu, const QStyleOptionMenuItem &opcion, QPainter &p);
    void PintarItemBarra(const QMenuBar *barra, const QStyleOptionMenuItem &opcion, QPainter &p);
    void PintarBandaSombra(const QWidget *popup, QPainter &p) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PopupRecord {
        const QMenu *menu = nullptr;
        QAction *accion = nullptr;
        int posicion = 0;
        QString texto; // as the menu shows it: caption, TAB, shortcut
        QString Caption;
        QString Shortcut;
        int CaptionWidth = 0;
        int ShortcutWidth = 0;
        bool separador = false;
    };
    struct MenuBarRecord {
        QAction *accion = nullptr;
        QString Caption;
    };

    bool AttachHost();
    void DetachHost();
    void Adoptar(QMenu *menu);
    void Soltar(QMenu *menu);
    void LoadMenuBar();
    void RestoreMenuBar();
    void PreparePopup(QMenu *menu);
    void IniciarPopup(QMenu *menu);
    void EndMenuLoop();
    void SizeGlyphFont();
    int MedirTexto(const QString &texto) const;
    const PopupRecord *BuscarPopup(const QMenu *menu, const QStyleOptionMenuItem &opcion) const;
    void Vecinos(const QMenu *menu, int posicion, bool &antes, bool &despues) const;

    QPointer<QWidget> m_host;
    QProxyStyle *m_estilo = nullptr; // owned by this object
    AspectoMenu m_aspecto;
    MapaIconos m_iconos;
    QFont m_font;
    QFont m_fuenteGlifos;
    QList<QIcon> m_imagenes;
    ctldraw::clsMemDC m_superficie;
    std::unique_ptr<clsMenuHook> m_gancho;
    std::vector<PopupRecord> m_popups;
    std::vector<MenuBarRecord> m_barra;
    QPointer<QMenuBar> m_menuBar;
    QList<QPointer<QMenu>> m_menus;
    bool m_attached = false;
};

} // namespace menuctl
