/*
 * Shows a frameless tool window that works off scheduled tasks one by one, through outside
 * automation components. EjecutarTareasAgendadas creates and tags the window, and Resolver loads
 * the task list; the window is shown only when a task is due, and is deleted otherwise. When the
 * start timer fires, ProcesarTareas loops over the list: SetAvance shows the progress, and events
 * are pumped between steps. The cancel button only marks its Tag, which the loop reads. Closing
 * releases the list, and since the window deletes itself on close, the loop checks it through a
 * QPointer.
 */
#include "frmprogress.h"

#include "shell/ribbon/componente.h"
#include "shell/ribbon/objectlauncher.h"

#include "automation/registry.h"
#include "ui/colors.h"
#include "ui/oneshottimer.h"
#include "ui/vymbuttonflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace shell {

namespace {

// Number of animation frames, and also of cells per frame.
constexpr int kFrames = 8;
// Frame width in pixels; 64 / 8 gives cells 8 pixels wide.
constexpr int kAnchoFrame = 64;
constexpr int kAltoFrame = 12;
// Delay in milliseconds between loading the window and starting the work.
constexpr int kIntervaloInicio = 300;

// The animation: a block that runs along a row of cells.
std::vector<QPixmap> dibujarFrames()
{
    std::vector<QPixmap> frames;
    const int celda = kAnchoFrame / kFrames;
    for (int f = 0; f < kFrames; ++f) {
        QPixmap frame(kAnchoFrame, kAltoFrame);
        frame.fill(Qt::transparent);
        QPainter pintor(&frame);
        for (int c = 0; c < kFrames; ++c) {
            const QColor color = c == f                             ? QColor(0x2e, 0x7d, 0x32)
                                 : c == (f + kFrames - 1) % kFrames ? QColor(0x81, 0xc7, 0x84)
                                                                    : QColor(0xd0, 0xd0, 0xd0);
            pintor.fillRect(c * celda + 1, 1, celda - 2, kAltoFrame - 2, color);
        }
        frames.push_back(frame);
    }
    return frames;
}

// A plain QWidget paints its Window palette colour only with autofill on.
void fondo(QWidget *widget, ui::VbColor color)
{
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    widget->setPalette(paleta);
    widget->setAutoFillBackground(true);
}

void texto(QLabel *label, ui::VbColor color)
{
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, ui::toQColor(color));
    label->setPalette(paleta);
}

// Turns a component's date value into a QDate through CDate, for comparison.
QDate fecha(const vb::Variant &texto)
{
    return vb::toQDate(vb::CDate(texto));
}

} // namespace

frmProgress::frmProgress(SesionTareas sesion, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_sesion(std::move(sesion)),
      m_imgPBar(dibujarFrames())
{
    // Closing deletes the window, so after any call that lets a close run, the object may be gone.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a creator, components come from the automation registry under the identifier derived
    // from the class name.
    if (!m_sesion.crear)
        m_sesion.crear = [](const QString &clase) {
            return automation::Registry::instance().create(
                ribbon::ObjectLauncher::Identificador(clase));
        };
    construir();
    // A vb::Error in any of these steps, such as a colour string with fewer than four parts, skips
    // the steps after it; the start timer is enabled either way.
    try {
        m_lbMsg->clear();
        m_lbCaption->setText(TextoForm(40));
        m_bfCancel->setCaption(TextoForm(42));
        m_frame = 1;
        m_imAvance->setPixmap(m_imgPBar.front());
        aplicarColores();
    } catch (const vb::Error &) {
        // A load step that fails leaves the rest of the window as designed.
    }
    // The work only starts from the event loop, after the caller has had the chance to show the
    // window.
    m_tmInit->setEnabled(true);
}

frmProgress::~frmProgress()
{
    DelEstructura();
}

void frmProgress::construir()
{
    // A caption strip over the background picture box that holds the message, the animation
    // and the cancel button; the window's own background shows as a narrow border.
    setFixedSize(360, 124);
    auto *marco = new QVBoxLayout(this);
    marco->setContentsMargins(3, 3, 3, 3);
    marco->setSpacing(0);

    m_lbCaption = new QLabel(this);
    QFont negrita = m_lbCaption->font();
    negrita.setBold(true);
    m_lbCaption->setFont(negrita);
    m_lbCaption->setContentsMargins(8, 4, 8, 4);
    m_lbCaption->setAutoFillBackground(true);
    QPalette cabecera = m_lbCaption->palette();
    cabecera.setColor(QPalette::Window, ui::toQColor(ui::rgb(0x1f, 0x4e, 0x79)));
    cabecera.setColor(QPalette::WindowText, Qt::white);
    m_lbCaption->setPalette(cabecera);
    marco->addWidget(m_lbCaption);

    m_picture1 = new QWidget(this);
    auto *cuerpo = new QVBoxLayout(m_picture1);
    cuerpo->setContentsMargins(8, 6, 8, 6);
    m_lbMsg = new QLabel(m_picture1);
    m_lbMsg->setWordWrap(true);
    cuerpo->addWidget(m_lbMsg, 1);
    auto *pie = new QHBoxLayout;
    m_imAvance = new QLabel(m_picture1);
    m_imAvance->setFixedSize(kAnchoFrame, kAltoFrame);
    pie->addWidget(m_imAvance);
    pie->addStretch(1);
    m_bfCancel = new ui::vymButtonFlat(m_picture1);
    m_bfCancel->setFixedSize(90, 24);
    pie->addWidget(m_bfCancel);
    cuerpo->addLayout(pie);
    marco->addWidget(m_picture1, 1);

    m_tmInit = new ui::OneShotTimer(this);
    m_tmInit->setInterval(kIntervaloInicio);
    connect(m_tmInit, &ui::OneShotTimer::Timer, this, [this] {
        // The timer is turned off before the work, which can run long and pump events.
        m_tmInit->setEnabled(false);
        ProcesarTareas();
    });
    connect(m_bfCancel, &ui::vymButtonFlat::Click, this, [this] { bfCancel_Click(); });
}

void frmProgress::aplicarColores()
{
    // An empty string keeps the designed colours.
    if (m_sesion.colores.isEmpty())
        return;
    const QStringList partes = m_sesion.colores.split(QLatin1Char('|'));
    auto color = [&](int i) -> ui::VbColor {
        if (i >= partes.size())
            vb::raise(vb::err::SubscriptOutOfRange);
        return vb::CLng(vb::Variant(partes.at(i)));
    };
    // All four colours are parsed before any is applied: with "1|2|3", the fourth raises
    // SubscriptOutOfRange and no colour changes.
    const ui::VbColor c0 = color(0), c1 = color(1), c2 = color(2), c3 = color(3);
    // c0 sets the border and the caption text, c3 the body, c1 the button text and c2 the message
    // text.
    fondo(this, c0);
    fondo(m_picture1, c3);
    // The button's three colours in the order it declares them: face, text, border.
    m_bfCancel->setBackColor(c3);
    m_bfCancel->setForeColor(c1);
    m_bfCancel->setBorderColor(c0);
    texto(m_lbCaption, c0);
    texto(m_lbMsg, c2);
}

QString frmProgress::Tag() const
{
    // Empty when the property was never set.
    return property("Tag").toString();
}

void frmProgress::setTag(const QString &tag)
{
    setProperty("Tag", tag);
}

QString frmProgress::TextoForm(int numero) const
{
    // Without a resource lookup, and for any number not listed, the text is empty.
    if (!m_sesion.TextoRecurso)
        return {};
    switch (numero) {
    case 40:
        return m_sesion.TextoRecurso(620);
    case 41:
        return m_sesion.TextoRecurso(621);
    case 42:
        return m_sesion.TextoRecurso(710);
    default:
        return {};
    }
}

bool frmProgress::Resolver()
{
    try {
        const vb::DispatchRef lista = m_sesion.crear(QStringLiteral("clsTareasAgendadas"));
        ribbon::Componente tareas(lista);
        tareas.asignar(QStringLiteral("Conexion"), vb::Variant(m_sesion.conexion));
        tareas.llamar(QStringLiteral("Cargar"),
                      {vb::Variant(m_sesion.idEmpresa), vb::Variant(m_sesion.idUsuario),
                       vb::Variant(m_sesion.movFrecAjenos)});
        // The list is held from here on, even when the count below is zero; the caller then
        // releases it. An error while loading leaves it unset.
        m_tareas = lista;
        return vb::CLng(tareas.leer(QStringLiteral("Cantidad"))) >= 1;
    } catch (const vb::Error &) {
        return false;
    }
}

void frmProgress::SetAvance(const QString &descripcion, int32_t i, int32_t total)
{
    // The placeholders take the description, the position and the total: with "X", 2 and 5, [p]
    // becomes X, [iQ] becomes 2 and [iT] becomes 5.
    m_mensaje = TextoForm(41)
                    .replace(QLatin1String("[p]"), descripcion)
                    .replace(QLatin1String("[iQ]"), QString::number(i))
                    .replace(QLatin1String("[iT]"), QString::number(total));
    // Labels here break lines at line feeds only.
    m_lbMsg->setText(QString(m_mensaje).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // m_frame runs from 1 to the frame count: at 8 it wraps to 0 and is then raised to 1, so after
    // the constructor's 1 the frames shown go 2, 3 … 8, 1. The pixmap index is m_frame minus 1.
    if (m_frame == CantidadFrames())
        m_frame = 0;
    ++m_frame;
    m_imAvance->setPixmap(m_imgPBar[static_cast<std::size_t>(m_frame - 1)]);
    // Repainted at once, since the work loop may not return to the event loop before the next
    // task.
    repaint();
}

void frmProgress::DelEstructura()
{
    m_tareas = vb::DispatchRef();
}

void frmProgress::bfCancel_Click()
{
    // The click only marks the button; the work loop reads the mark after the task in progress.
    m_bfCancel->setTag(QStringLiteral("1"));
    QCoreApplication::processEvents();
}

bool frmProgress::procesarEventos(const QPointer<frmProgress> &ventana)
{
    // While events run, the window may be closed, and so deleted, which the QPointer then reports
    // as null; or closeEvent may release the list.
    QCoreApplication::processEvents();
    return ventana && ventana->m_tareas;
}

void frmProgress::ProcesarTareas()
{
    const QPointer<frmProgress> ventana(this);
    // Every step after a call that lets events run checks that the window is still there; what
    // the loop needs of it meanwhile is copied here.
    const SesionTareas sesion = m_sesion;
    try {
        // Held here too: the list lives through a call during which the window lets it go.
        const vb::DispatchRef lista = m_tareas;
        // Without a list, the error ends the work and the window closes.
        if (!lista)
            vb::raise(vb::err::ObjectVariableNotSet);
        ribbon::Componente tareas(lista);
        // A task that is not an object raises ObjectRequired.
        auto tarea = [&](int32_t i) {
            const vb::Variant t = tareas.llamar(QStringLiteral("Tarea"), {vb::Variant(i)});
            if (!t.isObject() || t.isNothing())
                vb::raise(vb::err::ObjectRequired, QStringLiteral("Tarea"));
            return ribbon::Componente(t.asObject());
        };
        const QDate hoy = vb::toQDate(vb::Today());
        int32_t i = 1;
        // The first task's date is the starting reference; an empty list raises here and ends the
        // work.
        QDate referencia = fecha(tarea(1).leer(QStringLiteral("Fecha")));
        for (;;) {
            // The count is read again on every pass, not once.
            const int32_t cantidad = vb::CLng(tareas.leer(QStringLiteral("Cantidad")));
            if (i > cantidad)
                break;
            ribbon::Componente actual = tarea(i);
            SetAvance(vb::CStr(actual.leer(QStringLiteral("Descripcion"))), i, cantidad);
            bool repetir = false;
            const vb::Variant hecha = tareas.llamar(
                QStringLiteral("Ejecutar"), {vb::Variant(i), vb::Variant(sesion.idEmpresa)});
            // m_tareas is read only if the window still exists; the short-circuit keeps a deleted
            // window untouched.
            if (!ventana || !m_tareas)
                return;
            // A nonzero result counts as carried out. The task's movement is then loaded through
            // its own component, to read its state and its next date.
            if (vb::CLng(hecha) != 0) {
                if (!procesarEventos(ventana))
                    return;
                ribbon::Componente movimientos(sesion.crear(QStringLiteral("clsMovFrecuentes")));
                movimientos.asignar(QStringLiteral("Conexion"), vb::Variant(sesion.conexion));
                movimientos.escribir(QStringLiteral("Empresa"), vb::Variant(sesion.idEmpresa));
                movimientos.llamar(
                    QStringLiteral("CargarMovimiento"),
                    {vb::Variant(vb::CLng(actual.leer(QStringLiteral("IDMovimiento"))))});
                ribbon::Componente datos = movimientos.objeto(QStringLiteral("Datos"));
                const uint8_t estado = vb::CByte(
                    datos.objeto(QStringLiteral("Movimiento")).leer(QStringLiteral("Estado")));
                const vb::Variant siguiente
                    = datos.objeto(QStringLiteral("Agenda")).leer(QStringLiteral("FechaDesde"));
                // A missed occurrence is carried out again, one per pass, while the next date
                // has come and still moves forward.
                if (estado == 0 && vb::IsDate(siguiente) && fecha(siguiente) <= hoy
                    && fecha(siguiente) > referencia) {
                    // With today the 10th and a reference of the 1st, a next date of the 5th
                    // becomes the reference and the same task runs again. A next date of the 12th,
                    // past today, instead moves the reference to the next task's date.
                    referencia = fecha(siguiente);
                    repetir = true;
                } else if (i < cantidad) {
                    // For the last task the reference stays as it was; when a task was not carried
                    // out, the reference is not touched.
                    referencia = fecha(tarea(i + 1).leer(QStringLiteral("Fecha")));
                }
            }
            if (!procesarEventos(ventana))
                return;
            // Cancel is seen only here, after a task and its event pass, so the task in progress
            // finishes first.
            if (m_bfCancel->Tag() == QLatin1String("1"))
                break;
            // A repeat keeps i, so the same task runs on the next pass.
            if (!repetir)
                ++i;
        }
    } catch (const vb::Error &) {
        // The work ends silently; the window goes as after the last task.
    }
    // Closing releases the list and, with delete-on-close, deletes the window.
    if (ventana)
        close();
}

void frmProgress::closeEvent(QCloseEvent *event)
{
    // Releasing the list here is what stops a running work loop, which checks m_tareas after each
    // step that lets events run.
    DelEstructura();
    QWidget::closeEvent(event);
}

void frmProgress::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter pintor(this);
    pintor.setPen(palette().color(QPalette::Mid));
    // drawRect with a one-pixel pen covers one pixel past the right and bottom edges, so the
    // rectangle is shrunk by one to stay inside.
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void EjecutarTareasAgendadas(const SesionTareas &sesion, QWidget *owner)
{
    auto *ventana = new frmProgress(sesion, owner);
    // The tag joins the prefix and the session key with nothing between them.
    ventana->setTag(frmProgress::kTagPrefijo + sesion.claveSesion);
    if (ventana->Resolver()) {
        if (owner)
            ventana->move(owner->frameGeometry().center() - ventana->rect().center());
        ventana->show();
        return;
    }
    // When no task is due, the list is released and the window deleted without being shown,
    // together with its pending start timer.
    ventana->DelEstructura();
    delete ventana;
}

} // namespace shell
