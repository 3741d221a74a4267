/*
 * Builds and runs the dialog that mails a report's PDF. The constructor lays out a title, the mail
 * control and a button strip. The first show fills them from the public fields set by the caller,
 * and Enviar lets the control validate and send before the dialog is accepted. Those fields are
 * read only once, at that first show, so setting them afterwards does not change the open mail.
 */
#include "frmenviarmail.h"

#include "mailctl/vymsmail.h"
#include "ui/colors.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "vb/error.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace querydoc {

namespace {

// These colours are ui::VbColor values. The form, both buttons and the mail control take the first
// one, and only the button strip takes the second.
constexpr ui::VbColor kFondoFormulario = 0xDECFCE;
constexpr ui::VbColor kFondoBotones = 0xDED7D6;

// This sets the Window role and turns on auto-fill, without which a plain QWidget such as the
// button strip would not paint the colour.
void pintarFondo(QWidget &w, ui::VbColor color)
{
    QPalette paleta = w.palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    w.setPalette(paleta);
    w.setAutoFillBackground(true);
}

} // namespace

frmEnviarMail::frmEnviarMail(common::DialogService *dialogos, QWidget *parent)
    : QDialog(parent), m_lblTitulo(new QLabel(this)), m_vymSMail(new mailctl::vymSMail(this, dialogos)),
      m_picButtons(new QWidget(this)), m_btnFinalizar(new ui::vymButtonFlat(m_picButtons)),
      m_btnCancelar(new ui::vymButtonFlat(m_picButtons))
{
    setObjectName(QStringLiteral("frmEnviarMail"));
    m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    m_vymSMail->setObjectName(QStringLiteral("vymSMail"));
    m_picButtons->setObjectName(QStringLiteral("picButtons"));
    m_btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_lblTitulo->setWordWrap(true);

    // The buttons keep to the strip's right edge, 120 twips in and 100 twips apart.
    auto *botones = new QHBoxLayout(m_picButtons);
    botones->setContentsMargins(0, ui::twipsToPixels(90), ui::twipsToPixels(120), ui::twipsToPixels(90));
    botones->setSpacing(ui::twipsToPixels(100));
    botones->addStretch(1);
    botones->addWidget(m_btnFinalizar);
    botones->addWidget(m_btnCancelar);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    auto *cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(ui::twipsToPixels(120), ui::twipsToPixels(120), ui::twipsToPixels(120), ui::twipsToPixels(120));
    cabecera->addWidget(m_lblTitulo);
    principal->addLayout(cabecera);
    // Stretch factor 1 gives the mail control all the extra height on resize, while the header and
    // the strip keep their size.
    principal->addWidget(m_vymSMail, 1);
    principal->addWidget(m_picButtons);
    resize(ui::twipsToPixels(7800), ui::twipsToPixels(6600));

    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmEnviarMail::enviar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
}

void frmEnviarMail::showEvent(QShowEvent *event)
{
    // m_cargado limits cargar to the first show, so hiding and reshowing the dialog keeps the
    // recipients and attachments already entered.
    if (!m_cargado) {
        m_cargado = true;
        cargar();
    }
    QDialog::showEvent(event);
}

void frmEnviarMail::cargar()
{
    setWindowTitle(QStringLiteral("Enviar PDF por Mail"));
    m_lblTitulo->setText(
        QStringLiteral("Enviar el comprobante en formato PDF a los siguientes destinatarios."));
    m_btnFinalizar->setCaption(QStringLiteral("Enviar"));
    m_btnCancelar->setCaption(QStringLiteral("Cancelar"));
    pintarFondo(*this, kFondoFormulario);
    pintarFondo(*m_picButtons, kFondoBotones);
    m_btnFinalizar->setBackColor(kFondoFormulario);
    m_btnCancelar->setBackColor(kFondoFormulario);
    try {
        m_vymSMail->setBackColor(kFondoFormulario);
        m_vymSMail->Connect(mrdoCBase);
        m_vymSMail->NewMail();
        m_vymSMail->setUsuario(gintUsuario);
        m_vymSMail->setAsunto(mstrAsunto);
        // An empty path list leaves the mail with no attachment, and returning here skips only the
        // loop.
        if (mstrPathDocAEnviar.isEmpty())
            return;
        // Only files that exist are attached: the control checks each path.
        for (const QString &ruta : mstrPathDocAEnviar.split(QStringLiteral("\r\n")))
            m_vymSMail->AddAttach(QFileInfo(ruta).fileName(), ruta);
    } catch (const vb::Error &) {
        // The form shows with what was prepared; sending still goes through the control's checks.
    }
}

void frmEnviarMail::enviar()
{
    // A refused mail leaves the dialog open for correction; only a sent one accepts it.
    if (!m_vymSMail->ValidateMail())
        return; // the control has said why
    m_vymSMail->SendMail(true);
    accept();
}

} // namespace querydoc
