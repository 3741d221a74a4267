#pragma once

#include "vb/variant.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace ui {
class OneShotTimer;
class vymButtonFlat;
} // namespace ui

namespace shell {

// What the progress window works with: the session's values when the tasks start, and how it
// creates the outside components it uses.
struct SesionTareas {
    // Creates an outside component by class name ("clsTareasAgendadas"); raises 429 when it
    // cannot. By default through the component registry.
    using CrearComponente = std::function<vb::DispatchRef(const QString &clase)>;

    vb::DispatchRef conexion; // the shared connection as the components take it
    int32_t idEmpresa = 0;
    int32_t idUsuario = 0;
    uint8_t movFrecAjenos = 0; // the user's preference for other users' frequent movements
    QString colores;           // clsMain.Colores: "c0|c1|c2|c3" or empty
    QString claveSesion;
    std::function<QString(int32_t id)> TextoRecurso;
    CrearComponente crear;
};

// The small window in which the scheduled tasks due at start are worked off one by one: the
// task being carried out, its position, an animation and a cancel button that stops the work
// after the task in progress. It is a window of its own over its owner, carries the dynamic
// property "Tag" ("ProgFijAuto" and the session key) by which the alerts find it, and deletes
// itself when closed. Closing or deleting it, also from inside its own work loop, releases the
// task list and carries out no further task.
class frmProgress : public QWidget {
public:
    static inline const QString kTagPrefijo = QStringLiteral("ProgFijAuto");

    // Loads the window (texts, colours, the start timer) without showing it. `owner` may be
    // null; it owns the window otherwise.
    frmProgress(SesionTareas sesion, QWidget *owner);
    ~frmProgress() override;

    QString Tag() const;
    void setTag(const QString &tag);

    // Creates and loads the task list; true when at least one task is due. Silent on errors.
    bool Resolver();
    // Shows task `i` of `total` and steps the animation.
    void SetAvance(const QString &descripcion, int32_t i, int32_t total);
    // Releases the task list.
    void DelEstructura();

    // The controls, as the window shows them.
    QLabel *lbCaption() const { return m_lbCaption; }
    QLabel *lbMsg() const { return m_lbMsg; }
    QLabel *imAvance() const { return m_imAvance; }
    QWidget *Picture1() const { return m_picture1; }
    ui::vymButtonFlat *bfCancel() const { return m_bfCancel; }
    ui::OneShotTimer *tmInit() const { return m_tmInit; }
    // imAvance's Tag: the frame shown, counted from 1.
    int32_t FrameMostrado() const { return m_frame; }
    int32_t CantidadFrames() const { return static_cast<int32_t>(m_imgPBar.size()); }
    // The last progress message, as written (a carriage return between its two lines).
    const QString &Mensaje() const { return m_mensaje; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window has no frame of its own: a one-pixel line sets it off from the owner.
    void paintEvent(QPaintEvent *event) override;

private:
    void construir();
    void aplicarColores();
    void ProcesarTareas();
    void bfCancel_Click();
    QString TextoForm(int numero) const;
    // Lets pending events run; false when the window went away or let go of its tasks meanwhile.
    static bool procesarEventos(const QPointer<frmProgress> &ventana);

    SesionTareas m_sesion;
    vb::DispatchRef m_tareas; // the task list while the window works
    QWidget *m_picture1 = nullptr;
    QLabel *m_lbCaption = nullptr;
    QLabel *m_lbMsg = nullptr;
    QLabel *m_imAvance = nullptr;
    ui::vymButtonFlat *m_bfCancel = nullptr;
    ui::OneShotTimer *m_tmInit = nullptr;
    std::vector<QPixmap> m_imgPBar;
    int32_t m_frame = 1;
    QString m_mensaje;
};

// The scheduled tasks due for the session's company and user, worked off in a progress window
// shown over `owner`; when none is due no window appears. Silent on errors.
void EjecutarTareasAgendadas(const SesionTareas &sesion, QWidget *owner);

} // namespace shell
