/*
 * The line editor panel: two overlapping account boxes (debit, credit), a currency combo and three
 * calculator boxes (amount, rate, other-currency amount) that show and edit the `ModeloLinea` held
 * by `LineaModelo`. `Mostrar` copies the model into the boxes, while the Enter, focus-change and
 * typing handlers read the boxes back into the model. Accounts are resolved through
 * `BuscarCuenta`, amounts are converted by the model, and `entregar` checks the line before
 * calling `editOK`. Boxes are numbered 1 to 6 in that order for focus, events and layout arrays.
 * Positions are twips at 15 per pixel, and the layout, colours, font, height and two-accounts
 * option are persisted through a property bag.
 */
#include "lineavista.h"

#include "calcctl/calcctl.h"
#include "ui/propertybag.h"
#include "vb/conversion.h"
#include "ui/vymcomboflat.h"

#include <QApplication>
#include <QFocusEvent>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace journaldoc {

namespace {

// Keys are compared as character codes; `kFueraDeRango` is the message number shown for an amount
// outside what the journal can store.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kFueraDeRango = 937;
// A fixed conversion. Example: the default height of 315 twips becomes 21 pixels.
constexpr int kTwipsPorPixel = 15;
constexpr int kAltoPorDefecto = 315;
constexpr int kTopCajas = 10;
constexpr uint32_t kColorDetras = 0xEFEFEF;
// Indexed by box number minus 1, like the `left` and `ancho` arrays of `CajasLinea`.
const char *const kLeft[] = {"LeftDebe", "LeftHaber", "LeftMoneda",
                             "LeftImporteCta", "LeftImporteTC", "LeftImporteMC"};
const char *const kWidth[] = {"WidthDebe", "WidthHaber", "WidthMoneda",
                              "WidthImporteCta", "WidthImporteTC", "WidthImporteMC"};

// Every box is 1000 twips wide, and the credit box's left is 500; the other positions keep the
// defaults of `CajasLinea`.
CajasLinea CajasPorDefecto()
{
    CajasLinea c;
    c.ancho.fill(1000);
    c.left[1] = 500;
    return c;
}

int pixeles(int twips)
{
    // Integer division truncates. Example: 1000 twips becomes 66 pixels.
    return twips / kTwipsPorPixel;
}

} // namespace

LineaVista::LineaVista(LineaModelo &linea, BuscarCuenta &buscar, std::function<void()> editOK,
                       std::function<void(int)> tecla, std::function<void(int)> mensaje,
                       QWidget *parent)
    : QWidget(parent), m_linea(linea), m_buscar(buscar), m_editOK(std::move(editOK)),
      m_tecla(std::move(tecla)), m_mensaje(std::move(mensaje)), m_debe(new QLineEdit(this)),
      m_haber(new QLineEdit(this)), m_moneda(new ui::vymComboFlat(this)),
      m_importe(new calcctl::calcctl(this)), m_tasa(new calcctl::calcctl(this)),
      m_importeMC(new calcctl::calcctl(this))
{
    m_cajas = CajasPorDefecto();
    m_alto = kAltoPorDefecto;
    // The filter sees focus, mouse and key events on the boxes themselves; the combo's own signals
    // below handle most of its events.
    for (QWidget *w : {static_cast<QWidget *>(m_debe), static_cast<QWidget *>(m_haber),
                       static_cast<QWidget *>(m_moneda)})
        w->installEventFilter(this);
    for (calcctl::calcctl *c : {m_importe, m_tasa, m_importeMC}) {
        // A calculator takes the focus in its inner text box, so the filter goes there; `caja`
        // maps that child back to its calculator through its parent.
        if (auto *texto = c->findChild<QLineEdit *>())
            texto->installEventFilter(this);
        connect(c, &calcctl::calcctl::MouseDown, this,
                [this, c](int &boton, int &shift, float &x, float &y) {
                    emit MouseDownCtrl(caja(c), boton, shift, x, y);
                });
        connect(c, &calcctl::calcctl::KeyDown, this,
                [this, c](int &codigo, int &shift) { emit KeyDownCtrl(caja(c), codigo, shift); });
    }
    connect(m_moneda, &ui::vymComboFlat::KeyDown, this, [this](int &codigo, int shift) {
        emit KeyDownCtrl(3, codigo, shift);
    });
    // Entering the combo reports it as box 3 and prepares the currency. That step may move the
    // focus on to the amount once the event is over.
    connect(m_moneda, &ui::vymComboFlat::GotFocus, this, [this] {
        emit MouseDownCtrl(3, 0, 0, 0, 0);
        emit GotFocusCtrl(3);
        prepararMoneda(true);
        ordenarCajasCuenta();
    });
    // A panel that is being hidden does not commit the currency choice.
    connect(m_moneda, &ui::vymComboFlat::LostFocus, this, [this] {
        emit LotFocusCtrl(3);
        if (isVisible())
            confirmarMoneda();
    });
    connect(m_moneda, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // `Mostrar` refills the combo and sets its index, which fires this signal; `m_mostrando`
        // keeps that from being written back into the model. The index −1 left after clearing is
        // ignored.
        if (!m_mostrando && indice >= 0)
            m_linea.Modelo().Seleccionar(static_cast<int16_t>(m_moneda->ItemData(indice)));
    });
    connect(m_moneda, &ui::vymComboFlat::KeyPress, this, [this](int &caracter) {
        if (caracter != kEnter)
            return;
        // Zeroing the character consumes the Enter, so the combo does not act on it too.
        caracter = 0;
        confirmarMoneda();
        Enfocar(4);
    });
    // The editor asks for the focus before the panel is laid out and shown: it is given once the
    // current event is over.
    m_linea.EnfocarVista = [this] {
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                SetFocusCtrl(m_linea.CajaEnfocada(), m_linea.CaracterRecibido());
        });
    };
    ubicar();
    connect(m_debe, &QLineEdit::textEdited, this,
            [this](const QString &texto) { cambioCuenta(true, texto); });
    connect(m_haber, &QLineEdit::textEdited, this,
            [this](const QString &texto) { cambioCuenta(false, texto); });
    // Gives each calculator the same handling: Enter reads and converts its value, and Escape goes
    // to the owner's key callback.
    const auto enter = [this](calcctl::calcctl *caja, ModeloLinea::Caja cual) {
        connect(caja, &calcctl::calcctl::KeyPress, this, [this, cual](int &caracter) {
            if (caracter == kEnter) {
                caracter = 0;
                enterImporte(cual);
            }
        });
        connect(caja, &calcctl::calcctl::KeyDown, this, [this](int &codigo, int &) {
            if (codigo == kEscape)
                m_tecla(kEscape);
        });
    };
    enter(m_importe, ModeloLinea::kImporte);
    enter(m_tasa, ModeloLinea::kTasa);
    enter(m_importeMC, ModeloLinea::kImporteMC);
}

LineaVista::~LineaVista()
{
    // The callback captures this panel, so the model must not call it after the panel is gone.
    m_linea.EnfocarVista = nullptr;
}

void LineaVista::Mostrar()
{
    ModeloLinea &m = m_linea.Modelo();
    // Set for the whole refresh and restored on return, so signals fired while the boxes are
    // filled are not taken as user edits.
    const QScopedValueRollback<bool> mostrando(m_mostrando, true);
    setVisible(m_linea.Visible());
    // A label being typed keeps its caret.
    if (m_debe->text() != m.debe.texto)
        m_debe->setText(m.debe.texto);
    if (m_haber->text() != m.haber.texto)
        m_haber->setText(m.haber.texto);
    // The combo is rebuilt on every refresh, and the item whose code equals the model's selection
    // is then selected. When no item matches, nothing is selected.
    m_moneda->Clear();
    for (int16_t moneda : m.Monedas())
        m_moneda->AddItemData(m_linea.Simbolo(moneda), moneda);
    for (int i = 0; i < m_moneda->count(); ++i) {
        if (m_moneda->ItemData(i) == m.Seleccionada())
            m_moneda->setListIndex(i);
    }
    // Reports currency symbols wider than the combo's configured width, so the container can
    // react.
    if (AnchoMoneda() > m_cajas.ancho[2])
        emit MonedaAngosta();
    const auto mostrar = [](calcctl::calcctl *caja, const CajaImporte &valor) {
        // The format is set before the text, so the value shows in the currency's format; a box
        // with no value is emptied instead.
        caja->setFormato(valor.formato);
        if (valor.TieneValor())
            caja->setText(vb::Variant(valor.Valor()));
        else
            caja->Clean();
        caja->setEnabled(valor.habilitada);
    };
    mostrar(m_importe, m.importe);
    mostrar(m_tasa, m.tasa);
    mostrar(m_importeMC, m.importeMC);
    ordenarCajasCuenta();
}

void LineaVista::Enfocar(int caja)
{
    QWidget *const cajas[] = {m_debe, m_haber, m_moneda, m_importe, m_tasa, m_importeMC};
    // Numbers outside 1 to 6 are ignored.
    if (caja < 1 || caja > 6)
        return;
    QWidget *w = cajas[caja - 1];
    // A calculator box takes the keys in its text.
    if (auto *texto = caja >= 4 ? w->findChild<QLineEdit *>() : nullptr)
        w = texto;
    w->setFocus();
}

void LineaVista::SetFocusCtrl(int caja, int caracter)
{
    ModeloLinea &m = m_linea.Modelo();
    const int pedida = caja;
    // Worked out from the box that was asked for, before any redirection below. `CompletarFoco`
    // also receives that original request in `pedida`.
    const bool tecleadoEnImporte = caracter > 0 && (caja == 3 || caja == 4);
    // Prepares the model for a focus change; `CompletarFoco` finishes it further down, once the
    // target box is known.
    m.IniciarFoco();
    // An account box gives way to the other side's when only that side holds an account, and
    // the typed character is then dropped.
    if (caja == 1 && m.haber.id > 0 && m.debe.id == 0)
        caja = 2, caracter = 0;
    else if (caja == 2 && m.haber.id == 0 && m.debe.id > 0)
        caja = 1, caracter = 0;
    else if ((caja == 5 && !m.tasa.habilitada) || (caja == 6 && !m.importeMC.habilitada))
        caja = 4, caracter = 0;
    else if (caja < 1 || caja > 6)
        caja = 1;
    // The currency combo is never the target: box 3 goes to the amount. Example: box 3 with '7'
    // typed gives box 4 and an amount of 7.
    if (caja == 3)
        caja = 4;
    const bool digito = caja >= 4 && caracter >= '0' && caracter <= '9';
    if (digito) {
        // The digit that opened the line starts the amount instead of replacing a selection.
        cajaImporte(static_cast<ModeloLinea::Caja>(caja - 3))->setSelGotFocus(false);
        // The digit's value goes into the model's amount, so `Mostrar` already shows a value.
        valorImporte(m, static_cast<ModeloLinea::Caja>(caja - 3)).valor = caracter - '0';
    }
    m.CompletarFoco(pedida, tecleadoEnImporte);
    Mostrar();
    // A character typed into an account box starts a new search text: that side is reset to an
    // empty account whose text is just that character. The caret is placed after it further down.
    if (caja <= 2 && caracter > 0) {
        QLineEdit *cuenta = caja == 1 ? m_debe : m_haber;
        CuentaLinea &lado = caja == 1 ? m.debe : m.haber;
        lado = CuentaLinea{};
        lado.texto = QString(QChar(caracter));
        cuenta->setText(lado.texto);
    }
    // The digit shows as typed, not in the amount's format, so the next keys follow it.
    if (digito)
        if (auto *texto
            = cajaImporte(static_cast<ModeloLinea::Caja>(caja - 3))->findChild<QLineEdit *>())
            texto->setText(QString(QChar(caracter)));
    Enfocar(caja);
    if (caja <= 2 && caracter > 0)
        (caja == 1 ? m_debe : m_haber)->setCursorPosition(1);
}

// Enter on an account box. An empty box moves on: debit goes to credit, and credit goes to debit
// when there is no debit account, otherwise to the currency. Text that is not yet an account is
// resolved first; when that fails, the box is selected again. With two accounts allowed and no
// credit account yet, the debit goes to the credit box; otherwise the currency is chosen.
void LineaVista::enterCuenta(bool debe)
{
    ModeloLinea &m = m_linea.Modelo();
    QLineEdit *caja = debe ? m_debe : m_haber;
    const CuentaLinea &lado = debe ? m.debe : m.haber;
    if (caja->text().isEmpty()) {
        if (debe)
            Enfocar(2);
        else if (m.debe.id < 1)
            Enfocar(1);
        else
            seleccionarMoneda();
        return;
    }
    const bool resuelta = lado.id >= 1 || resolverCuenta(debe);
    if (!resuelta) {
        caja->selectAll();
        caja->setFocus();
        return;
    }
    if (debe && m.haber.id < 1 && m.permitirDosCuentas) {
        Mostrar();
        Enfocar(2);
        return;
    }
    seleccionarMoneda();
}

bool LineaVista::resolverCuenta(bool debe)
{
    QLineEdit *caja = debe ? m_debe : m_haber;
    // `dejarCuenta` checks this flag, so the focus lost to the picker does not start a second
    // search.
    const QScopedValueRollback<bool> resolviendo(m_resolviendo, true);
    // The container is disabled while the search runs and enabled again when it returns.
    emit EnabledContenedor(false);
    const bool resuelta = m_linea.ResolverCuenta(debe, caja->text(), m_buscar);
    emit EnabledContenedor(true);
    // The picker is a window of its own; not every desktop gives the keyboard back to this
    // one when it closes, and the next keys would reach a box that never saw the focus.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    return resuelta;
}

// Typing over a resolved account clears that side in the model and refreshes the panel, so the
// text no longer stands for the old account. The typed text is stored after the clear, so it is
// not lost; the check in `Mostrar` keeps the caret.
void LineaVista::cambioCuenta(bool debe, const QString &texto)
{
    ModeloLinea &m = m_linea.Modelo();
    const bool resuelta = (debe ? m.debe : m.haber).id >= 1;
    if (resuelta)
        m.LimpiarLado(debe);
    (debe ? m.debe : m.haber).texto = texto;
    if (resuelta)
        Mostrar();
}

void LineaVista::dejarCuenta(bool debe)
{
    QLineEdit *caja = debe ? m_debe : m_haber;
    const CuentaLinea &lado = debe ? m_linea.Modelo().debe : m_linea.Modelo().haber;
    // Nothing to do while a search is running, while hidden, for an empty box, or for text that
    // already resolved to an account.
    if (m_resolviendo || !isVisible() || caja->text().isEmpty() || lado.id >= 1)
        return;
    if (resolverCuenta(debe)) {
        Mostrar();
        return;
    }
    // The focus is already on its way elsewhere: it is taken back once it has arrived.
    QTimer::singleShot(0, this, [caja] {
        caja->setFocus();
        caja->selectAll();
    });
}

// Runs only when the model reports that the currency needs preparing. Whether the combo had a
// selection is read before `Mostrar` refills it.
void LineaVista::prepararMoneda(bool combo)
{
    if (!m_linea.Modelo().PrepararMoneda())
        return;
    const bool sinMoneda = m_moneda->currentIndex() < 0;
    Mostrar();
    // Only a visit to the combo that finds no currency selected moves the focus on, once the focus
    // event is over.
    if (combo && sinMoneda)
        QTimer::singleShot(0, this, [this] { Enfocar(4); });
}

void LineaVista::confirmarMoneda()
{
    m_linea.Modelo().ConfirmarMoneda();
    Mostrar();
}

// Confirms the currency and lets the model offer the difference amount before the focus moves to
// the amount box.
void LineaVista::seleccionarMoneda()
{
    ModeloLinea &m = m_linea.Modelo();
    m.ConfirmarMoneda();
    m.OfrecerDiferencia();
    Mostrar();
    Enfocar(4);
}

calcctl::calcctl *LineaVista::cajaImporte(ModeloLinea::Caja caja) const
{
    return caja == ModeloLinea::kImporte ? m_importe
           : caja == ModeloLinea::kTasa  ? m_tasa
                                         : m_importeMC;
}

CajaImporte &LineaVista::valorImporte(ModeloLinea &m, ModeloLinea::Caja caja)
{
    return caja == ModeloLinea::kImporte ? m.importe
           : caja == ModeloLinea::kTasa  ? m.tasa
                                         : m.importeMC;
}

// An empty box clears the model's value and counts as valid. A value that fails `ImporteValido`
// shows the message and leaves the model unchanged.
bool LineaVista::leerImporte(ModeloLinea::Caja caja)
{
    calcctl::calcctl *c = cajaImporte(caja);
    CajaImporte &valor = valorImporte(m_linea.Modelo(), caja);
    if (!c->HasValue()) {
        valor.valor.reset();
        return true;
    }
    const double leido = c->Text();
    if (!ModeloLinea::ImporteValido(leido)) {
        m_mensaje(kFueraDeRango);
        return false;
    }
    valor.valor = leido;
    return true;
}

void LineaVista::dejarImporte(ModeloLinea::Caja caja)
{
    calcctl::calcctl *c = cajaImporte(caja);
    const CajaImporte &valor = valorImporte(m_linea.Modelo(), caja);
    // A box that shows what the line holds has nothing to give; one left while the editor
    // closes belongs to a line already handed over.
    if (!isVisible() || (c->HasValue() == valor.TieneValor() && (!c->HasValue() || c->Text() == valor.Valor())))
        return;
    // A value beyond the amounts the journal can store stays in its box to be corrected.
    if (!leerImporte(caja)) {
        // The refocus is deferred because the focus is already moving to another box.
        QTimer::singleShot(0, this, [this, caja] { Enfocar(caja + 3); });
        return;
    }
    // Conversion runs only when a value was read, so emptying a box converts nothing.
    if (valor.TieneValor())
        m_linea.Modelo().ConvertirImportes(caja);
    Mostrar();
}

void LineaVista::enterImporte(ModeloLinea::Caja caja)
{
    ModeloLinea &m = m_linea.Modelo();
    // A value beyond the amounts the journal can store stays in its box to be corrected.
    if (!leerImporte(caja)) {
        Enfocar(caja + 3);
        return;
    }
    m.ConvertirImportes(caja);
    Mostrar();
    // The last box, or an amount whose rate box is disabled, ends the line; otherwise Enter steps
    // from the amount to the rate (5) and from the rate to the other amount (6).
    if (caja == ModeloLinea::kImporteMC || !m.tasa.habilitada)
        entregar();
    else
        Enfocar(caja == ModeloLinea::kImporte ? 5 : 6);
}

bool LineaVista::entregar()
{
    const ModeloLinea &m = m_linea.Modelo();
    // The model's rules are checked first and, when broken, focus goes to the box the rule names.
    if (const auto fallo = m.ReglaIncumplida()) {
        m_mensaje(fallo->mensaje);
        Enfocar(fallo->caja);
        return false;
    }
    const std::pair<const CajaImporte *, int> importes[]
        = {{&m.importe, 4}, {&m.tasa, 5}, {&m.importeMC, 6}};
    for (const auto &[importe, caja] : importes) {
        // The amount is always range-checked, while the rate and other amount are checked only
        // when their boxes are enabled; `editOK` runs only if every check passes.
        if ((caja == 4 || importe->habilitada) && importe->TieneValor()
            && !ModeloLinea::ImporteValido(*importe->valor)) {
            m_mensaje(kFueraDeRango);
            Enfocar(caja);
            return false;
        }
    }
    m_editOK();
    return true;
}

int LineaVista::caja(QObject *objeto) const
{
    const QObject *const cajas[] = {m_debe, m_haber, m_moneda, m_importe, m_tasa, m_importeMC};
    for (int i = 0; i < 6; ++i) {
        // For calculators, children also count. Example: the inner text box of `m_tasa` has it as
        // parent, so it returns 5. Anything else returns 0.
        if (objeto == cajas[i] || (i >= 3 && objeto && objeto->parent() == cajas[i]))
            return i + 1;
    }
    return 0;
}

void LineaVista::setCajas(const CajasLinea &cajas)
{
    m_cajas = cajas;
    ubicar();
}

int LineaVista::AnchoMoneda() const
{
    // Measured from the line rather than from the combo: the panel is laid out before the combo
    // is filled.
    QStringList simbolos;
    for (int16_t moneda : m_linea.Modelo().Monedas())
        simbolos << m_linea.Simbolo(moneda);
    // `widthFor` gives pixels, so the result is scaled to twips to compare with the box widths.
    return m_moneda->widthFor(simbolos) * kTwipsPorPixel;
}

void LineaVista::setHeightAllCtrl(int twips)
{
    m_alto = twips;
    ubicar();
}

void LineaVista::ubicar()
{
    QWidget *const cajas[] = {m_debe, m_haber, m_moneda, m_importe, m_tasa, m_importeMC};
    for (int i = 0; i < 6; ++i) {
        // An other-amount box without a width keeps its place.
        if (i == 5 && m_cajas.ancho[i] <= 0)
            continue;
        // Every box shares the same top of 10 twips and the common height `m_alto`.
        cajas[i]->setGeometry(pixeles(m_cajas.left[i]), pixeles(kTopCajas),
                              pixeles(m_cajas.ancho[i]), pixeles(m_alto));
    }
    // Reordering after every layout keeps the right account box in front, since the two may
    // overlap.
    ordenarCajasCuenta();
}

void LineaVista::aplicarColores()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::toQColor(m_backColor, p));
    p.setColor(QPalette::WindowText, ui::toQColor(m_foreColor, p));
    setPalette(p);
}

void LineaVista::setBackColor(ui::VbColor color)
{
    m_backColor = color;
    aplicarColores();
}

void LineaVista::setForeColor(ui::VbColor color)
{
    m_foreColor = color;
    aplicarColores();
    // Account text, the combo and the calculator displays all take the fore colour, not only the
    // panel.
    for (QLineEdit *cuenta : {m_debe, m_haber}) {
        QPalette p = cuenta->palette();
        p.setColor(QPalette::Text, ui::toQColor(color, p));
        cuenta->setPalette(p);
    }
    m_moneda->setForeColor(color);
    for (calcctl::calcctl *c : {m_importe, m_tasa, m_importeMC})
        c->setForeColorDisplay(color);
}

void LineaVista::setFuente(const QFont &fuente)
{
    setFont(fuente);
    for (QWidget *w : std::initializer_list<QWidget *>{m_debe, m_haber, m_moneda, m_importe,
                                                       m_tasa, m_importeMC})
        w->setFont(fuente);
}

QFont LineaVista::fuenteContenedor() const
{
    // Without a parent, the application font is the default. `WriteProperties` compares against
    // this, and `ReadProperties` starts from it.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void LineaVista::ReadProperties(const ui::PropertyBag &bag)
{
    m_backColor = static_cast<ui::VbColor>(
        vb::CLng(bag.ReadProperty(QStringLiteral("BackColor"),
                                  vb::Variant(int32_t(ui::sys::ButtonFace)))));
    m_foreColor = static_cast<ui::VbColor>(
        vb::CLng(bag.ReadProperty(QStringLiteral("ForeColor"),
                                  vb::Variant(int32_t(ui::sys::ButtonText)))));
    aplicarColores();
    QFont fuente = fuenteContenedor();
    const vb::Variant guardada = bag.ReadProperty(QStringLiteral("Font"));
    // Only a stored font string replaces the container's font.
    if (guardada.isString())
        fuente.fromString(guardada.asString());
    setFont(fuente);
    const CajasLinea defecto = CajasPorDefecto();
    // A missing position or width falls back to the default layout of that box.
    for (int i = 0; i < 6; ++i) {
        m_cajas.left[i] = vb::CLng(bag.ReadProperty(QString::fromLatin1(kLeft[i]),
                                                    vb::Variant(defecto.left[i])));
        m_cajas.ancho[i] = vb::CLng(bag.ReadProperty(QString::fromLatin1(kWidth[i]),
                                                     vb::Variant(defecto.ancho[i])));
    }
    m_alto = vb::CLng(bag.ReadProperty(QStringLiteral("HeightAllCtrl"), vb::Variant(kAltoPorDefecto)));
    // The two-accounts option is read into the model, where `enterCuenta` consults it.
    m_linea.setPermitirDosCtas(
        vb::CBool(bag.ReadProperty(QStringLiteral("PermitirDosCtas"), vb::Variant(false))));
    ubicar();
}

void LineaVista::WriteProperties(ui::PropertyBag &bag) const
{
    // Each property is written with the same key and default that `ReadProperties` uses, so a
    // stored panel reads back the same.
    bag.WriteProperty(QStringLiteral("BackColor"), vb::Variant(int32_t(m_backColor)),
                      vb::Variant(int32_t(ui::sys::ButtonFace)));
    bag.WriteProperty(QStringLiteral("ForeColor"), vb::Variant(int32_t(m_foreColor)),
                      vb::Variant(int32_t(ui::sys::ButtonText)));
    bag.WriteProperty(QStringLiteral("Font"), vb::Variant(font().toString()),
                      vb::Variant(fuenteContenedor().toString()));
    const CajasLinea defecto = CajasPorDefecto();
    for (int i = 0; i < 6; ++i) {
        bag.WriteProperty(QString::fromLatin1(kLeft[i]), vb::Variant(m_cajas.left[i]),
                          vb::Variant(defecto.left[i]));
        bag.WriteProperty(QString::fromLatin1(kWidth[i]), vb::Variant(m_cajas.ancho[i]),
                          vb::Variant(defecto.ancho[i]));
    }
    bag.WriteProperty(QStringLiteral("HeightAllCtrl"), vb::Variant(m_alto),
                      vb::Variant(kAltoPorDefecto));
    bag.WriteProperty(QStringLiteral("PermitirDosCtas"),
                      vb::Variant(m_linea.Modelo().permitirDosCuentas), vb::Variant(false));
}

void LineaVista::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ubicar();
}

void LineaVista::focusOutEvent(QFocusEvent *evento)
{
    QWidget::focusOutEvent(evento);
    ordenarCajasCuenta();
}

// The two account boxes can overlap; the focused one is raised. With neither focused, the debit is
// in front only when the credit holds an account and the debit does not. In that case the credit
// text is right-aligned. The back box gets a grey background, and `m_alFrente` records 1 or 2.
void LineaVista::ordenarCajasCuenta()
{
    const ModeloLinea &m = m_linea.Modelo();
    m_haber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bool debeAlFrente;
    if (m_haber->hasFocus())
        debeAlFrente = false;
    else if (m_debe->hasFocus())
        debeAlFrente = true;
    else
        debeAlFrente = m.haber.id >= 1 && m.debe.id < 1;
    QLineEdit *frente = debeAlFrente ? m_debe : m_haber;
    QLineEdit *detras = debeAlFrente ? m_haber : m_debe;
    if (debeAlFrente)
        m_haber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    detras->lower();
    frente->raise();
    frente->setStyleSheet(QString());
    detras->setStyleSheet(QStringLiteral("QLineEdit { background: #%1; }")
                              .arg(kColorDetras, 6, 16, QLatin1Char('0')));
    m_alFrente = debeAlFrente ? 1 : 2;
}

bool LineaVista::eventFilter(QObject *objeto, QEvent *evento)
{
    const int numero = caja(objeto);
    // The combo (3) and objects that are not boxes are left out here; the combo's own signals
    // cover it.
    if (numero != 0 && numero != 3) {
        if (evento->type() == QEvent::FocusIn) {
            // Entering a box that already holds an account selects all of its text, so typing
            // replaces it.
            if (numero <= 2) {
                if ((numero == 1 ? m_linea.Modelo().debe : m_linea.Modelo().haber).id >= 1)
                    static_cast<QLineEdit *>(objeto)->selectAll();
                ordenarCajasCuenta();
                emit GotFocusCtrl(numero);
            } else {
                emit GotFocusCtrl(numero);
                prepararMoneda(false);
                ordenarCajasCuenta();
            }
        } else if (evento->type() == QEvent::FocusOut) {
            emit LotFocusCtrl(numero);
            // A digit that opened the line put the caret after it; the next visit selects all.
            if (numero >= 4)
                cajaImporte(static_cast<ModeloLinea::Caja>(numero - 3))->setSelGotFocus(true);
            // Another window or a pop-up taking the keyboard is not leaving the box.
            const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
                if (numero <= 2)
                    dejarCuenta(numero == 1);
                else
                    dejarImporte(static_cast<ModeloLinea::Caja>(numero - 3));
            }
        } else if (numero <= 2 && evento->type() == QEvent::MouseButtonPress) {
            auto *raton = static_cast<QMouseEvent *>(evento);
            // Only account boxes report presses here: the right button becomes 2 and any other 1,
            // with the position converted to twips.
            emit MouseDownCtrl(numero, raton->button() == Qt::RightButton ? 2 : 1, 0,
                               raton->position().x() * kTwipsPorPixel,
                               raton->position().y() * kTwipsPorPixel);
        }
    }
    if ((objeto == m_debe || objeto == m_haber) && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool debe = objeto == m_debe;
        // Escape becomes 27 and F2 becomes 113; any other key keeps the low 16 bits of its Qt
        // code. Shift, Ctrl and Alt map to 1, 2 and 4.
        int codigo = tecla->key() == Qt::Key_Escape ? kEscape
                     : tecla->key() == Qt::Key_F2   ? 113
                                                    : tecla->key() & 0xFFFF;
        int shift = (tecla->modifiers() & Qt::ShiftModifier ? 1 : 0)
                    | (tecla->modifiers() & Qt::ControlModifier ? 2 : 0)
                    | (tecla->modifiers() & Qt::AltModifier ? 4 : 0);
        emit KeyDownCtrl(numero, codigo, shift);
        // When the code is 0 after `KeyDownCtrl`, the key goes no further.
        if (codigo == 0)
            return true;
        if (tecla->key() == Qt::Key_Escape) {
            m_tecla(kEscape);
            return true;
        }
        // F2 with no modifier puts "*" in the box and clears that side, so `enterCuenta` searches
        // with that text.
        if (codigo == 113 && shift == 0) {
            (debe ? m_debe : m_haber)->setText(QStringLiteral("*"));
            (debe ? m_linea.Modelo().debe : m_linea.Modelo().haber) = CuentaLinea{};
            enterCuenta(debe);
            return true;
        }
        // Both Return and keypad Enter confirm the account and are consumed.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            enterCuenta(debe);
            return true;
        }
    }
    // Every other event continues normally.
    return QWidget::eventFilter(objeto, evento);
}

} // namespace journaldoc
