/*
 * Asks for the series and number of a new ticket-printer roll and saves them through a
 * CambioRollo. The constructor lays out two length-limited boxes and two buttons. On its first run
 * only, showEvent clears the caller's mblnModificado, sets the captions and builds the CambioRollo
 * for mlngTipoComp, which also supplies the heading. Finalizar runs Aplicar: ValidarRollo checks
 * the boxes and may ask the question CambioRollo returns for the number, then
 * ActualizarCFGImpresora writes through the caller's connection. Only a successful write sets
 * mblnModificado and closes the dialog.
 */
#include "frmcambiarrollo.h"

#include "recursos.h"
#include "rollocfg.h"

#include "common/dialogservice.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "vb/error.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

// The answer MsgInfo returns when the user declines the question in ValidarRollo; any other answer
// lets the roll be saved.
constexpr int kNo = 7;

} // namespace

// All child widgets are created on contenido() and both buttons through agregarBoton before the
// body runs; captions stay empty until showEvent fills them.
frmCambiarRollo::frmCambiarRollo(DatosCambiarRollo &datos, QWidget *parent)
    : FormaCFG(parent), m_datos(datos), m_lblTitulo(new QLabel(contenido())),
      m_lblSerie(new QLabel(contenido())), m_lblNumero(new QLabel(contenido())),
      m_txtSerie(new QLineEdit(contenido())), m_txtNumero(new QLineEdit(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar")))
{
    setObjectName(QStringLiteral("frmCambiarRollo"));
    m_txtSerie->setObjectName(QStringLiteral("txtSerie"));
    m_txtNumero->setObjectName(QStringLiteral("txtNumero"));
    // Only the length is limited here; whether the content is complete and numeric is left to
    // CambioRollo::ValidarEntrada.
    m_txtSerie->setMaxLength(3);
    m_txtNumero->setMaxLength(6);
    m_lblTitulo->setWordWrap(true);
    m_lblSerie->setBuddy(m_txtSerie);
    m_lblNumero->setBuddy(m_txtNumero);
    auto *campos = new QGridLayout;
    campos->addWidget(m_lblSerie, 0, 0);
    campos->addWidget(m_txtSerie, 0, 1);
    campos->addWidget(m_lblNumero, 1, 0);
    campos->addWidget(m_txtNumero, 1, 1);
    campos->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_lblTitulo);
    layout->addLayout(campos);
    layout->addStretch(1);
    resize(380, 180);
    // Each box selects its text on entry and routes Enter to alPulsarEnter.
    for (QLineEdit *caja : {m_txtSerie, m_txtNumero}) {
        seleccionarAlEntrar(caja);
        capturarEnter(caja);
    }
    setTabOrder(m_txtSerie, m_txtNumero);
    setTabOrder(m_txtNumero, m_btnFinalizar);
    setTabOrder(m_btnFinalizar, m_btnCancelar);
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmCambiarRollo::Aplicar);
    // Cancelar rejects, leaving mblnModificado at the false set on show.
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
}

frmCambiarRollo::~frmCambiarRollo() = default;

QString frmCambiarRollo::Titulo() const
{
    return m_lblTitulo->text();
}

void frmCambiarRollo::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    // m_rollo doubles as the once-only flag: a later show keeps the typed values and the
    // CambioRollo already built.
    if (m_rollo)
        return;
    // Reset before anything can fail, so a cancelled or failed dialog reports no change to the
    // caller.
    m_datos.mblnModificado = false;
    setTitulo(TextoRecurso(800));
    m_btnFinalizar->setCaption(TextoRecurso(802));
    m_btnCancelar->setCaption(TextoRecurso(803));
    m_lblSerie->setText(TextoRecurso(804));
    m_lblNumero->setText(TextoRecurso(805));
    // ValidarRollo and ActualizarCFGImpresora both call into this object, so they need a show to
    // have happened first.
    m_rollo = std::make_unique<CambioRollo>(m_datos.mlngTipoComp);
    m_lblTitulo->setText(m_rollo->textoTitulo());
    // Centres horizontally and places the window a third of the way down; e.g. an area of
    // 1920x1040 at (0,0) with a 380x180 window gives x = 770, y = 286.
    if (const QScreen *pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 3);
    }
}

bool frmCambiarRollo::ValidarRollo()
{
    // texto stays 0 while the input is complete; otherwise it is the resource of the message.
    // Focus goes to the number box unless the series is what is missing.
    int32_t texto = 0;
    QLineEdit *foco = m_txtNumero;
    switch (CambioRollo::ValidarEntrada(m_txtSerie->text(), m_txtNumero->text())) {
    case CambioRollo::Falta::Nada:
        break;
    case CambioRollo::Falta::Serie:
        texto = 810;
        foco = m_txtSerie;
        break;
    case CambioRollo::Falta::Numero:
        texto = 811;
        break;
    case CambioRollo::Falta::NumeroNoEntero:
        texto = 812;
        break;
    }
    if (texto != 0) {
        dialogo().MsgInfo(TextoRecurso(texto), 48, titulo());
        foco->setFocus();
        return false;
    }
    const QString pregunta
        = m_rollo->PreguntaNoConsecutivo(m_txtSerie->text(), m_txtNumero->text());
    // An empty question means the number needs no confirmation.
    if (pregunta.isEmpty())
        return true;
    return dialogo().MsgInfo(pregunta, 292, QStringLiteral("ATENCIÓN")) != kNo;
}

bool frmCambiarRollo::ActualizarCFGImpresora()
{
    try {
        // Raised here so a missing connection reaches mostrarError like a failed write.
        if (!m_datos.mrdoCBase)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        // The hourglass lasts while reloj is in scope, including when Actualizar throws.
        ui::HourglassCursor reloj;
        return m_rollo->Actualizar(*m_datos.mrdoCBase, m_datos.mlngIDSucursal, m_txtSerie->text(),
                                   m_txtNumero->text());
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("ActualizarCFGImpresora"), e);
        return false;
    }
}

void frmCambiarRollo::Aplicar()
{
    if (!ValidarRollo())
        return;
    // The save result goes straight into mblnModificado, so a failed save leaves it false and the
    // dialog open.
    m_datos.mblnModificado = ActualizarCFGImpresora();
    if (m_datos.mblnModificado)
        accept();
}

void frmCambiarRollo::alPulsarEnter(QWidget *control)
{
    // Enter moves on only from a box holding something other than blanks.
    if (auto *caja = qobject_cast<QLineEdit *>(control); caja && !caja->text().trimmed().isEmpty())
        EnviarTab();
}

} // namespace doctypecfg
