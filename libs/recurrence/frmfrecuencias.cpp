/*
 * Runs the frequency editor window: one dialog shared through instance(), with a rule panel (type,
 * interval, weekly and monthly choices) and a time-of-day panel that is hidden in the Recurre
 * style. exec() runs LeerIdioma, sets texts and colours, fills the lists, spreads m_frecDef over
 * the controls through showEntries and sizes the window. OK reads the controls back with
 * readEntries and lets componerFrecuencia check and compose them; it then either stores the string
 * in m_frecDef and accepts, or shows the refusal and focuses its entry. An event filter on the
 * boxes, buttons, lists and three labels makes Enter walk the entries in order, fills empty boxes
 * when they gain focus, and lets a label click focus its box.
 */
#include "frmfrecuencias.h"

#include "frequencyform.h"
#include "librarydialog.h"

#include "common/dialogservice.h"
#include "suite/clsutilidades.h"
#include "ui/twips.h"
#include "ui/colors.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace recurrence {

namespace {

// The buttons value passed to MsgInfo for every warning this window shows.
constexpr int kExclamation = 48;
// Window size in twips, converted to pixels by fitToStyle; the shorter height is used for the
// Recurre style, which has no time panel.
constexpr int kWidthTwips = 5880;
constexpr int kHeightTwips = 4290;
constexpr int kHeightWithoutTimeTwips = 2970;

void paintBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without autoFillBackground, the Window colour is not painted on a frame or label.
    widget->setAutoFillBackground(true);
}

QFrame *panel(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QLabel *header(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Creates a widget, forwards the remaining arguments (text, parent) to its constructor, and sets
// its object name.
template <class W, class... Args>
W *named(const QString &name, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

void clearGroup(QButtonGroup *group)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are cleared. The group is then left with no selection, and checkedId()
    // returns -1.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

QPointer<frmFrecuencias> &sharedInstance()
{
    // The QPointer becomes null when the dialog is deleted, so instance() builds a new one
    // afterwards.
    static QPointer<frmFrecuencias> form;
    return form;
}

} // namespace

frmFrecuencias &frmFrecuencias::instance()
{
    // Widgets live on the user-interface thread only, so one instance is that thread's one.
    QPointer<frmFrecuencias> &form = sharedInstance();
    if (!form) {
        form = new frmFrecuencias;
        // The dialog has no parent, so it is deleted when the application object goes away; a null
        // data() makes the delete do nothing.
        qAddPostRoutine([] { delete sharedInstance().data(); });
    }
    return *form;
}

frmFrecuencias::frmFrecuencias(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFrecuencias"));
    // All controls exist from construction, but their texts and list items are set each time
    // exec() runs.
    buildControls();
}

void frmFrecuencias::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    // No bottom margin, so the button strip reaches the window's lower edge.
    layout->setContentsMargins(8, 8, 8, 0);

    // The rule.
    picOcurre = panel(QStringLiteral("picOcurre"), this);
    auto *ocurre = new QGridLayout(picOcurre);
    lTitOcurre = header(QStringLiteral("lTitOcurre"), QStringLiteral(" Ocurre"), picOcurre);
    ocurre->addWidget(lTitOcurre, 0, 0, 1, 2);
    grpOcurre = new QButtonGroup(this);
    auto *types = new QVBoxLayout;
    // Button ids 0-3 are the type values that checkedId() hands to readEntries and that onOcurre
    // receives.
    for (int i = 0; i < 4; ++i) {
        opOcurre[i] = named<QRadioButton>(QStringLiteral("opOcurre_%1").arg(i), picOcurre);
        grpOcurre->addButton(opOcurre[i], i);
        types->addWidget(opOcurre[i]);
    }
    types->addStretch();
    ocurre->addLayout(types, 1, 0, 2, 1);

    auto *interval = new QHBoxLayout;
    lDia = named<QLabel>(QStringLiteral("lDia"), picOcurre);
    // The interval starts as "1", the same default as FrequencyEntries.
    tCada = named<QLineEdit>(QStringLiteral("tCada"), QStringLiteral("1"), picOcurre);
    tCada->setMaximumWidth(40);
    // The buddy makes the label's mnemonic focus the interval box; clicks on the label are handled
    // in eventFilter.
    lDia->setBuddy(tCada);
    lMsgCada = named<QLabel>(QStringLiteral("lMsgCada"), picOcurre);
    interval->addWidget(lDia);
    interval->addWidget(tCada);
    interval->addWidget(lMsgCada);
    interval->addStretch();
    ocurre->addLayout(interval, 1, 1);

    auto *choices = new QVBoxLayout;
    // Stored at index 1, the weekly type, so onOcurre can show it exactly when that type is
    // chosen.
    picCtrlOcurre[1] = named<QWidget>(QStringLiteral("picCtrlOcurre_1"), picOcurre);
    auto *weekly = new QGridLayout(picCtrlOcurre[1]);
    weekly->setContentsMargins(0, 0, 0, 0);
    grpWeek = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        opWeek[i] = named<QRadioButton>(QStringLiteral("opWeek_%1").arg(i), picCtrlOcurre[1]);
        // Id 0 is the start's own weekday and id 1 is the ticked days, matching semanaOpcion.
        grpWeek->addButton(opWeek[i], i);
    }
    weekly->addWidget(opWeek[0], 0, 0, 1, 5);
    weekly->addWidget(opWeek[1], 1, 0, 2, 1, Qt::AlignTop);
    // Monday to Saturday, then Sunday, in two rows.
    const int shown[] = {2, 3, 4, 5, 6, 7, 1};
    for (int i = 0; i < 7; ++i) {
        // chDia is indexed by bit position (1 Sunday). Rows and columns come from i / 4 and i % 4:
        // Monday to Thursday fill row 1, and Sunday (i 6) lands at row 2, column 3.
        const int p = shown[i];
        chDia[p] = named<QCheckBox>(QStringLiteral("chDia_%1").arg(p), picCtrlOcurre[1]);
        weekly->addWidget(chDia[p], 1 + i / 4, 1 + i % 4);
    }
    choices->addWidget(picCtrlOcurre[1]);

    // The monthly choices, at index 2 for the monthly type.
    picCtrlOcurre[2] = named<QWidget>(QStringLiteral("picCtrlOcurre_2"), picOcurre);
    auto *monthly = new QGridLayout(picCtrlOcurre[2]);
    monthly->setContentsMargins(0, 0, 0, 0);
    grpPredeterminado = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        opPredeterminado[i] = named<QRadioButton>(QStringLiteral("opPredeterminado_%1").arg(i), picCtrlOcurre[2]);
        // Ids 0-2 follow mesOpcion: day DD or last day, W-th weekday, same day.
        grpPredeterminado->addButton(opPredeterminado[i], i);
    }
    tPDiaMes = named<QLineEdit>(QStringLiteral("tPDiaMes"), picCtrlOcurre[2]);
    tPDiaMes->setMaximumWidth(40);
    chUltDiaMes = named<QCheckBox>(QStringLiteral("chUltDiaMes"), QStringLiteral("Último día del mes"), picCtrlOcurre[2]);
    cPNroSemana = named<ui::vymComboFlat>(QStringLiteral("cPNroSemana"), picCtrlOcurre[2]);
    cPDiaSemana = named<ui::vymComboFlat>(QStringLiteral("cPDiaSemana"), picCtrlOcurre[2]);
    monthly->addWidget(opPredeterminado[0], 0, 0);
    monthly->addWidget(tPDiaMes, 0, 1);
    monthly->addWidget(chUltDiaMes, 0, 2);
    monthly->addWidget(opPredeterminado[1], 1, 0);
    monthly->addWidget(cPNroSemana, 1, 1);
    monthly->addWidget(cPDiaSemana, 1, 2);
    monthly->addWidget(opPredeterminado[2], 2, 0, 1, 3);
    choices->addWidget(picCtrlOcurre[2]);
    choices->addStretch();
    ocurre->addLayout(choices, 2, 1);
    layout->addWidget(picOcurre);

    // The time of day.
    picHoraria = panel(QStringLiteral("picHoraria"), this);
    auto *horaria = new QGridLayout(picHoraria);
    lTitHora = header(QStringLiteral("lTitHora"), QStringLiteral(" Frecuencia Horaria"), picHoraria);
    horaria->addWidget(lTitHora, 0, 0, 1, 5);
    grpFDiaria = new QButtonGroup(this);
    opFDiaria[0] = named<QRadioButton>(QStringLiteral("opFDiaria_0"), QStringLiteral("&Ocurre a las:"), picHoraria);
    opFDiaria[1] = named<QRadioButton>(QStringLiteral("opFDiaria_1"), QStringLiteral("Oc&urre cada:"), picHoraria);
    // Ids 0 and 1 are the position 7 modes, read back as horaOpcion.
    grpFDiaria->addButton(opFDiaria[0], 0);
    grpFDiaria->addButton(opFDiaria[1], 1);
    tFDHora = named<QLineEdit>(QStringLiteral("tFDHora"), picHoraria);
    tFDCada = named<QLineEdit>(QStringLiteral("tFDCada"), picHoraria);
    cFDTipoCada = named<ui::vymComboFlat>(QStringLiteral("cFDTipoCada"), picHoraria);
    Label26 = named<QLabel>(QStringLiteral("Label26"), QStringLiteral("&Inicio:"), picHoraria);
    tFDHInicio = named<QLineEdit>(QStringLiteral("tFDHInicio"), picHoraria);
    Label27 = named<QLabel>(QStringLiteral("Label27"), QStringLiteral("&Fin:"), picHoraria);
    tFDHFin = named<QLineEdit>(QStringLiteral("tFDHFin"), picHoraria);
    Label26->setBuddy(tFDHInicio);
    Label27->setBuddy(tFDHFin);
    for (QLineEdit *box : {tFDHora, tFDCada, tFDHInicio, tFDHFin})
        box->setMaximumWidth(56);
    horaria->addWidget(opFDiaria[0], 1, 0);
    horaria->addWidget(tFDHora, 1, 1);
    horaria->addWidget(opFDiaria[1], 2, 0);
    horaria->addWidget(tFDCada, 2, 1);
    horaria->addWidget(cFDTipoCada, 2, 2, 1, 2);
    horaria->addWidget(Label26, 3, 0, Qt::AlignRight);
    horaria->addWidget(tFDHInicio, 3, 1);
    horaria->addWidget(Label27, 3, 2, Qt::AlignRight);
    horaria->addWidget(tFDHFin, 3, 3);
    horaria->setColumnStretch(4, 1);
    layout->addWidget(picHoraria);

    picButtons = panel(QStringLiteral("picButtons"), this);
    picButtons->setFrameShape(QFrame::NoFrame);
    auto *buttons = new QHBoxLayout(picButtons);
    bOK = named<ui::vymButtonFlat>(QStringLiteral("bOK"), picButtons);
    bCancel = named<ui::vymButtonFlat>(QStringLiteral("bCancel"), picButtons);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    layout->addStretch();
    layout->addWidget(picButtons);

    // idClicked and clicked fire only on user clicks, not on setChecked, so showEntries and
    // onOcurre call these handlers themselves.
    connect(grpOcurre, &QButtonGroup::idClicked, this, &frmFrecuencias::onOcurre);
    connect(grpWeek, &QButtonGroup::idClicked, this, &frmFrecuencias::onWeek);
    connect(grpPredeterminado, &QButtonGroup::idClicked, this, &frmFrecuencias::onPredeterminado);
    connect(chUltDiaMes, &QCheckBox::clicked, this, &frmFrecuencias::onUltDiaMes);
    connect(grpFDiaria, &QButtonGroup::idClicked, this, &frmFrecuencias::onFDiaria);
    connect(bOK, &ui::vymButtonFlat::Click, this, &frmFrecuencias::onOK);
    connect(bCancel, &ui::vymButtonFlat::Click, this, &frmFrecuencias::onCancel);

    // findChildren sees only widgets that already exist, so this must stay after every control is
    // built. Static labels are left out, except the three whose clicks focus a box.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<ui::vymComboFlat *>(w) || w == lDia || w == Label26 || w == Label27)
            w->installEventFilter(this);
    }
}

int frmFrecuencias::exec()
{
    // Each step goes on when the one before it failed, as the window's loading always did.
    try {
        // An error leaves that step's texts, colours or lists partly set; the entries are still
        // loaded and the window still opens.
        LeerIdioma();
    } catch (const vb::Error &) {
    }
    try {
        prepararVentana();
    } catch (const vb::Error &) {
    }
    try {
        llenarListas();
    } catch (const vb::Error &) {
    }
    // Must come after llenarListas, because showEntries selects list items by their data, and that
    // data exists only once the lists are filled.
    cargarFrecuencia();
    // Sized after the entries are shown, because showing them decides which choice panel is
    // visible.
    fitToStyle();
    return QDialog::exec();
}

void frmFrecuencias::prepararVentana()
{
    setWindowTitle(tituloDialogo());
    for (int i = 0; i < 4; ++i)
        opOcurre[i]->setText(CargarTextoRes(i + 1));
    lDia->setText(CargarTextoRes(6));
    bOK->setCaption(CargarTextoRes(7));
    bCancel->setCaption(CargarTextoRes(8));
    opWeek[0]->setText(CargarTextoRes(30));
    opWeek[1]->setText(CargarTextoRes(22));
    chDia[1]->setText(CargarTextoRes(29));
    // Positions 2-7 (Monday to Saturday) take texts 23-28; Sunday takes text 29.
    for (int p = 2; p <= 7; ++p)
        chDia[p]->setText(CargarTextoRes(p + 21));
    opPredeterminado[0]->setText(CargarTextoRes(31));
    opPredeterminado[1]->setText(CargarTextoRes(32));
    opPredeterminado[2]->setText(CargarTextoRes(30));

    // The time panel is hidden for the Recurre style, and fitToStyle then uses the shorter height.
    const bool withTime = m_style != Recurre;
    picHoraria->setVisible(withTime);
    aplicarColores();
}

void frmFrecuencias::fitToStyle()
{
    // Sized once the panels of the loaded rule are shown, and from scratch: the shared window
    // may have been sized for the other style last time.
    layout()->activate();
    // Drops the minimum that an earlier layout pass set on this shared window, so resize can make
    // it smaller again.
    setMinimumSize(0, 0);
    const int height = ui::twipsToPixels(m_style == Recurre ? kHeightWithoutTimeTwips : kHeightTwips);
    // Each dimension takes the larger of the twips size and the layout's hint, so the window is at
    // least as big as its contents ask for.
    resize(std::max(ui::twipsToPixels(kWidthTwips), minimumSizeHint().width()),
           std::max(height, minimumSizeHint().height()));
}

void frmFrecuencias::aplicarColores()
{
    clsUtilidades utilidades;
    // The button strip and both panel headers get shades of the system button face colour,
    // computed by clsUtilidades.
    const int32_t face = utilidades.ColorRGB(ui::sys::ButtonFace);
    paintBackground(picButtons, ui::toQColor(utilidades.ColorVariante(face, 13)));
    const QColor headerColor = ui::toQColor(utilidades.ColorVariante(face, -32));
    paintBackground(lTitOcurre, headerColor);
    paintBackground(lTitHora, headerColor);
}

void frmFrecuencias::llenarListas()
{
    cPNroSemana->Clear();
    // Week items carry data 1-5 in order, so item W sits at index W-1.
    for (int w = 1; w <= 5; ++w)
        cPNroSemana->AddItemData(CargarTextoRes(32 + w), w);
    cPDiaSemana->Clear();
    // Monday (data 2) to Saturday (7) come first and Sunday (1) is last, so a weekday is found by
    // its data, never by its index.
    for (int d = 2; d <= 7; ++d)
        cPDiaSemana->AddItemData(CargarTextoRes(36 + d), d);
    cPDiaSemana->AddItemData(CargarTextoRes(44), 1);
    cFDTipoCada->Clear();
    // The data matches position 10 of the string: 1 minutes, 2 hours.
    cFDTipoCada->AddItemData(QStringLiteral("Minutos"), 1);
    cFDTipoCada->AddItemData(QStringLiteral("Horas"), 2);
}

void frmFrecuencias::cargarFrecuencia()
{
    // The entries are shown before any message, so a failed load still leaves the default controls
    // behind the box.
    const LoadedFrequency loaded = recurrence::cargarFrecuencia(m_frecDef, m_style);
    showEntries(loaded.entries);
    // A reading error is shown with its detail; an unknown type is only a warning with title text
    // 0.
    if (loaded.error)
        dialogoLibreria().MsgError(loaded.message, {}, {}, loaded.errorDetail);
    else if (!loaded.message.isEmpty())
        dialogoLibreria().MsgInfo(loaded.message, kExclamation, CargarTextoRes(0));
}

void frmFrecuencias::showEntries(const FrequencyEntries &e)
{
    // The window is shared, so options from its last use are cleared before the new entries are
    // set.
    for (QButtonGroup *group : {grpOcurre, grpWeek, grpPredeterminado, grpFDiaria})
        clearGroup(group);

    tCada->setText(e.cada);
    // -1 leaves the group empty, and onWeek(-1) then disables every day box.
    if (e.semanaOpcion >= 0)
        opWeek[e.semanaOpcion]->setChecked(true);
    for (int p = 1; p <= 7; ++p)
        chDia[p]->setChecked(e.dias[p]);
    // Called directly because setChecked does not emit idClicked.
    onWeek(e.semanaOpcion);

    tPDiaMes->setText(e.diaMes);
    chUltDiaMes->setChecked(e.ultimoDia);
    // Week W is at index W-1; -1 clears the selection.
    cPNroSemana->setListIndex(e.nroSemana >= 1 ? e.nroSemana - 1 : -1);
    cPDiaSemana->setListIndex(cPDiaSemana->FindData(e.diaSemana));
    if (e.mesOpcion >= 0)
        opPredeterminado[e.mesOpcion]->setChecked(true);
    onPredeterminado(e.mesOpcion);

    // Set after the weekly and monthly options, so onOcurre picks a default option only when the
    // string gave none.
    opOcurre[std::clamp(e.tipo, 0, 3)]->setChecked(true);
    // Clamped so that an out-of-range type cannot index past the four buttons.
    onOcurre(std::clamp(e.tipo, 0, 3));

    tFDHora->setText(e.hora);
    tFDCada->setText(e.paso);
    cFDTipoCada->setListIndex(cFDTipoCada->FindData(e.unidad));
    tFDHInicio->setText(e.horaInicio);
    tFDHFin->setText(e.horaFin);
    if (e.horaOpcion >= 0)
        opFDiaria[e.horaOpcion]->setChecked(true);
    // With horaOpcion -1 every time box is disabled.
    onFDiaria(e.horaOpcion);
}

FrequencyEntries frmFrecuencias::readEntries() const
{
    FrequencyEntries e;
    // checkedId() is -1 when no type is chosen, which componerFrecuencia composes as a yearly
    // rule.
    e.tipo = grpOcurre->checkedId();
    e.cada = tCada->text();
    e.semanaOpcion = grpWeek->checkedId();
    for (int p = 1; p <= 7; ++p)
        e.dias[p] = chDia[p]->isChecked();
    e.mesOpcion = grpPredeterminado->checkedId();
    e.diaMes = tPDiaMes->text();
    e.ultimoDia = chUltDiaMes->isChecked();
    // The item data of the selection, or -1 when nothing is selected, matching the
    // FrequencyEntries defaults.
    const auto data = [](const ui::vymComboFlat *list) {
        return list->ListIndex() < 0 ? -1 : list->ItemData(list->ListIndex());
    };
    e.nroSemana = data(cPNroSemana);
    e.diaSemana = data(cPDiaSemana);
    e.horaOpcion = grpFDiaria->checkedId();
    e.hora = tFDHora->text();
    e.paso = tFDCada->text();
    e.unidad = data(cFDTipoCada);
    e.horaInicio = tFDHInicio->text();
    e.horaFin = tFDHFin->text();
    return e;
}

QWidget *frmFrecuencias::fieldWidget(FrequencyField field) const
{
    switch (field) {
    case FrequencyField::tCada:
        return tCada;
    case FrequencyField::chDia2:
        return chDia[2];
    case FrequencyField::tPDiaMes:
        return tPDiaMes;
    case FrequencyField::cPNroSemana:
        return cPNroSemana;
    case FrequencyField::cPDiaSemana:
        return cPDiaSemana;
    case FrequencyField::tFDHora:
        return tFDHora;
    case FrequencyField::tFDCada:
        return tFDCada;
    case FrequencyField::cFDTipoCada:
        return cFDTipoCada;
    case FrequencyField::tFDHInicio:
        return tFDHInicio;
    case FrequencyField::tFDHFin:
        return tFDHFin;
    case FrequencyField::None:
        break;
    }
    // FrequencyField::None has no widget; focusWithSelection ignores the null.
    return nullptr;
}

void frmFrecuencias::focusWithSelection(QWidget *widget)
{
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the user type over the refused value at once.
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->selectAll();
}

void frmFrecuencias::setEditable(QWidget *widget, bool enabled)
{
    widget->setEnabled(enabled);
    // Disabled boxes take the button face colour, so they look like the panel behind them.
    const ui::VbColor color = enabled ? ui::sys::WindowBackground : ui::sys::ButtonFace;
    if (auto *list = qobject_cast<ui::vymComboFlat *>(widget)) {
        // The flat list keeps its own colour, so the palette is not used for it.
        list->setBackColor(color);
        return;
    }
    QPalette palette = widget->palette();
    // Base is the palette role a line edit paints its text area with.
    palette.setColor(QPalette::Base, ui::toQColor(color));
    widget->setPalette(palette);
}

void frmFrecuencias::onOcurre(int tipo)
{
    picCtrlOcurre[1]->setVisible(tipo == 1);
    picCtrlOcurre[2]->setVisible(tipo == 2);
    // The unit text after the interval, one text per type 0-3.
    static constexpr int unitText[] = {11, 20, 45, 50};
    lMsgCada->setText(CargarTextoRes(unitText[std::clamp(tipo, 0, 3)]));
    // A default option is picked only when the group is empty, so a loaded or earlier choice is
    // kept.
    if (tipo == 1 && grpWeek->checkedId() < 0) {
        opWeek[0]->setChecked(true);
        onWeek(0);
    } else if (tipo == 2 && grpPredeterminado->checkedId() < 0) {
        opPredeterminado[2]->setChecked(true);
        onPredeterminado(2);
    }
}

void frmFrecuencias::onWeek(int option)
{
    // The day boxes are usable only with the "ticked days" option.
    for (int p = 1; p <= 7; ++p)
        chDia[p]->setEnabled(option == 1);
}

void frmFrecuencias::onPredeterminado(int option)
{
    // The day box is editable only for option 0 while "last day" is unticked.
    setEditable(tPDiaMes, option == 0 && !chUltDiaMes->isChecked());
    // Unchecked "last day" still keeps its tick when another option is chosen; componerFrecuencia
    // reads it only for option 0.
    chUltDiaMes->setEnabled(option == 0);
    setEditable(cPNroSemana, option == 1);
    setEditable(cPDiaSemana, option == 1);
}

void frmFrecuencias::onUltDiaMes()
{
    const bool enabled = !chUltDiaMes->isChecked();
    setEditable(tPDiaMes, enabled);
    // Ticking "last day" empties the day box; if it is unticked, entering the empty box fills in
    // today's day.
    if (!enabled)
        tPDiaMes->clear();
}

void frmFrecuencias::onFDiaria(int option)
{
    setEditable(tFDHora, option == 0);
    for (QWidget *w : {static_cast<QWidget *>(tFDCada), static_cast<QWidget *>(cFDTipoCada),
                       static_cast<QWidget *>(tFDHInicio), static_cast<QWidget *>(tFDHFin)})
        setEditable(w, option == 1);
}

void frmFrecuencias::onOK()
{
    // All checking happens in componerFrecuencia; this handler only acts on its answer.
    const Composition c = componerFrecuencia(readEntries(), m_style);
    if (c.frecuencia) {
        // m_frecDef holds the result for the caller once exec() returns Accepted.
        m_frecDef = *c.frecuencia;
        accept();
    } else if (c.error) {
        // The window title is passed as the form text of the error box.
        dialogoLibreria().MsgError(c.message, {}, windowTitle(), c.errorDetail);
    } else {
        dialogoLibreria().MsgInfo(c.message, kExclamation, c.title);
        // The refused entry gets the focus with its text selected.
        focusWithSelection(fieldWidget(c.focus));
    }
}

void frmFrecuencias::onCancel()
{
    // Cancel leaves m_frecDef empty, so the caller can tell that no string was chosen.
    m_frecDef.clear();
    reject();
}

QWidget *frmFrecuencias::okOrTimeOption() const
{
    if (m_style == Recurre)
        return bOK;
    // After the rule, focus goes to OK in the Recurre style, otherwise to the checked time option,
    // or to option 1 when option 0 is not checked.
    return opFDiaria[0]->isChecked() ? opFDiaria[0] : opFDiaria[1];
}

bool frmFrecuencias::checkTimeBox(QLineEdit *box)
{
    // "9:30" is rewritten as "09:30" in the box.
    if (const std::optional<QString> time = normalizarHora(box->text())) {
        box->setText(*time);
        return true;
    }
    dialogoLibreria().MsgInfo(mensajeFormatoHora(), kExclamation, tituloValidacion());
    // A bad time keeps the focus in its box after the warning.
    box->setFocus();
    return false;
}

// Returns true when Enter is used up here; false passes the key on to the widget.
bool frmFrecuencias::enterMovesFocus(QWidget *from)
{
    QWidget *to = nullptr;
    const auto numericIn = [](const QLineEdit *box, double low, double high) {
        const vb::Variant text(box->text());
        // && stops before CDbl when the text is not numeric.
        return vb::IsNumeric(text) && vb::CDbl(text) >= low && vb::CDbl(text) <= high;
    };
    const auto selected = [](const ui::vymComboFlat *list) { return list->ListIndex() >= 0; };

    // Enter on any type option goes to the interval box.
    if (std::find(opOcurre.begin(), opOcurre.end(), from) != opOcurre.end()) {
        to = tCada;
    } else if (from == tCada) {
        // A non-numeric interval keeps the focus where it is and passes the key on.
        if (!vb::IsNumeric(vb::Variant(tCada->text())))
            return false;
        switch (grpOcurre->checkedId()) {
        case 1:
            // checkedButton() is null when no option is chosen, so the key is passed on.
            to = grpWeek->checkedButton();
            break;
        case 2:
            to = grpPredeterminado->checkedButton();
            break;
        default:
            to = okOrTimeOption();
            break;
        }
    } else if (from == opWeek[0]) {
        to = okOrTimeOption();
    } else if (from == opWeek[1]) {
        to = chDia[2];
    } else if (std::find(chDia.begin() + 1, chDia.end(), from) != chDia.end()) {
        to = okOrTimeOption();
    } else if (from == opPredeterminado[0]) {
        // When "last day" is ticked the day box is disabled, so the focus goes to the checkbox.
        to = tPDiaMes->isEnabled() ? static_cast<QWidget *>(tPDiaMes) : chUltDiaMes;
    } else if (from == opPredeterminado[1]) {
        to = cPNroSemana;
    } else if (from == opPredeterminado[2]) {
        to = okOrTimeOption();
    } else if (from == tPDiaMes) {
        // Same range as componerFrecuencia's check of the day: 1-31.
        if (!numericIn(tPDiaMes, 1, 31))
            return false;
        to = okOrTimeOption();
    } else if (from == cPNroSemana && selected(cPNroSemana)) {
        to = cPDiaSemana;
    } else if (from == cPDiaSemana && selected(cPDiaSemana)) {
        to = okOrTimeOption();
    } else if (from == opFDiaria[0]) {
        to = tFDHora;
    } else if (from == opFDiaria[1]) {
        to = tFDCada;
    } else if (from == tFDHora) {
        // The warning has already been shown; returning true uses up Enter so the focus stays in
        // the box.
        if (!checkTimeBox(tFDHora))
            return true;
        // A fixed time is the last entry, so Enter goes straight to OK.
        to = bOK;
    } else if (from == tFDCada) {
        // Same range as the step check in componerFrecuencia: 1-99.
        if (!numericIn(tFDCada, 1, 99))
            return false;
        to = cFDTipoCada;
    } else if (from == cFDTipoCada && selected(cFDTipoCada)) {
        to = tFDHInicio;
    } else if (from == tFDHInicio) {
        if (!checkTimeBox(tFDHInicio))
            return true;
        to = tFDHFin;
    } else if (from == tFDHFin) {
        if (!checkTimeBox(tFDHFin))
            return true;
        to = bOK;
    }
    // Widgets with no rule, such as OK, Cancel and the "last day" box, keep Enter.
    if (!to)
        return false;
    focusWithSelection(to);
    return true;
}

bool frmFrecuencias::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Return and Enter are handled; other keys go to the widget.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget)
            return enterMovesFocus(widget);
        break;
    }
    case QEvent::FocusIn:
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            // An empty box gets a starting value when entered: step 1, start or fixed time 09:00,
            // end 19:00, and today's day for the day of the month.
            if (box->text().isEmpty()) {
                if (box == tFDCada)
                    box->setText(QStringLiteral("1"));
                else if (box == tFDHInicio || box == tFDHora)
                    box->setText(QStringLiteral("09:00"));
                else if (box == tFDHFin)
                    box->setText(QStringLiteral("19:00"));
                else if (box == tPDiaMes)
                    box->setText(QString::number(QDate::currentDate().day()));
            }
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        // A non-numeric interval is emptied when the box is left, so OK then refuses it with text
        // 803.
        if (watched == tCada && !vb::IsNumeric(vb::Variant(tCada->text())))
            tCada->clear();
        break;
    case QEvent::MouseButtonPress: {
        // A click on a label selects the box it names (SeleccionarCampo).
        QLineEdit *target = watched == Label26 ? tFDHInicio
                            : watched == Label27 ? tFDHFin
                            : watched == lDia    ? tCada
                                                 : nullptr;
        // A disabled box is skipped and the press goes on to the label.
        if (target && target->isEnabled()) {
            focusWithSelection(target);
            // Used up so that the label does not act on the press as well.
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Events not handled above go to QDialog's filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace recurrence
