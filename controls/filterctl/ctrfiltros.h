#pragma once

#include "ui/colors.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

namespace ui {
class PropertyBag;
}

namespace filterctl {

class Figura;

// The collapsible filter panel: a titled frame that opens to HeightMax and closes to its title
// strip. It holds no filter logic: the host puts its filter fields on it as children and lays
// them out when ExpandirContraer tells the new height. Lengths are twips, colours VB longs.
class ctrFiltros : public QWidget {
    Q_OBJECT
public:
    enum enuState { sClose = 0, sOpen = 1 };

    static constexpr double kAlturaTitulo = 390; // twips: the title strip, all a closed panel keeps
    static constexpr ui::VbColor kBackColor = 0xFFFFFF;
    static constexpr ui::VbColor kBackColorHeader = 16445675; // R 235, G 240, B 250
    static constexpr ui::VbColor kBorderColor = 13548211;     // R 179, G 186, B 206
    static constexpr ui::VbColor kForeColor = 10250840;       // R 88, G 106, B 156

    explicit ctrFiltros(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    double HeightMax() const { return m_heightMax; }
    // Used by the next Expandir; an open panel keeps its height.
    void setHeightMax(double twips);
    enuState State() const { return m_state; }
    bool ShowExpand() const { return m_showExpand; }
    void setShowExpand(bool show);
    QFont Font() const;
    void setFont(const QFont &font);
    ui::VbColor BackColor() const { return m_backColor; }
    void setBackColor(ui::VbColor color);
    ui::VbColor BackColorHeader() const { return m_backColorHeader; }
    void setBackColorHeader(ui::VbColor color);
    ui::VbColor BorderColor() const { return m_borderColor; }
    void setBorderColor(ui::VbColor color);
    ui::VbColor ForeColor() const { return m_foreColor; }
    // Colours only the title text.
    void setForeColor(ui::VbColor color);

    // The control's height in twips, as its container places it. The twips last given are kept
    // while the pixel height still matches them, so a height survives the pixel rounding.
    double Height() const;
    void setHeight(double twips);

    void loc_SetColor();
    // Neither checks the current state: each sets the height and raises ExpandirContraer again.
    void Expandir();
    void Contraer();

    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

signals:
    // After Expandir or Contraer, with the control's new height in twips.
    void ExpandirContraer(double new_Height);
    void ClickTitle();
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loc_Layout();
    void loc_SetShowExpand();
    void marcarCambio(const QString &name);
    QFont fuenteAmbiente() const;

    QWidget *m_picHeaderFiltros;
    Figura *m_shWhite;
    QLabel *m_lbTitFiltros;
    QLabel *m_picContraer;
    QLabel *m_picAmpliar;
    Figura *m_shBordeImagen;
    Figura *m_shFiltroTop;
    Figura *m_lnBottonHeaderFiltros;
    Figura *m_shCtrlFiltros;

    QString m_caption = QStringLiteral("Filtros");
    double m_heightMax = 850;
    double m_alturaTwips = -1; // the last height given in twips; -1 before any
    ui::VbColor m_backColor = kBackColor;
    ui::VbColor m_backColorHeader = kBackColorHeader;
    ui::VbColor m_borderColor = kBorderColor;
    ui::VbColor m_foreColor = kForeColor;
    bool m_showExpand = true;
    enuState m_state = sOpen;
};

} // namespace filterctl
