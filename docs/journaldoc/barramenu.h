#pragma once

#include "ui/colors.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace ui {
class PropertyBag;
}

namespace journaldoc {

// Where the help image goes on a strip of `ancho` x `alto` twips: 100 in from the right edge and
// 10 above the middle, never left of `maxLeft`.
QPoint UbicarImagenAyuda(int ancho, int alto, int anchoImagen, int altoImagen, int32_t maxLeft);

// The strip across the top of the journal document: a coloured band with two frame lines that
// holds the command links, and a help image at its right end that raises HelpClick.
class vymTooMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr ui::VbColor kBackColor = 11046267;
    static constexpr ui::VbColor kBorderColor = 13548211;
    static constexpr ui::VbColor kMargenColor = 16777215;

    explicit vymTooMenu(QWidget *parent = nullptr);

    ui::VbColor BackColor() const { return m_backColor; }
    void setBackColor(ui::VbColor color);
    ui::VbColor BorderColor() const { return m_borderColor; }
    void setBorderColor(ui::VbColor color);
    ui::VbColor MargenColor() const { return m_margenColor; }
    void setMargenColor(ui::VbColor color);
    bool HelpVisible() const;
    void setHelpVisible(bool visible);
    // The smallest left (twips) the help image may take; applies at the next resize.
    void setMaxLeftImg(int16_t twips) { m_maxLeftImg = twips; }
    // The edition's help picture for an application key ("vym01" to "vym03", any case); any
    // other key keeps the picture shown.
    void SetPictureHelp(const QString &claveApp);
    // Index (1 to 3) of the picture the help image shows.
    int PictureHelp() const { return m_picture; }
    // The help image's place in twips.
    QPoint PosicionAyuda() const;

    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

signals:
    void HelpClick();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarPicture(int indice);

    ui::VbColor m_backColor = kBackColor;
    ui::VbColor m_borderColor = kBorderColor;
    ui::VbColor m_margenColor = kMargenColor;
    int32_t m_maxLeftImg = 0;
    int m_picture = 1;
    std::array<QPixmap, 3> m_iconos;
    QLabel *m_imgHelp;
};

} // namespace journaldoc
