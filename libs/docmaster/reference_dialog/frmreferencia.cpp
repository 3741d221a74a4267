/*
 * Builds the reference dialog's widgets at fixed twip coordinates and passes user actions on to a
 * ReglasReferencia instance. It then copies the rule object's public state back onto the widgets.
 * Every rule call goes through ejecutar, which raises the busy flag and afterwards calls aplicar
 * to apply titles, enablement, visibility, marks, backgrounds, selection and the requested focus.
 * The rules read and write the boxes through the CajasReferencia overrides at the end of the file.
 * The rule object is created on first show from the public prm_ fields and the two pointers, so
 * those must be set before the window is shown.
 */
#include "frmreferencia.h"

#include "calcctl/calcctl.h"
#include "datectl/vymdate.h"
#include "ui/colors.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace docmaster {

namespace {

using Caja = ReglasReferencia::Caja;

// Colors and sizes are given in twips and converted with twipsToPixels when a widget is placed.
// kAncho and kAlto are the whole window.
constexpr ui::VbColor kFondo = ui::rgb(206, 207, 222);
constexpr ui::VbColor kFondoBotonera = ui::rgb(214, 215, 222);
constexpr ui::VbColor kObligatorio = ui::rgb(245, 245, 220);
constexpr int kAnchoBoton = 1095;
constexpr int kAltoBotonera = 525;
constexpr int kAncho = 3975;
constexpr int kAlto = 2565;

// The palette colour only shows because autoFillBackground is turned on; a plain child QWidget
// does not paint its Window role otherwise.
void pintarFondo(QWidget *w, ui::VbColor color)
{
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    w->setPalette(paleta);
    w->setAutoFillBackground(true);
}

void ubicar(QWidget *w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(ui::twipsToPixels(izquierda, arriba, ancho, alto));
}

// Labels are placed at a twip position and sized to their text. Their & mnemonics reach the boxes
// through the buddies set in the constructor.
QLabel *etiqueta(QWidget *padre, const QString &texto, int izquierda, int arriba)
{
    auto *l = new QLabel(texto, padre);
    l->move(ui::twipsToPixels(izquierda, arriba));
    l->adjustSize();
    return l;
}

// Accepts both the main Return key and the keypad Enter key.
bool esEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

frmReferencia::frmReferencia(QWidget *parent)
    : QDialog(parent), m_cabezal(new QWidget(this)), m_titulo1(new QLabel(m_cabezal)),
      m_titulo2(new QLabel(m_cabezal)), m_lConciliada(new QLabel(m_cabezal)),
      m_etNumero(etiqueta(this, ReglasReferencia::Texto(504), 60, 660)),
      m_tNumero(new QLineEdit(this)),
      m_etImporte(etiqueta(this, ReglasReferencia::Texto(505), 60, 1020)),
      m_tImporte(new calcctl::calcctl(this)),
      m_etPagos(etiqueta(this, ReglasReferencia::Texto(508), 2760, 1020)),
      m_tPagos(new QLineEdit(this)),
      m_etLibrado(etiqueta(this, ReglasReferencia::Texto(506), 60, 1380)),
      m_dFLibrado(new datectl::vymDate(this)),
      m_etVence(etiqueta(this, ReglasReferencia::Texto(507), 60, 1740)),
      m_dFVence(new datectl::vymDate(this)), m_botonera(new QWidget(this)),
      m_ok(new ui::vymButtonFlat(m_botonera)), m_exit(new ui::vymButtonFlat(m_botonera))
{
    setObjectName(QStringLiteral("frmReferencia"));
    setWindowTitle(ReglasReferencia::Texto(500));
    // The window cannot be resized, since every child is placed at absolute positions computed
    // from these twip sizes.
    setFixedSize(ui::twipsToPixels(kAncho), ui::twipsToPixels(kAlto));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    pintarFondo(this, kFondo);

    ubicar(m_cabezal, 0, 0, 4515, 615);
    pintarFondo(m_cabezal, ui::sys::WindowBackground);
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(9);
    negrita.setBold(true);
    m_titulo1->setFont(negrita);
    m_titulo1->setText(QStringLiteral("Disponibilidad Bancaria"));
    m_titulo1->move(ui::twipsToPixels(120, 120));
    m_titulo2->move(ui::twipsToPixels(120, 360));
    m_lConciliada->setText(QStringLiteral("(Conciliada)"));
    m_lConciliada->setStyleSheet(QStringLiteral("color: #0000C0"));
    m_lConciliada->move(ui::twipsToPixels(3120, 360));
    m_lConciliada->adjustSize();
    m_lConciliada->hide();

    ubicar(m_tNumero, 1020, 600, 1515, 315);
    m_tNumero->setMaxLength(15);
    ubicar(m_tImporte, 1020, 960, 1515, 315);
    ubicar(m_tPagos, 3360, 960, 375, 315);
    m_tPagos->setMaxLength(3);
    ubicar(m_dFLibrado, 1020, 1320, 1335, 315);
    ubicar(m_dFVence, 1020, 1680, 1335, 315);
    m_etNumero->setBuddy(m_tNumero);
    m_etImporte->setBuddy(m_tImporte);
    m_etPagos->setBuddy(m_tPagos);
    m_etLibrado->setBuddy(m_dFLibrado);
    m_etVence->setBuddy(m_dFVence);
    // The labels get this filter so that a click on one moves the focus to its buddy, as handled
    // under MouseButtonPress in eventFilter.
    for (QLabel *l : {m_etNumero, m_etImporte, m_etPagos, m_etLibrado, m_etVence})
        l->installEventFilter(this);

    // The required-field marks stand beside the amount, the issue date and the due date.
    const QWidget *junto[] = {m_tImporte, m_dFLibrado, m_dFVence};
    QFont marca = tahoma;
    marca.setPointSizeF(9.75);
    marca.setBold(true);
    // Each mark sits 20 twips past its box's right edge, level with its top. The marks stay hidden
    // until aplicar shows the first r.marcas of them.
    for (int i = 0; i < 3; ++i) {
        m_marcas[i] = new QLabel(QStringLiteral("*"), this);
        m_marcas[i]->setFont(marca);
        m_marcas[i]->setStyleSheet(QStringLiteral("color: #C00000"));
        m_marcas[i]->move(junto[i]->geometry().right() + 1 + ui::twipsToPixels(20),
                          junto[i]->y());
        m_marcas[i]->hide();
    }

    // The button band at the bottom, the buttons 100 twips down, Cancel 80 twips from the right.
    ubicar(m_botonera, 0, kAlto - kAltoBotonera, kAncho, kAltoBotonera);
    pintarFondo(m_botonera, kFondoBotonera);
    // Cancel's left edge is 3975 − 1095 − 80 = 2800 twips; OK sits 100 twips to its left, at 2800
    // − 1095 − 100 = 1605.
    const int izquierdaSalir = kAncho - kAnchoBoton - 80;
    ubicar(m_exit, izquierdaSalir, 100, kAnchoBoton, 315);
    ubicar(m_ok, izquierdaSalir - kAnchoBoton - 100, 100, kAnchoBoton, 315);
    m_ok->setCaption(ReglasReferencia::Texto(502));
    m_exit->setCaption(ReglasReferencia::Texto(503));
    m_ok->setBackColor(kFondo);
    m_exit->setBackColor(kFondo);

    setTabOrder(m_tNumero, m_tImporte);
    setTabOrder(m_tImporte, m_tPagos);
    setTabOrder(m_tPagos, m_dFLibrado);
    setTabOrder(m_dFLibrado, m_dFVence);
    setTabOrder(m_dFVence, m_ok);
    setTabOrder(m_ok, m_exit);

    // Every key of the window passes here first, as Escape must close it from any box, also
    // from the amount box, which would take Escape for itself.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // textEdited fires only for the user's own edits, not for setText. Numbers the rules place
    // through setNumero therefore do not come back here; ponerNumero calls NumeroCambiado itself.
    connect(m_tNumero, &QLineEdit::textEdited, this,
            [this] { ejecutar([](ReglasReferencia &r) { r.NumeroCambiado(); }); });
    // These controls report keys as integer codes. Code 13, the carriage-return code, moves the
    // focus to the box that TrasEnter names next.
    connect(m_tImporte, &calcctl::calcctl::KeyPress, this, [this](int &tecla) {
        if (tecla == 13)
            enterEn(Caja::Importe);
    });
    connect(m_dFLibrado, &datectl::vymDate::KeyPress, this, [this](int &tecla) {
        if (tecla == 13)
            enterEn(Caja::Librado);
    });
    connect(m_dFVence, &datectl::vymDate::KeyPress, this, [this](int &tecla) {
        if (tecla == 13)
            enterEn(Caja::Vence);
    });
    connect(m_ok, &ui::vymButtonFlat::Click, this, &frmReferencia::AceptarDatos);
    // Cancel clears the result flag before closing.
    connect(m_exit, &ui::vymButtonFlat::Click, this, [this] {
        prm_blnOK = false;
        reject();
    });
}

frmReferencia::~frmReferencia() = default;

// The rules are built on the first show only. A later show of the same window keeps the state the
// rules already have.
void frmReferencia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_reglas)
        Cargar();
}

void frmReferencia::Cargar()
{
    // When an input is missing, the window stays without rules: ejecutar, enterEn and the
    // number-box handling in eventFilter then do nothing.
    prm_blnOK = false;
    if (ConexionRDO == nullptr || objReferencia == nullptr)
        return;
    // The window passes itself as the boxes interface; the private base is reachable only from
    // inside a member, as here.
    CajasReferencia &cajas = *this;
    m_reglas = std::make_unique<ReglasReferencia>(*ConexionRDO, *objReferencia, cajas,
                                                  prm_dblImporteAAsignar, prm_lngIDComprobante,
                                                  prm_blnAlDebe, prm_bytEditar);
    ejecutar([](ReglasReferencia &r) { r.Abrir(); });
    // When Abrir asked for no focus, the number box gets it, or Cancel when the number box is
    // disabled.
    if (m_reglas->foco == Caja::Ninguna)
        (m_tNumero->isEnabled() ? static_cast<QWidget *>(m_tNumero) : m_exit)->setFocus();
}

template <typename Regla> void frmReferencia::ejecutar(Regla &&regla)
{
    if (!m_reglas)
        return;
    // The focus the rule asks for moves while still busy: leaving the number box then is the
    // rule's doing, not the user's.
    QScopedValueRollback<bool> ocupado(m_ocupado, true);
    regla(*m_reglas);
    aplicar();
}

void frmReferencia::aplicar()
{
    ReglasReferencia &r = *m_reglas;
    m_titulo1->setText(r.titulo1);
    m_titulo1->adjustSize();
    m_titulo2->setText(r.titulo2);
    m_titulo2->adjustSize();
    m_etNumero->setText(r.etiquetaNumero);
    m_etNumero->adjustSize();
    m_lConciliada->setVisible(r.conciliadaVisible);
    m_tNumero->setEnabled(r.numeroHabilitado);
    // The data boxes are enabled only when both the number and the data are enabled.
    const bool datos = r.numeroHabilitado && r.datosHabilitados;
    m_tImporte->setEnabled(datos);
    m_tPagos->setEnabled(datos);
    m_dFLibrado->setEnabled(datos);
    m_dFVence->setEnabled(datos);
    m_ok->setVisible(r.aceptarVisible);
    m_tPagos->setVisible(r.pagosVisible);
    m_etPagos->setVisible(r.pagosVisible);
    m_dFVence->setVisible(r.venceVisible);
    m_etVence->setVisible(r.venceVisible);
    for (int i = 0; i < 3; ++i)
        m_marcas[i]->setVisible(i < r.marcas);
    // MarcarObligatorios asks for the required colour only on a second failed check; until then
    // the backgrounds keep the system colour.
    const ui::VbColor fondo = r.fondosObligatorios ? kObligatorio : ui::sys::WindowBackground;
    // The amount box's colour is set only when it differs from the current one.
    if (m_tImporte->BackColorDisplay() != fondo)
        m_tImporte->setBackColorDisplay(fondo);
    m_dFLibrado->setBackColor(fondo);
    m_dFVence->setBackColor(fondo);
    if (r.seleccion == ReglasReferencia::Seleccion::Todo)
        m_tNumero->selectAll();
    else if (r.seleccion == ReglasReferencia::Seleccion::UltimosDos)
        m_tNumero->setSelection(m_tNumero->text().size() - 2, 2);
    // Selection and focus requests are one-shot: they are cleared once applied, so the next
    // aplicar does not repeat them.
    r.seleccion = ReglasReferencia::Seleccion::Ninguna;
    // A target that is hidden or disabled is ignored, and the focus stays where it is.
    if (QWidget *w = widgetDe(r.foco); w && w->isVisible() && w->isEnabled())
        w->setFocus();
    r.foco = Caja::Ninguna;
}

QWidget *frmReferencia::widgetDe(Caja caja) const
{
    switch (caja) {
    case Caja::Numero: return m_tNumero;
    case Caja::Importe: return m_tImporte;
    case Caja::Pagos: return m_tPagos;
    case Caja::Librado: return m_dFLibrado;
    case Caja::Vence: return m_dFVence;
    case Caja::Aceptar: return m_ok;
    case Caja::Ninguna: break;
    }
    return nullptr;
}

// Enter in a data box asks the rules which box follows. Ninguna maps to null, and then the focus
// does not move.
void frmReferencia::enterEn(Caja caja)
{
    if (m_reglas)
        if (QWidget *w = widgetDe(m_reglas->TrasEnter(caja)); w && w->isVisible())
            w->setFocus();
}

void frmReferencia::AceptarDatos()
{
    bool aceptado = false;
    // OK closes the window only when Aceptar has written the record.
    ejecutar([&](ReglasReferencia &r) { aceptado = r.Aceptar(); });
    if (aceptado) {
        prm_blnOK = true;
        accept();
    }
}

bool frmReferencia::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Escape is consumed and closes the window from any widget that has this filter.
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == m_tNumero && m_reglas) {
            // Enter in the number box checks the number and, when it is valid, moves on. The key
            // is consumed, so the dialog's default-button handling never sees it.
            if (esEnter(tecla)) {
                ejecutar([](ReglasReferencia &r) { r.ComprobarNumero(true); });
                return true;
            }
            // F4 or Page Down asks the rules for a suggested number.
            if (tecla == Qt::Key_F4 || tecla == Qt::Key_PageDown) {
                ejecutar([](ReglasReferencia &r) { r.Sugerir(); });
                return true;
            }
        }
        if (watched == m_tPagos && esEnter(tecla)) {
            enterEn(Caja::Pagos);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_tNumero && !m_ocupado
               && m_reglas) {
        // Only a move to another box of this window checks the number; a message box taking
        // the focus does not.
        const auto razon = static_cast<QFocusEvent *>(event)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            ejecutar([](ReglasReferencia &r) { r.ComprobarNumero(false); });
    } else if (event->type() == QEvent::FocusIn && watched == m_tPagos) {
        // After the box's own focus handling, which may place the caret.
        QTimer::singleShot(0, m_tPagos, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click on a label focuses its buddy if that box is enabled; the click still passes on
        // to the base filter.
        if (auto *l = qobject_cast<QLabel *>(watched); l && l->buddy() && l->buddy()->isEnabled())
            l->buddy()->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// --- the boxes as the rules see them -------------------------------------------------------

QString frmReferencia::numero() const
{
    return m_tNumero->text();
}

void frmReferencia::setNumero(const QString &texto)
{
    m_tNumero->setText(texto);
}

double frmReferencia::importe() const
{
    return m_tImporte->Text();
}

void frmReferencia::setImporte(double valor)
{
    m_tImporte->setText(vb::Variant(valor));
}

void frmReferencia::setFormatoImporte(const QString &formato)
{
    m_tImporte->setFormato(formato);
}

QString frmReferencia::pagos() const
{
    return m_tPagos->text();
}

void frmReferencia::setPagos(const QString &texto)
{
    m_tPagos->setText(texto);
}

std::optional<vb::Date> frmReferencia::librado() const
{
    // An empty date box reads as no date, which ValidarIngreso treats as a missing required field.
    return m_dFLibrado->HasValue() ? std::optional(m_dFLibrado->Value()) : std::nullopt;
}

void frmReferencia::setLibrado(vb::Date fecha)
{
    m_dFLibrado->setValue(fecha);
}

std::optional<vb::Date> frmReferencia::vence() const
{
    return m_dFVence->HasValue() ? std::optional(m_dFVence->Value()) : std::nullopt;
}

void frmReferencia::setVence(vb::Date fecha)
{
    m_dFVence->setValue(fecha);
}

} // namespace docmaster
