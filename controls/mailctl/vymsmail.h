#pragma once

#include "ui/colors.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace common {
class DialogService;
}
namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}
namespace ui {
class PropertyBag;
class vymComboFlat;
} // namespace ui

namespace mailctl {

// The mail composer a form hosts: recipients found by contact category, by contact or typed as
// an address; a subject, a message and the files the host attaches. It sends nothing itself:
// SendMail hands the mail, as one tagged text, to the sender program `envoy` of the
// installation this library belongs to. Lengths are twips, colours VB longs.
//
// A host sets Connect and Usuario, calls NewMail, sets Asunto, adds each file with AddAttach,
// and on its send command calls ValidateMail and, when that returns true, SendMail.
class vymSMail : public QWidget {
    Q_OBJECT
public:
    // The recipient rows' kinds, kept as the data of column 1.
    enum TipoFila { kContacto = 1, kDireccionEscrita = 2 };
    // The search kinds of the kind box.
    enum TipoBusqueda { kCategoria = 0, kPorContacto = 1, kCorreo = 2 };
    static constexpr ui::VbColor kBackColor = static_cast<ui::VbColor>(0x8000000F); // button face

    // `dialogs` shows the control's messages; the control's own dialogs box when null. Not owned.
    explicit vymSMail(QWidget *parent = nullptr, common::DialogService *dialogs = nullptr);

    // The host's connection, used by the searches; not owned.
    void Connect(db::Connection *connection) { m_connection = connection; }
    // Kept as a 16-bit id: a value outside its range fails with an overflow error (6).
    void setUsuario(int32_t usuario);
    void setAsunto(const QString &asunto);
    // Appended to the message on sending; kept for later mails until set again.
    void setBodyHide(const QString &text) { m_bodyHide = text; }
    ui::VbColor BackColor() const { return m_backColor; }
    void setBackColor(ui::VbColor color);

    // Empties the attachment list; recipients, subject and message stay.
    void NewMail();
    // Attaches the file when it exists (a plain, not hidden file); false otherwise. Before the
    // first NewMail there is no list: subscript out of range (9).
    bool AddAttach(const QString &sName, const QString &sPath);
    // Asks whether to go on without a subject, and refuses a mail without recipients.
    bool ValidateMail();
    // Starts the sender program with the tagged mail; false, after saying so with text 904, when
    // there is no attachment list yet, the text is longer than a program argument may be, or the
    // program cannot start. `bShowDialog` has no effect.
    bool SendMail(bool bShowDialog);

    // The sender program: Aplicaciones/envoy of this library's installation unless set.
    QString programaEnvio() const;
    void setProgramaEnvio(const QString &path) { m_programaEnvio = path; }

    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

    // The parts, for hosts that place the focus and for tests.
    ui::vymComboFlat *cfTipo() const { return m_cfTipo; }
    QLineEdit *tDir() const { return m_tDir; }
    grid::FlexGrid *vsPara() const { return m_vsPara; }
    QLineEdit *tAsunto() const { return m_tAsunto; }
    QPlainTextEdit *tMsg() const { return m_tMsg; }
    // The id of the contact or category just chosen into tDir; cleared by every change of its text.
    QString tagDir() const { return m_tagDir; }

signals:
    // Enter was pressed in the message.
    void Go();
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void enterEnDireccion();
    bool AddRecipient(const QString &address);
    void AddContact(const QString &address, const QString &name, int32_t id);
    void AddCategoryContacts(int32_t code);
    bool CheckAddress();
    // A search without the host's connection fails as a search does: with its error text.
    void sinConexion(int texto);
    void seleccionarDireccion();
    void mostrarDireccion(const QString &text, int32_t id);
    QStringList RecipientsText() const;
    QStringList AttachmentsText() const;
    common::DialogService &dialogos() const;

    struct Adjunto {
        QString nombre;
        QString ruta;
    };

    QLabel *m_lbTipo;
    ui::vymComboFlat *m_cfTipo;
    QLineEdit *m_tDir;
    grid::FlexGrid *m_vsPara;
    QLabel *m_lbAsunto;
    QLineEdit *m_tAsunto;
    QLabel *m_lbMsg;
    QPlainTextEdit *m_tMsg;

    common::DialogService *m_dialogs;
    db::Connection *m_connection = nullptr;
    uint8_t m_idioma = 1;
    int16_t m_usuario = 0;
    QString m_bodyHide;
    QString m_tagDir;
    QString m_programaEnvio;
    ui::VbColor m_backColor = kBackColor;
    std::optional<std::vector<Adjunto>> m_adjuntos; // none until the first NewMail
};

} // namespace mailctl
