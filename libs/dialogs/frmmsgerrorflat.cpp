/*
 * Shows an error message in a fixed-width box laid out in twips, collapsed to its three buttons
 * until the detail button grows it to show the technical detail below. The setters must run before
 * load, which reads them, fills the captions and takes the detail text once from CargarDetalle:
 * the pending database errors, then the caller's description. The detail button's tag holds
 * whether the box is expanded, and toggleDetail resizes the box to match it. Copy, save and mail
 * each build their text from what the box shows at that moment, plus the application form.
 */
#include "frmmsgerrorflat.h"

#include "dialogtexts.h"
#include "displaysettings.h"
#include "screenplacement.h"
#include "errorreport.h"
#include "pendingerrors.h"

#include "menuctl/menuctl.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "vb/strings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

namespace dialogs {

namespace {
// Design geometry in twips.
constexpr int kClientWidthTwips = 5910;
// Bottom edge of the detail button: top 840 plus height 330 gives 1170 twips, and the collapsed
// height adds a small margin to it.
constexpr int kDetailButtonBottom = 840 + 330;
// Bottom edge of the detail text: top 1335 plus height 1335 gives 2670 twips, and the expanded
// height of 2790 adds 120 to it.
constexpr int kDetailTextBottom = 1335 + 1335;
const QString kDefaultMessage = QStringLiteral("Atención, ha ocurrido un error.");

// Every button shares the left edge 4560 and the size 1215 by 330 twips, so only the top differs;
// tops 120, 480 and 840 leave 30 twips between them.
ui::vymButtonFlat *flatButton(QWidget *parent, int topTwips)
{
    auto *button = new ui::vymButtonFlat(parent);
    button->setGeometry(ui::twipsToPixels(4560, topTwips, 1215, 330));
    return button;
}
} // namespace

frmMsgErrorFlat::frmMsgErrorFlat(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Error"));

    auto *icon = new QLabel(this);
    icon->setGeometry(ui::twipsToPixels(180, 180, 480, 480));
    icon->setScaledContents(true);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));

    // The label starts with the default text, and load replaces it only when the caller's message
    // is not blank.
    m_lMsg = new QLabel(kDefaultMessage, this);
    m_lMsg->setGeometry(ui::twipsToPixels(780, 180, 3705, 915));
    m_lMsg->setWordWrap(true);
    m_lMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_bOK = flatButton(this, 120);
    m_bSave = flatButton(this, 480);
    m_bDetail = flatButton(this, 840);
    m_tError = new QPlainTextEdit(this);
    m_tError->setGeometry(ui::twipsToPixels(120, 1335, 5655, 1335));
    m_tError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden until the box is expanded, since the collapsed height ends above it.
    m_tError->hide();
    setTabOrder(m_bOK, m_bSave);
    setTabOrder(m_bSave, m_bDetail);
    setTabOrder(m_bDetail, m_tError);

    m_saveMenu = new QMenu(this);
    m_oMenu = new menuctl::menuctl(this);
    m_oMenu->setMenuForeColorActive(ui::sys::HighlightText);
    m_oMenu->setMenuForeColorInactive(ui::sys::MenuText);
    m_oMenu->setMenuBorderColor(ui::sys::ApplicationWorkspace);
    connect(m_bOK, &ui::vymButtonFlat::Click, this, &QDialog::accept);
    connect(m_bSave, &ui::vymButtonFlat::Click, this, &frmMsgErrorFlat::openSaveMenu);
    connect(m_bDetail, &ui::vymButtonFlat::Click, this, &frmMsgErrorFlat::toggleDetail);
}

void frmMsgErrorFlat::setClientHeightTwips(int twips)
{
    setFixedSize(ui::twipsToPixels(kClientWidthTwips), ui::twipsToPixels(twips));
}

QString frmMsgErrorFlat::detailCaption(bool shown) const
{
    const QString label = CargarTextoRes(43, m_language);
    return shown ? label + QStringLiteral(" <<") : QStringLiteral(">> ") + label;
}

void frmMsgErrorFlat::load()
{
    // Collapsed height: 1170 + 136 = 1306 twips.
    setClientHeightTwips(kDetailButtonBottom + 136);
    m_oMenu->Init();

    const DisplaySettings &look = displaySettings();
    applyTextLook(this, look);
    applyTextLook(m_lMsg, look);
    applyTextLook(m_tError, look);
    m_lMsg->setAutoFillBackground(false);

    // Clearing first keeps a second call to load from adding a second pair of actions to the menu.
    m_saveMenu->clear();
    connect(m_saveMenu->addAction(CargarTextoRes(44, m_language)), &QAction::triggered, this,
            &frmMsgErrorFlat::CopiarPortapapeles);
    connect(m_saveMenu->addAction(CargarTextoRes(45, m_language)), &QAction::triggered, this,
            &frmMsgErrorFlat::GrabarArchivo);
    m_bOK->setCaption(CargarTextoRes(41, m_language));
    m_bSave->setCaption(CargarTextoRes(42, m_language));
    m_bDetail->setCaption(detailCaption(false));
    // An empty tag counts as collapsed in detailShown, so the box opens collapsed.
    m_bDetail->setTag(QString());
    for (ui::vymButtonFlat *button : {m_bOK, m_bSave, m_bDetail})
        applyButtonLook(button, look);

    if (!m_title.isEmpty())
        setWindowTitle(m_title);
    // A message of only blanks keeps the default text.
    if (!vb::Trim(m_message).isEmpty())
        m_lMsg->setText(m_message);
    // The detail is filled once here. Pending errors already contained in the description are
    // dropped, so they are not listed twice.
    m_tError->setPlainText(CargarDetalle(m_errDescription));
    m_bOK->setFocus(Qt::OtherFocusReason);
    centreOnScreen(this);
}

bool frmMsgErrorFlat::detailShown() const
{
    return m_bDetail->Tag() == QLatin1String("1"); // empty at first, which counts as hidden
}

// The tag flips first, and the text's visibility then follows the new tag. Expanding sets the
// height to 2670 + 120 = 2790 twips before the text is shown.
void frmMsgErrorFlat::toggleDetail()
{
    if (!detailShown()) {
        setClientHeightTwips(kDetailTextBottom + 120);
        m_bDetail->setTag(QStringLiteral("1"));
        m_bDetail->setCaption(detailCaption(true));
    } else {
        m_bDetail->setTag(QStringLiteral("0"));
        m_bDetail->setCaption(detailCaption(false));
        setClientHeightTwips(kDetailButtonBottom + 135);
    }
    m_tError->setVisible(detailShown());
}

void frmMsgErrorFlat::openSaveMenu()
{
    // The menu opens at the save button's bottom-left corner, mapped to screen coordinates.
    m_saveMenu->popup(m_bSave->mapToGlobal(QPoint(0, m_bSave->height())));
}

QString frmMsgErrorFlat::ArmarTextoError() const
{
    // Built from the live widgets rather than the setters, so the report holds the title and
    // message as shown, the filled detail and the current time.
    return dialogs::ArmarTextoError({windowTitle(), m_lMsg->text(), m_tError->toPlainText(), m_appForm},
                                    m_language, QDateTime::currentDateTime());
}

void frmMsgErrorFlat::CopiarPortapapeles()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ArmarTextoError());
    QMessageBox::information(this, CargarTextoRes(800, m_language), CargarTextoRes(802, m_language));
}

QString frmMsgErrorFlat::proposedFileName() const
{
    return reportFileName(m_appForm, QDateTime::currentDateTime());
}

void frmMsgErrorFlat::GrabarArchivo()
{
    // Reports go where the user keeps documents: the program's own folder is not theirs to write.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A cancelled dialog returns an empty path, so nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), QDir(folder).filePath(proposedFileName()), QStringLiteral("Texto (*.txt)"));
    if (!path.isEmpty())
        saveReport(path);
}

bool frmMsgErrorFlat::saveReport(const QString &path)
{
    // When the file cannot be written, there is no confirmation and no other message.
    if (!writeReportFile(path, ArmarTextoError()))
        return false;
    QMessageBox::information(this, CargarTextoRes(800, m_language), CargarTextoRes(803, m_language));
    return true;
}

void frmMsgErrorFlat::EnviarReporteCorreo()
{
    // With no support address in the settings, nothing is opened.
    const QString address = QSettings().value(QStringLiteral("Soporte/CorreoErrores")).toString();
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(reportMailLink(
        address, {windowTitle(), m_lMsg->text(), m_tError->toPlainText(), m_appForm}, m_language)));
}

void frmMsgErrorFlat::keyPressEvent(QKeyEvent *event)
{
    // Aceptar is the box's only answer: Esc gives it, as Enter on it does.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace dialogs
