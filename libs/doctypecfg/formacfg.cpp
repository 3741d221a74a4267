/*
 * Builds the common frame of the library's dialogs. It is a modal window painted in one colour,
 * with a content area that fills the space above a bottom strip whose buttons a leading stretch
 * pushes to the right. Subclasses mark single controls with a dynamic property to opt them into
 * two behaviours handled by the event filter: selecting all text on focus and capturing Enter. The
 * language is loaded at construction and released at destruction. The owner window is swapped on
 * the first show and restored when the dialog closes.
 */
#include "formacfg.h"

#include "recursos.h"
#include "rutinas.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "ui/colors.h"
#include "ui/vymbuttonflat.h"
#include "vb/error.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

constexpr ui::VbColor kColorForma = ui::rgb(206, 207, 222);
constexpr ui::VbColor kColorFranja = ui::rgb(214, 215, 222);

void pintarFondo(QWidget *widget, ui::VbColor color)
{
    // The window and button roles both get the colour, and auto-fill makes the widget paint that
    // colour instead of showing its parent's background.
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    paleta.setColor(QPalette::Button, ui::toQColor(color));
    widget->setPalette(paleta);
    widget->setAutoFillBackground(true);
}

} // namespace

FormaCFG::FormaCFG(QWidget *parent)
    : QDialog(parent), m_contenido(new QWidget(this)), m_picButtons(new QWidget(this))
{
    // A form shows its texts also when no class of the library holds the language.
    CargarIdioma();
    setModal(true);
    pintarFondo(this, kColorForma);
    pintarFondo(m_picButtons, kColorFranja);
    m_picButtons->setObjectName(QStringLiteral("picButtons"));
    auto *franja = new QHBoxLayout(m_picButtons);
    franja->setContentsMargins(8, 6, 8, 6);
    franja->setSpacing(7); // 100 twips between buttons
    // The stretch is the strip's first item, so every button added later stands at the right end.
    franja->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factor 1 gives the content all the height the strip does not need.
    layout->addWidget(m_contenido, 1);
    layout->addWidget(m_picButtons);
}

FormaCFG::~FormaCFG()
{
    LiberarIdioma();
}

ui::vymButtonFlat *FormaCFG::agregarBoton(const QString &nombre)
{
    auto *boton = new ui::vymButtonFlat(m_picButtons);
    boton->setObjectName(nombre);
    boton->setBackColor(kColorForma);
    boton->setMinimumWidth(73); // 1095 twips
    boton->setFocusPolicy(Qt::StrongFocus);
    m_picButtons->layout()->addWidget(boton);
    return boton;
}

void FormaCFG::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void FormaCFG::mostrarError(const QString &procedimiento, const vb::Error &error) const
{
    dialogo().MsgError(QStringLiteral("Error - ") + procedimiento, titulo(), titulo(),
                       common::TextoError(error));
}

void FormaCFG::EnviarTab()
{
    focusNextChild();
}

void FormaCFG::seleccionarAlEntrar(QLineEdit *caja)
{
    caja->installEventFilter(this);
    caja->setProperty("doctypecfgSeleccionar", true);
}

void FormaCFG::alPulsarEnter(QWidget *) {}

void FormaCFG::capturarEnter(QWidget *control)
{
    control->installEventFilter(this);
    control->setProperty("doctypecfgEnter", true);
}

void FormaCFG::showEvent(QShowEvent *event)
{
    if (!m_cargado) {
        m_cargado = true;
        // Runs only on the first show; the value returned is what done hands back, so showing the
        // dialog again does not overwrite it.
        m_propietario = EstablecerVentanaPadre(this, nullptr);
    }
    QDialog::showEvent(event);
}

void FormaCFG::done(int result)
{
    // Called before QDialog::done, so the owner is back in place when the dialog closes.
    EstablecerVentanaPadre(this, m_propietario);
    QDialog::done(result);
}

bool FormaCFG::salidaDelControl(const QEvent *event) const
{
    if (event->type() != QEvent::FocusOut || !isVisible())
        return false;
    const Qt::FocusReason razon = static_cast<const QFocusEvent *>(event)->reason();
    // Activation moving to another window, or a popup appearing, is not treated as leaving the
    // control.
    return razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason;
}

bool FormaCFG::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && event->type() == QEvent::FocusIn
        && widget->property("doctypecfgSeleccionar").toBool()) {
        // After the focus change has settled, or a mouse click would undo the selection.
        QTimer::singleShot(0, widget, [widget] {
            if (auto *caja = qobject_cast<QLineEdit *>(widget))
                caja->selectAll();
        });
    } else if (widget && event->type() == QEvent::KeyPress
               && widget->property("doctypecfgEnter").toBool()) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            alPulsarEnter(widget);
            // Returning true stops the key here, so the control never receives it.
            return true;
        }
    }
    // Every other event goes on to the watched object as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace doctypecfg
