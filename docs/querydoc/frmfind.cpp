/*
 * Implements the non-modal find and filter dialog for a result grid. ShowMe sets it up for finding
 * or filtering on one column, and the fields collect a text or a pair of bounds. accion checks
 * them and emits FindNext, Compare or Filtrar, and the owner then reads the choices through the
 * Find_ getters. The chosen match mode switches between the text field and the bounds, and Enter
 * moves from field to field.
 */
#include "frmfind.h"

#include "ui/colors.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace querydoc {

namespace {

constexpr int kAnchoCampos = 3900;  // twips, the fields' least width
// The list order differs from the codes, so position 1 holds the comparison entry, whose code is
// 3; Find_TypeFind returns the code, not the position.
constexpr int kModoComparacion = 1; // position of the comparison in the mode list

int px(double twips) { return ui::twipsToPixels(twips); }

} // namespace

frmFind::frmFind(QWidget *parent)
    : QDialog(parent, Qt::Tool), m_lbFind(new QLabel(QStringLiteral("B&uscar:"), this)),
      m_cfFind(new QComboBox(this)), m_lbCol(new QLabel(QStringLiteral("Busc&ar en:"), this)),
      m_cfCol(new QComboBox(this)),
      m_lbCoincidir(new QLabel(QStringLiteral("C&oincidir en:"), this)),
      m_cfFindEn(new QComboBox(this)), m_lbMayor(new QLabel(QStringLiteral("&Mayor igual:"), this)),
      m_tMayor(new QLineEdit(this)), m_lbMenor(new QLabel(QStringLiteral("M&enor igual:"), this)),
      m_tMenor(new QLineEdit(this)), m_bfNext(new QPushButton(QStringLiteral("&Siguiente"), this)),
      m_bfCancel(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setModal(false);
    setWindowTitle(QStringLiteral("Buscar"));
    m_cfFind->setEditable(true);
    m_cfFind->setInsertPolicy(QComboBox::NoInsert);
    m_lbFind->setBuddy(m_cfFind);
    m_lbCol->setBuddy(m_cfCol);
    m_lbCoincidir->setBuddy(m_cfFindEn);
    m_lbMayor->setBuddy(m_tMayor);
    m_lbMenor->setBuddy(m_tMenor);
    const std::pair<const char *, int> modos[] = {{"Comienzo del campo", 2},
                                                  {"Comparación de valores o fechas", 3},
                                                  {"Cualquier parte del campo", 0},
                                                  {"Todo el campo", 1}};
    for (const auto &[texto, codigo] : modos)
        m_cfFindEn->addItem(QString::fromUtf8(texto), codigo);
    m_cfFindEn->setCurrentIndex(2);

    // Labels on the left, fields on the right, the bounds below them (shown in the comparison)
    // and the buttons at the bottom right. The dialog takes the height its rows need in each
    // mode, at every font size, so that no control is cut off.
    auto *rejilla = new QGridLayout(this);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    rejilla->setColumnMinimumWidth(1, px(kAnchoCampos));
    int fila = 0;
    for (auto [lb, w] : {std::pair<QWidget *, QWidget *>{m_lbFind, m_cfFind}, {m_lbCol, m_cfCol},
                         {m_lbCoincidir, m_cfFindEn}, {m_lbMayor, m_tMayor}, {m_lbMenor, m_tMenor}}) {
        rejilla->addWidget(lb, fila, 0);
        rejilla->addWidget(w, fila, 1);
        ++fila;
    }
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_bfNext);
    botones->addWidget(m_bfCancel);
    rejilla->addLayout(botones, fila, 0, 1, 2);
    // Without auto-default neither button becomes the dialog's default, so Enter in a field never
    // clicks one; eventFilter and keyPressEvent handle it instead.
    m_bfNext->setAutoDefault(false);
    m_bfCancel->setAutoDefault(false);

    connect(m_bfNext, &QPushButton::clicked, this, [this] { accion(); });
    connect(m_bfCancel, &QPushButton::clicked, this, &QWidget::hide);
    // activated fires only on a user choice, not on the setCurrentIndex above, which is why
    // cambiarModo is also called at the end of the constructor.
    connect(m_cfFindEn, &QComboBox::activated, this, [this] { cambiarModo(); });
    connect(m_cfFind, &QComboBox::editTextChanged, this, &frmFind::TextChange);
    connect(m_tMayor, &QLineEdit::textChanged, this, &frmFind::TextChange);
    connect(m_tMenor, &QLineEdit::textChanged, this, &frmFind::TextChange);
    for (QWidget *w : {static_cast<QWidget *>(m_cfFind), static_cast<QWidget *>(m_cfCol),
                       static_cast<QWidget *>(m_cfFindEn), static_cast<QWidget *>(m_tMayor),
                       static_cast<QWidget *>(m_tMenor)})
        w->installEventFilter(this);
    cambiarModo();
}

// Comparison mode is recognised by the text field being disabled, which cambiarModo keeps in step
// with the mode list.
bool frmFind::Find_IsCompare() const { return !m_cfFind->isEnabled(); }
// The search text comes back lower-cased, while the history in the list keeps the case as typed.
QString frmFind::Find_Text() const { return m_cfFind->currentText().toLower(); }
// -1 means the whole grid; otherwise it is the column number that ShowMe was given.
int16_t frmFind::Find_Col() const { return static_cast<int16_t>(m_cfCol->currentData().toInt()); }
QString frmFind::Find_MayorIgual() const { return m_tMayor->text(); }
QString frmFind::Find_MenorIgual() const { return m_tMenor->text(); }
uint8_t frmFind::Find_TypeFind() const { return static_cast<uint8_t>(m_cfFindEn->currentData().toInt()); }

void frmFind::SetPos(double left, double top)
{
    move(px(left), px(top));
}

void frmFind::ShowMe(QWidget *ownerfrm, const QString &sColName, int16_t iCol, bool bEsFind)
{
    // Colours are applied once, on the first show, from the ps_ values read at that moment.
    if (!m_cargado) {
        m_cargado = true;
        aplicarColores();
    }
    m_esFind = bEsFind;
    m_bfNext->setText(bEsFind ? QStringLiteral("&Siguiente") : QStringLiteral("&Filtrar"));
    setWindowTitle(bEsFind ? QStringLiteral("Buscar") : QStringLiteral("Filtrar"));
    // The column list is rebuilt on each call with the whole grid first and selected; an empty
    // name offers only that entry.
    m_cfCol->clear();
    m_cfCol->addItem(QStringLiteral("Toda la grilla"), -1);
    if (!sColName.isEmpty())
        m_cfCol->addItem(sColName, static_cast<int>(iCol));
    m_cfCol->setCurrentIndex(0);
    // Reparenting keeps the tool window with the calling form. windowFlags are passed again
    // because setParent alone would reset them.
    if (ownerfrm && parentWidget() != ownerfrm)
        setParent(ownerfrm, windowFlags());
    show();
    raise();
    activateWindow();
    if (m_cfFind->isEnabled())
        m_cfFind->setFocus();
}

void frmFind::accion()
{
    if (m_cfFind->isEnabled()) {
        const QString texto = m_cfFind->currentText();
        if (texto.isEmpty()) {
            m_cfFind->setFocus();
            return;
        }
        // The typed text goes to the top of the history unless it is already there; a repeat found
        // further down is added again.
        if (m_cfFind->count() == 0 || m_cfFind->itemText(0) != texto) {
            m_cfFind->insertItem(0, texto);
            m_cfFind->setCurrentIndex(0);
        }
    } else if (m_tMayor->text().trimmed().isEmpty() && m_tMenor->text().trimmed().isEmpty()) {
        m_tMayor->setFocus();
        return;
    }
    // Filtering fires once and closes the dialog, while finding stays open so that Siguiente can
    // be pressed again and again.
    if (!m_esFind) {
        emit Filtrar();
        hide();
    } else if (m_cfFind->isEnabled()) {
        emit FindNext();
    } else {
        emit Compare();
    }
}

void frmFind::cambiarModo()
{
    const bool comparar = m_cfFindEn->currentIndex() == kModoComparacion;
    m_cfFind->setEnabled(!comparar);
    QPalette paleta = m_cfFind->palette();
    // The disabled text field takes the button colour as its base, so it looks greyed out beside
    // the bounds.
    paleta.setColor(QPalette::Base, palette().color(comparar ? QPalette::Button : QPalette::Base));
    m_cfFind->setPalette(paleta);
    m_tMayor->setEnabled(comparar);
    m_tMenor->setEnabled(comparar);
    m_lbMayor->setVisible(comparar);
    m_tMayor->setVisible(comparar);
    m_lbMenor->setVisible(comparar);
    m_tMenor->setVisible(comparar);
}

void frmFind::aplicarColores()
{
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, ui::toQColor(static_cast<ui::VbColor>(ps_TFondo)));
    setPalette(fondo);
    setAutoFillBackground(true);
    for (QLabel *lb : {m_lbFind, m_lbCol, m_lbCoincidir, m_lbMayor, m_lbMenor}) {
        QPalette p = lb->palette();
        p.setColor(QPalette::WindowText, ui::toQColor(static_cast<ui::VbColor>(ps_TTitulo)));
        lb->setPalette(p);
    }
    for (QPushButton *b : {m_bfNext, m_bfCancel}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, ui::toQColor(static_cast<ui::VbColor>(ps_BFondo)));
        b->setPalette(p);
    }
}

bool frmFind::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter steps forward: in the text it runs the action, the column moves to the mode, the mode
    // moves to the first bound or to Siguiente, and the bounds lead on to Siguiente.
    if (watched == m_cfFind)
        accion();
    else if (watched == m_cfCol)
        m_cfFindEn->setFocus();
    else if (watched == m_cfFindEn)
        (m_cfFindEn->currentIndex() == kModoComparacion ? static_cast<QWidget *>(m_tMayor)
                                                        : static_cast<QWidget *>(m_bfNext))
            ->setFocus();
    else if (watched == m_tMayor)
        m_tMenor->setFocus();
    else if (watched == m_tMenor)
        m_bfNext->setFocus();
    // Every Enter on a watched field is consumed, so it never reaches the dialog's own key
    // handling.
    return true;
}

void frmFind::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Escape hides the dialog only when no modifier is held, ignoring the keypad flag; with a
    // modifier it is swallowed as well.
    if (event->key() == Qt::Key_Escape) {
        if (mods == Qt::NoModifier)
            hide();
        return;
    }
    // Enter is handled by each field; the dialog has no default button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace querydoc
