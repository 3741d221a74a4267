/*
 * Each box method first claims its kind's per-thread slot, then builds its flat form with the
 * stored language. It hands the form the prompt and title, loads it, runs it modally and returns
 * the form's result. Any std::exception while building or running a box is caught and turned into
 * the empty answer. The colour and font accessors read and write the thread's DisplaySettings,
 * which the forms read in their load.
 */
#include "clsdialog.h"

#include "dialogtexts.h"
#include "displaysettings.h"
#include "frminputbox.h"
#include "frmmsgboxflat.h"
#include "frmmsgerrorflat.h"
#include "inputrequest.h"

#include "vb/strings.h"

#include <QApplication>

#include <exception>

namespace dialogs {

namespace {

// Each kind of box exists once per thread: while one is open, another of its kind is refused.
enum BoxKind { MessageBox, InputBox, ErrorBox, BoxKinds };

// Guard over one box kind's slot. The constructor records whether the slot was free and marks it
// open. Only a guard that acquired the slot clears it, so a refused nested request leaves the
// outer box's slot taken. Copying is deleted so a slot can never be cleared twice.
class OpenBox {
public:
    explicit OpenBox(BoxKind kind) : m_kind(kind), m_acquired(!open()[kind]) { open()[kind] = true; }
    ~OpenBox()
    {
        if (m_acquired)
            open()[m_kind] = false;
    }
    OpenBox(const OpenBox &) = delete;
    OpenBox &operator=(const OpenBox &) = delete;
    bool acquired() const { return m_acquired; }

private:
    // Function-local thread_local array, zero-initialised, holding one flag per BoxKind for each
    // thread.
    static bool *open()
    {
        thread_local bool boxes[BoxKinds] = {};
        return boxes;
    }
    BoxKind m_kind;
    bool m_acquired;
};

// The active window, or null when the application has none, in which case the box has no parent.
QWidget *boxParent()
{
    return QApplication::activeWindow();
}

} // namespace

clsDialog::clsDialog()
{
    // Replaces the whole thread's set with defaults, which discards colours and fonts set through
    // any earlier instance on that thread.
    displaySettings() = DisplaySettings();
}

ui::VbColor clsDialog::msgBackColor() const { return displaySettings().backColor; }
void clsDialog::setMsgBackColor(ui::VbColor color) { displaySettings().backColor = color; }
ui::VbColor clsDialog::msgForeColor() const { return displaySettings().foreColor; }
void clsDialog::setMsgForeColor(ui::VbColor color) { displaySettings().foreColor = color; }
ui::VbColor clsDialog::msgButtonColor() const { return displaySettings().buttonColor; }
void clsDialog::setMsgButtonColor(ui::VbColor color) { displaySettings().buttonColor = color; }
ui::VbColor clsDialog::msgButtonForeColor() const { return displaySettings().buttonForeColor; }
void clsDialog::setMsgButtonForeColor(ui::VbColor color) { displaySettings().buttonForeColor = color; }
QString clsDialog::msgFont() const { return displaySettings().font; }
void clsDialog::setMsgFont(const QString &font) { displaySettings().font = font; }
// The size is stored as int and narrowed to int16_t here.
int16_t clsDialog::msgFontSize() const { return int16_t(displaySettings().fontSize); }
void clsDialog::setMsgFontSize(int16_t size) { displaySettings().fontSize = size; }

void clsDialog::setMsgIdioma(uint8_t language)
{
    m_language = (language == Spanish || language == English) ? language : uint8_t(Spanish);
}

int clsDialog::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    // The guard lives outside the try, so the slot is released on every return path, including
    // after an exception.
    OpenBox guard(MessageBox);
    if (!guard.acquired())
        return 0;
    try {
        frmMsgBoxFlat box(boxParent());
        box.setPrmIdioma(m_language);
        box.setPrmMessage(prompt);
        box.setPrmSetButtonStyle(buttons);
        // Text 28 is the set's word for "Attention".
        box.setPrmTitle(title == QStringLiteral("ATENCIÓN") ? CargarTextoRes(28, m_language) : title);
        box.load();
        box.exec();
        return box.Result();
    } catch (const std::exception &) {
        return 0;
    }
}

QString clsDialog::MsgInPut(const QString &prompt, const QString &title, QString *defaultValue,
                            int xPos, int yPos)
{
    OpenBox guard(InputBox);
    if (!guard.acquired())
        return {};
    try {
        // takeInputKind reads the kind from the default and may rewrite it. The rewritten default
        // is handed back to the caller through defaultValue.
        QString initial = defaultValue ? *defaultValue : QString();
        const InputKind kind = takeInputKind(initial);
        if (defaultValue)
            *defaultValue = initial;
        frmInPutBox box(boxParent());
        box.setPrmIdioma(m_language);
        box.setPrmDefault(initial);
        box.setPrmMessage(prompt);
        box.setPrmTitle(title == QStringLiteral("Ingreso") ? CargarTextoRes(3, m_language) : title);
        box.setPrmType(kind);
        // load fails when the input control cannot be created, and the answer is then "".
        if (!box.load())
            return {};
        // Placing happens after load because load centres the box. place only moves it when a
        // position is given.
        box.place(xPos, yPos);
        box.exec();
        return box.Result();
    } catch (const std::exception &) {
        return {};
    }
}

void clsDialog::MsgError(const QString &prompt, const QString &title, const QString &appForm,
                         const QString &errDesc)
{
    OpenBox guard(ErrorBox);
    if (!guard.acquired())
        return;
    try {
        frmMsgErrorFlat box(boxParent());
        box.setPrmIdioma(m_language);
        box.setPrmAppForm(appForm);
        box.setPrmErrDescription(vb::Trim(errDesc));
        box.setPrmMessage(prompt);
        // Only an empty title, not a particular word, is replaced by text 28.
        box.setPrmTitle(title.isEmpty() ? CargarTextoRes(28, m_language) : title);
        box.load();
        box.exec();
    } catch (const std::exception &) {
    }
}

} // namespace dialogs
