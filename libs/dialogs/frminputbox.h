#pragma once

#include "inputrequest.h"

#include "common/inputcontrol.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;

namespace ui {
class vymButtonFlat;
}

namespace dialogs {

// The flat input box behind clsDialog::MsgInPut: a message and one value, typed as text or
// entered in the date or amount control, handed back as text.
class frmInPutBox : public QDialog {
    Q_OBJECT
public:
    explicit frmInPutBox(QWidget *parent = nullptr);
    ~frmInPutBox() override;

    void setPrmIdioma(uint8_t language) { m_language = language; }
    void setPrmType(InputKind kind) { m_kind = kind; }
    InputKind prmType() const { return m_kind; }
    void setPrmDefault(const QString &value) { m_default = value; }
    void setPrmMessage(const QString &message) { m_message = message; }
    void setPrmTitle(const QString &title) { m_title = title; }
    // The answer; "" until one is taken.
    const QString &Result() const { return m_result; }

    // Builds the box: look, captions, layout and initial value. False when the control of a
    // date or amount box is not installed, so the box cannot be shown.
    bool load();
    // Places the box's top-left corner on the screen, in twips; -1 keeps it centred.
    void place(int xPos, int yPos);

    QLineEdit *textInput() const { return m_text; }
    common::InputControl *valueControl() const { return m_control.get(); }
    ui::vymButtonFlat *okButton() const { return m_ok; }
    ui::vymButtonFlat *cancelButton() const { return m_cancel; }
    QRect textRect() const { return m_textRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DistribuirIngreso();
    void takeAnswer();

    uint8_t m_language = 0;
    InputKind m_kind = InputKind::Text;
    QString m_default;
    QString m_message;
    QString m_title;
    QString m_result;

    QLineEdit *m_text = nullptr;
    std::unique_ptr<common::InputControl> m_control; // its widget is a child of the box
    ui::vymButtonFlat *m_ok = nullptr;
    ui::vymButtonFlat *m_cancel = nullptr;
    QRect m_textRect;
};

} // namespace dialogs
