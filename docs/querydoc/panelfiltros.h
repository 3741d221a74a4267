#pragma once

#include <QFrame>

class QLabel;

namespace querydoc {

// The collapsible frame the report's filter controls sit in, with the members the document
// uses of the filter-panel control: header caption and colours, the expanded height, open and
// close. Stands in until the control library's panel takes its place; lengths are in twips.
class PanelFiltros : public QFrame {
    Q_OBJECT
public:
    enum class Estado { Cerrado = 0, Abierto = 1 };

    explicit PanelFiltros(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);
    void setBackColor(int32_t color);
    void setBackColorHeader(int32_t color);
    void setBorderColor(int32_t color);
    void setForeColor(int32_t color);
    int32_t ForeColor() const { return m_foreColor; }
    double HeightMax() const { return m_heightMax; }
    void setHeightMax(double twips) { m_heightMax = twips; }
    // The panel's height in twips.
    double Height() const;
    void setHeight(double twips);
    Estado State() const { return m_estado; }
    void Expandir();
    void Contraer();

signals:
    void ClickTitle();
    // After the panel opened or closed, with its new height in twips.
    void ExpandirContraer(double nuevaAltura);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void aplicarColores();

    QLabel *m_titulo;
    int32_t m_backColor = 0xFFFFFF;
    int32_t m_backColorHeader = 0xFAF0EB;
    int32_t m_borderColor = 0xCEBAB3;
    int32_t m_foreColor = 0x9C6A58;
    double m_heightMax = 0;
    Estado m_estado = Estado::Abierto;
};

} // namespace querydoc
