#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace mailctl {
class vymSMail;
}
namespace ui {
class vymButtonFlat;
}

namespace querydoc {

// The form that mails a report's PDF: the mail control filled with the subject and the files,
// where the user picks the recipients. Sending is the control's: it hands the mail to the sender
// program, and the form never sends anything itself.
class frmEnviarMail : public QDialog {
    Q_OBJECT
public:
    // `dialogos` shows the control's questions and refusals; not owned.
    explicit frmEnviarMail(common::DialogService *dialogos, QWidget *parent = nullptr);

    // Set before the form is shown; it reads them when it first shows.
    db::Connection *mrdoCBase = nullptr;
    QString mstrAsunto;
    // Full paths, one per CR LF line; each is attached under its file name.
    QString mstrPathDocAEnviar;
    int32_t gintUsuario = 0;

    mailctl::vymSMail *correo() const { return m_vymSMail; }
    ui::vymButtonFlat *btnFinalizar() const { return m_btnFinalizar; }
    ui::vymButtonFlat *btnCancelar() const { return m_btnCancelar; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cargar();
    void enviar();

    QLabel *m_lblTitulo;
    mailctl::vymSMail *m_vymSMail;
    QWidget *m_picButtons;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
    bool m_cargado = false;
};

} // namespace querydoc
