#pragma once

#include "colors.h"
#include "printdocument.h"

#include "vb/variant.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace grid {
class FlexGrid;
}

namespace ui {

// The print preview the documents compose their printouts in: text lines in a chosen font and
// grids as they look, on pages with a "left|centre|right" header and a footer; shown in a
// preview over the document, printed, or written as PDF. Neither preview nor PDF needs a
// printer. Margins and sizes are in twips.
class vymPrintView : public QWidget {
    Q_OBJECT
public:
    explicit vymPrintView(QWidget *parent = nullptr);
    ~vymPrintView() override;

    // Page set-up. The dialog's choice is kept for later printouts.
    void ConfigurarPagina();
    int Orientacion() const; // 0 portrait, 1 landscape
    void setOrientacion(int orientation);
    int AnchoPagina() const; // in the current orientation
    int AltoPagina() const;
    int MargenIzquierdo() const;
    void setMargenIzquierdo(int twips);
    int MargenSuperior() const;
    void setMargenSuperior(int twips);
    int MargenDerecho() const;
    void setMargenDerecho(int twips);
    int MargenInferior() const;
    void setMargenInferior(int twips);

    QString Encabezado() const { return m_document.header(); }
    void setEncabezado(const QString &header);
    QString Pie() const { return m_document.footer(); }
    void setPie(const QString &footer);
    // The running application's key; named as the PDF's creator.
    QString ClaveAplicacion() const { return m_applicationKey; }
    void setClaveAplicacion(const QString &key);
    // Colours: header text, footer text, rules, and the preview's background around the pages.
    void setColorTitulo(VbColor color);
    void setColorPie(VbColor color);
    void setColorLineas(VbColor color);
    void setColorFondo(VbColor color);
    // Initial zoom of the preview: 1 the whole page, 2 the page's width.
    int Vista() const { return m_view; }
    void setVista(int view);
    // The widest content in twips; wider content is shrunk to the page width.
    void setAnchoAjuste(const vb::Currency &twips);

    void IniciarDocumento();
    // Font of the lines added after it.
    void Fuente(double size, bool italic = false, bool underline = false);
    void AgregarLinea(const QString &text);
    // Adds the grid as it looks now; later changes to the grid do not reach the document.
    void setHwndGrilla(const grid::FlexGrid *grid);
    void NuevaPagina();
    void TerminarDocumento();
    int Paginas() const { return m_document.pageCount(); }

    // Prints the finished document on the default printer, or after the print dialog when
    // `sinDialogo` is false. False when there is no printer or the dialog was cancelled.
    bool Imprimir(bool sinDialogo);
    // Writes the finished document as PDF, replacing an existing file; false (and no file
    // left behind) when it cannot be written.
    bool GuardarPDF(const QString &path);

    const PrintDocument &document() const { return m_document; }

signals:
    // The user closed the preview; the control has hidden itself.
    void Cerrar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshPreview();
    void updatePageLabel();

    PrintDocument m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pageLabel;
    QString m_applicationKey;
    int m_view = 1;
    bool m_previewStale = false; // composed while hidden: the preview draws when shown
};

} // namespace ui
