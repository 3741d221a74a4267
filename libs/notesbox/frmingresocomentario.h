#pragma once

#include "suite/clsutilidades.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace datectl {
class vymDate;
}
namespace db {
class Connection;
}
namespace ui {
class CommandBars;
class CommandBarControl;
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace notesbox {

class clsComentario;

// The window in which the user writes or changes one comment: its date, its classification and
// its text, under a line naming what it belongs to. It edits the caller's comment in memory and
// writes nothing: Grabado tells the caller that the user confirmed a save or a deletion (an
// empty Memo), and the caller stores the comment. The classification list opens from here to
// edit the chosen classification, to create a typed one, or to organise them all.
class frmIngresoComentario : public QDialog {
    Q_OBJECT
public:
    enum Comando { Grabar = 22, EditarClasificacion = 24, OrganizarClasificaciones = 25 };
    static constexpr int kMenuContextual = 4;

    explicit frmIngresoComentario(QWidget *parent = nullptr);
    ~frmIngresoComentario() override;

    QString Titulo;
    clsComentario *Comentario = nullptr; // the caller's, edited in place
    int16_t Usuario = 0;
    QString NombreOrigen;
    bool Grabado = false;
    // The connection stays the caller's and must outlive the window.
    void SetConnect(db::Connection *connection) { m_connection = connection; }
    // The application key and company under which the classification list is asked for (its
    // "T" right, as the entry class asks it).
    void setDerechosClasificacion(const QString &appKey, int32_t empresa);

    void AccionGrabar();
    void AccionEliminar();
    void FormClasificacion();
    void OrganizarClasificacion();

    datectl::vymDate *fecha() const { return m_cmbFecha; }
    ui::vymComboFlat *clasificacion() const { return m_cboClasificacion; }
    QPlainTextEdit *detalle() const { return m_txtDetalle; }
    QLabel *titulo() const { return m_lblTitulo; }
    QLabel *estado() const { return m_lblStatus; }
    ui::vymButtonFlat *botonGrabar() const { return m_btnGrabar; }
    ui::vymButtonFlat *botonEliminar() const { return m_btnEliminar; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    void OpcionesRibbon();
    void CargoClasificacion(int32_t seleccionar);
    void CargoInfoComentario();
    QString nombreOrigen();
    bool ValidateSave();
    // Copies the window's values into the comment; false when that failed (the box was shown).
    bool GrabarComentarios();
    // Runs one procedure of the window: an error shows the window's error box naming
    // `nombre` and leaves the procedure. False when it failed.
    bool Procedimiento(const QString &nombre, const std::function<void()> &pasos);
    // The chosen item: the one whose name is the typed text; -1 when none is.
    int indiceClasificacion() const;
    void preguntarAlta();
    // Opens the classification list after its right; its result, or 0.
    int32_t abrirClasificaciones(int32_t id, const QString &nombre);
    void Ejecutar(ui::CommandBarControl *control);

    db::Connection *m_connection = nullptr;
    clsUtilidades m_utilidades;
    QString m_appKey;
    int32_t m_empresa = 0;
    bool m_cargado = false;
    // While the question about a typed name or the list it leads to is open: the combo losing
    // the focus to them must not ask again.
    bool m_preguntando = false;

    ui::CommandBars *m_cmdBars;
    QLabel *m_lblTitulo;
    QLabel *m_lblFecha;
    datectl::vymDate *m_cmbFecha;
    QLabel *m_lblClasificacion;
    ui::vymComboFlat *m_cboClasificacion;
    QLabel *m_lblDetalle;
    QPlainTextEdit *m_txtDetalle;
    QWidget *m_picToolbar;
    QLabel *m_lblStatus;
    ui::vymButtonFlat *m_btnGrabar;
    ui::vymButtonFlat *m_btnEliminar;
};

} // namespace notesbox
