#pragma once

#include "edicionasientos.h"
#include "ubicacionedicion.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace datectl {
class vymDate;
}
namespace ui {
class vymComboFlat;
}

namespace journaldoc {

using datectl::vymDate;
using ui::vymComboFlat;

// The header strip of the edit panel: day, book, legend and authoriser. It shows the values the
// editor keeps and hands back what the user typed before every call into the editor; Enter walks
// day, book, legend, authoriser and then into the line editor or to the commit, and Escape
// finishes the entry.
class CabezalVista : public QWidget {
public:
    // `datos` and `editor` outlive the strip; `textos` gives message n of the document.
    CabezalVista(CabezalAsiento &datos, EdicionAsientos &editor,
                 const std::function<QString(int)> &textos, QWidget *parent = nullptr);

    // Shows the editor's values.
    void Mostrar();
    // Copies the typed values into the editor's.
    void Leer();
    void Enfocar(FocoEdicion foco);

    // Places the labels and boxes on one line across the strip's width.
    void Ubicar();
    QSize sizeHint() const override;

    vymDate *Fecha() const { return m_fecha; }
    vymComboFlat *Libros() const { return m_libros; }
    QLineEdit *Leyenda() const { return m_leyenda; }
    vymComboFlat *Autoriza() const { return m_autoriza; }
    QLabel *TextoLibro() const { return m_textoLibro; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    static void mostrarCombo(vymComboFlat &combo, const ComboCabezal &datos);
    void tecla(int codigo);
    // Enter in the legend or the authoriser.
    void seguir();

    CabezalAsiento &m_datos;
    bool m_mostrando = false; // the strip is being filled from the data, not by the user
    EdicionAsientos &m_editor;
    vymDate *m_fecha;
    vymComboFlat *m_libros;
    QLabel *m_textoLibro;
    QLineEdit *m_leyenda;
    vymComboFlat *m_autoriza;
    QLabel *m_etiquetaAutoriza;
    QLabel *m_etiquetaFecha = nullptr;
    QLabel *m_etiquetaLibro = nullptr;
    QLabel *m_etiquetaLeyenda = nullptr;
};

} // namespace journaldoc
