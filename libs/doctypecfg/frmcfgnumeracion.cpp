/*
 * Edits a document kind's numbering held in memory: a series, a starting number and a limit. The
 * caller fills a Numeracion through the setters. On first show InicializarFormulario sets the
 * captions, puts the document name into the heading and turns the values into box texts with
 * TextosNumeracionIniciales. Finalizar runs ValidarNumeracion on the three texts;
 * AplicarNumeracion then writes them back into the same Numeracion, and HayCambios is raised when
 * it reports a change. The dialog is accepted even when nothing changed.
 */
#include "frmcfgnumeracion.h"

#include "recursos.h"

#include "common/dialogservice.h"
#include "ui/vymbuttonflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

// The dialog's messages: a box left empty or not numeric, a series of other than one to nine
// letters.
constexpr int32_t kFaltanDatos = 607;
constexpr int32_t kSerieNoValida = 608;

} // namespace

frmCFGNumeracion::frmCFGNumeracion(QWidget *parent)
    : FormaCFG(parent), m_lblTitulo(new QLabel(contenido())), m_lblSerie(new QLabel(contenido())),
      m_lblNumero(new QLabel(contenido())), m_lblTope(new QLabel(contenido())),
      m_txtSerie(new QLineEdit(contenido())), m_txtNumero(new QLineEdit(contenido())),
      m_txtTope(new QLineEdit(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar")))
{
    setObjectName(QStringLiteral("frmCFGNumeracion"));
    m_txtSerie->setObjectName(QStringLiteral("txtSerie"));
    m_txtNumero->setObjectName(QStringLiteral("txtNumero"));
    m_txtTope->setObjectName(QStringLiteral("txtTope"));
    // A series rolled on at its limit grows past two letters: the box shows it whole, so that
    // confirming the dialog never writes back a shorter series already used.
    m_txtSerie->setMaxLength(int(kLargoSerie));
    // Number and limit are limited in length only; whether they are numeric is judged by
    // ValidarNumeracion.
    m_txtNumero->setMaxLength(7);
    m_txtTope->setMaxLength(7);
    m_lblTitulo->setWordWrap(true);
    m_lblSerie->setBuddy(m_txtSerie);
    m_lblNumero->setBuddy(m_txtNumero);
    m_lblTope->setBuddy(m_txtTope);

    auto *campos = new QGridLayout;
    campos->addWidget(m_lblSerie, 0, 0);
    campos->addWidget(m_txtSerie, 0, 1);
    campos->addWidget(m_lblNumero, 1, 0);
    campos->addWidget(m_txtNumero, 1, 1);
    campos->addWidget(m_lblTope, 2, 0);
    campos->addWidget(m_txtTope, 2, 1);
    campos->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_lblTitulo);
    layout->addLayout(campos);
    layout->addStretch(1);
    resize(400, 210);

    // Each box selects its text on entry and sends Enter to alPulsarEnter.
    for (QLineEdit *caja : {m_txtSerie, m_txtNumero, m_txtTope}) {
        seleccionarAlEntrar(caja);
        capturarEnter(caja);
    }
    setTabOrder(m_txtSerie, m_txtNumero);
    setTabOrder(m_txtNumero, m_txtTope);
    setTabOrder(m_txtTope, m_btnFinalizar);
    setTabOrder(m_btnFinalizar, m_btnCancelar);
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmCFGNumeracion::Aplicar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
}

frmCFGNumeracion::~frmCFGNumeracion() = default;

QString frmCFGNumeracion::Titulo() const
{
    return m_lblTitulo->text();
}

void frmCFGNumeracion::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    // Loading on the first show, not in the constructor, lets properties set between construction
    // and exec() be the ones shown; later shows keep what was typed.
    if (!m_inicializado) {
        m_inicializado = true;
        InicializarFormulario();
    }
}

void frmCFGNumeracion::InicializarFormulario()
{
    setTitulo(TextoRecurso(600));
    // [p] in the heading resource is replaced by the name given to setNombreDocumento.
    m_lblTitulo->setText(TextoRecurso(601).replace(QStringLiteral("[p]"), m_nombre));
    m_lblSerie->setText(TextoRecurso(602));
    m_lblNumero->setText(TextoRecurso(603));
    m_lblTope->setText(TextoRecurso(604));
    m_btnFinalizar->setCaption(TextoRecurso(605));
    m_btnCancelar->setCaption(TextoRecurso(606));
    // If converting the stored values throws, the error is shown and the boxes keep their previous
    // text; the dialog still opens.
    try {
        const TextosNumeracion iniciales = TextosNumeracionIniciales(m_valores);
        m_txtSerie->setText(iniciales.serie);
        m_txtNumero->setText(iniciales.numero);
        m_txtTope->setText(iniciales.tope);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("InicializarFormulario"), e);
    }
}

TextosNumeracion frmCFGNumeracion::textos() const
{
    return {m_txtSerie->text(), m_txtNumero->text(), m_txtTope->text()};
}

bool frmCFGNumeracion::ValidarDatos()
{
    // Every failure except an invalid series shows kFaltanDatos; the switch mostly picks the box
    // to focus.
    QLineEdit *foco = nullptr;
    int32_t mensaje = kFaltanDatos;
    // The stored series goes in as ValidarNumeracion's second input, beside the typed texts.
    switch (ValidarNumeracion(textos(), m_valores.serie)) {
    case FallaNumeracion::Ninguna:
        return true;
    case FallaNumeracion::SerieVacia:
        foco = m_txtSerie;
        break;
    case FallaNumeracion::SerieNoValida:
        foco = m_txtSerie;
        mensaje = kSerieNoValida;
        break;
    case FallaNumeracion::Numero:
        foco = m_txtNumero;
        break;
    case FallaNumeracion::Tope:
        foco = m_txtTope;
        break;
    }
    // The box at fault gets focus before the message is shown.
    foco->setFocus();
    dialogo().MsgInfo(TextoRecurso(mensaje), 48, titulo());
    return false;
}

void frmCFGNumeracion::Aplicar()
{
    if (!ValidarDatos())
        return;
    // A false result from AplicarNumeracion leaves HayCambios as the caller set it, which may
    // already be true.
    if (AplicarNumeracion(textos(), m_valores))
        m_hayCambios = true;
    // Accepted after any valid input, changed or not.
    accept();
}

void frmCFGNumeracion::alPulsarEnter(QWidget *control)
{
    // Enter sets focus on the next box directly rather than sending a tab, and only when the
    // current box passes its test.
    if (control == m_txtSerie) {
        if (!m_txtSerie->text().trimmed().isEmpty())
            m_txtNumero->setFocus();
    } else if (control == m_txtNumero) {
        // Only a number that vb::Val reads as nonzero moves focus on to the limit box.
        if (vb::Val(m_txtNumero->text()) != 0)
            m_txtTope->setFocus();
    } else if (control == m_txtTope) {
        if (vb::Val(m_txtTope->text()) != 0)
            m_btnFinalizar->setFocus();
    }
}

} // namespace doctypecfg
