#pragma once

#include "printdocument.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <map>

class QWidget;

namespace grid {
class FlexGrid;
}

namespace ui {

// A printer document the list screens fill in order: a header, text and grids, then per-page
// overlays (footers with "n de N"), and print. Positions and margins are in twips.
class DocumentPrinter : public QObject {
    Q_OBJECT
public:
    // Print dialog kinds.
    static constexpr int PrintDialogKind = 2;

    explicit DocumentPrinter(QWidget *dialogParent = nullptr);

    // Shows the print dialog (kind 2); non-zero when the user chose to print. The chosen
    // printer is used by PrintDoc.
    int PrintDialog(int kind);
    // Numbered settings that callers give; kept so they can be read back.
    int Setting(int index) const;
    void setSetting(int index, int value);

    QString Header() const { return m_document.header(); }
    void setHeader(const QString &header) { m_document.setHeader(header); }
    QFont HeaderFont() const { return m_document.headerFont(); }
    void setHeaderFont(const QFont &font) { m_document.setHeaderFont(font); }
    QFont Font() const { return m_document.font(); }
    void setFont(const QFont &font) { m_document.setFont(font); }
    QString FontName() const { return m_document.font().family(); }
    void setFontName(const QString &name);
    double FontSize() const { return m_document.font().pointSizeF(); }
    void setFontSize(double size);

    void StartDoc();
    // Writes text: inside the document each CR LF ends a line; on an overlay the text is put
    // at CurrentX/CurrentY with TextAlign.
    void setText(const QString &text);
    void RenderControl(const grid::FlexGrid &grid);
    void EndDoc();
    int PageCount() const { return m_document.pageCount(); }

    // Opens page `page` (from 1) of the finished document for writing on top of it.
    void StartOverlay(int page);
    void EndOverlay();
    double CurrentX() const { return m_currentX; }
    void setCurrentX(double twips) { m_currentX = twips; }
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double twips) { m_currentY = twips; }
    // 6 left, 7 centred, 8 right on the current line.
    int TextAlign() const { return static_cast<int>(m_align); }
    void setTextAlign(int align);

    double PageHeight() const { return m_document.pageTwips().height(); }
    double PageWidth() const { return m_document.pageTwips().width(); }
    double MarginLeft() const { return m_document.marginsTwips().left(); }
    void setMarginLeft(double twips);
    double MarginBottom() const { return m_document.marginsTwips().bottom(); }
    void setMarginBottom(double twips);

    // Sends the document to the printer chosen in the dialog, else to the default printer;
    // false when there is none or printing failed.
    bool PrintDoc();

    PrintDocument &document() { return m_document; }

private:
    QWidget *m_dialogParent;
    PrintDocument m_document;
    std::map<int, int> m_settings;
    QString m_printerName;
    int m_overlayPage = -1;
    double m_currentX = 0;
    double m_currentY = 0;
    PrintAlign m_align = PrintAlign::Left;
};

} // namespace ui
