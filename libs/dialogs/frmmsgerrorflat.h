#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QMenu;

namespace menuctl {
class menuctl;
}
class QPlainTextEdit;

namespace ui {
class vymButtonFlat;
}

namespace dialogs {

// The error box behind clsDialog::MsgError: the message for the user, and on demand the
// technical detail (pending database errors and the caller's description), which the user can
// copy or save as a small report for support.
class frmMsgErrorFlat : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgErrorFlat(QWidget *parent = nullptr);

    void setPrmIdioma(uint8_t language) { m_language = language; }
    void setPrmMessage(const QString &message) { m_message = message; }
    void setPrmTitle(const QString &title) { m_title = title; }
    void setPrmErrDescription(const QString &description) { m_errDescription = description; }
    void setPrmAppForm(const QString &appForm) { m_appForm = appForm; }

    // Builds the box, collapsed, and takes the pending database errors into its detail.
    void load();

    // The report text, copy to the clipboard (with a confirmation), save to a file the user
    // picks, and the same error as a mail to the support address of the settings.
    QString ArmarTextoError() const;
    void CopiarPortapapeles();
    void GrabarArchivo();
    void EnviarReporteCorreo();
    // Saves the report to `path` and confirms; false, silently, when it cannot be written.
    bool saveReport(const QString &path);
    // The file name the save dialog proposes.
    QString proposedFileName() const;

    bool detailShown() const;
    QLabel *messageLabel() const { return m_lMsg; }
    QPlainTextEdit *detailText() const { return m_tError; }
    ui::vymButtonFlat *okButton() const { return m_bOK; }
    ui::vymButtonFlat *saveButton() const { return m_bSave; }
    ui::vymButtonFlat *detailButton() const { return m_bDetail; }
    QMenu *saveMenu() const { return m_saveMenu; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggleDetail();
    void openSaveMenu();
    void setClientHeightTwips(int twips);
    QString detailCaption(bool shown) const;

    uint8_t m_language = 0;
    QString m_message;
    QString m_title;
    QString m_errDescription;
    QString m_appForm;

    QLabel *m_lMsg = nullptr;
    QPlainTextEdit *m_tError = nullptr;
    ui::vymButtonFlat *m_bOK = nullptr;
    ui::vymButtonFlat *m_bSave = nullptr;
    ui::vymButtonFlat *m_bDetail = nullptr;
    QMenu *m_saveMenu = nullptr;
    menuctl::menuctl *m_oMenu = nullptr; // draws m_saveMenu flat
};

} // namespace dialogs
