/*
 * Runs the modal journal-entry search dialog and the keys that open it. frmFind lays out its
 * fields in twips and fills them in cargar. It checks dates, book and account when focus leaves a
 * field or Enter is pressed, and moves focus through a fixed order. Aceptar copies the fields into
 * the shared CamposBusqueda criteria and marks them accepted only when at least one criterion is
 * set. BusquedaAsientos keeps one dialog and one set of fields for the whole process and reuses
 * the window across calls. TeclaBusqueda maps Ctrl plus a localized letter, and F3, to a search.
 */
#include "busquedaasientos.h"

#include "hostasientos.h"
#include "librosasientos.h"

#include "calcctl/calcctl.h"
#include "common/languagetext.h"
#include "datectl/vymdate.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clscuentas.h"
#include "suite/clsutilidades.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace journaldoc {

namespace {

constexpr int kAnchoBoton = 1095;

// Converts a twip rectangle to pixels and returns the widget, so creation and placement fit in one
// expression.
template <typename W>
W *ubicar(W *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixels(left, top, width, height));
    return w;
}

// The suite's account search: asks for project and cost centre too.
EleccionCuenta elegirConSelector(HostAsientos &host, const QString &texto)
{
    // Only a picker result of 1 sets the id; any other result leaves it at 0, meaning no account.
    EleccionCuenta e;
    clsCuentas cuentas(&host.Dialogos());
    QString busqueda = texto;
    if (cuentas.ElegirCuenta(host.Conexion(), host.Configuracion().empresa, busqueda, e.proyecto,
                             e.nombreProyecto, e.departamento, e.nombreDepartamento, true, true)
        == 1)
        e.id = cuentas.IDCuenta();
    return e;
}

QString textoFecha(const datectl::vymDate &fecha)
{
    // Empty text when the date box has no value, which leaves that criterion unset.
    return fecha.HasValue() ? vb::CStr(vb::Variant(fecha.Value())) : QString();
}

} // namespace

frmFind::frmFind(HostAsientos &host, CamposBusqueda &campos, BuscarCuenta::Elegir elegir,
                 Ayuda ayuda, QWidget *parent)
    : QDialog(parent), m_host(&host), m_campos(campos), m_elegir(std::move(elegir)),
      m_ayuda(std::move(ayuda))
{
    setWindowTitle(QStringLiteral("Búsqueda de Asientos"));
    setModal(true);
    // The dialog size is fixed; every position below is in twips inside this 6090 x 2805 area.
    setFixedSize(ui::twipsToPixels(6090), ui::twipsToPixels(2805));
    const int alto = 315;
    m_cfCriterio = ubicar(new ui::vymComboFlat(this), 1440, 120, 4455, alto);
    m_odInicio = ubicar(new datectl::vymDate(this), 1440, 480, 1695, alto);
    m_odFin = ubicar(new datectl::vymDate(this), 4200, 480, 1695, alto);
    m_cfLibro = ubicar(new ui::vymComboFlat(this), 1440, 840, 1935, alto);
    m_cfEstado = ubicar(new ui::vymComboFlat(this), 4200, 840, 1695, alto);
    m_tLeyenda = ubicar(new QLineEdit(this), 1440, 1200, 4455, alto);
    m_tCuenta = ubicar(new QLineEdit(this), 1440, 1560, 4455, alto);
    m_ocImporte = ubicar(new calcctl::calcctl(this), 1440, 1920, 1935, alto);
    m_ocImporte2 = ubicar(new calcctl::calcctl(this), 4200, 1920, 1695, alto);
    // The button strip fills the bottom 495 twips of the dialog.
    auto *picToolbar = ubicar(new QWidget(this), 0, 2805 - 495, 6090, 495);
    m_bfOK = new ui::vymButtonFlat(picToolbar);
    m_bfCancel = new ui::vymButtonFlat(picToolbar);
    m_bfHelp = new ui::vymButtonFlat(picToolbar);
    // The user may type a book name. libroElegido matches it against the list, and NoInsert keeps
    // typed names out of the list.
    m_cfLibro->setEditable(true);
    m_cfLibro->setInsertPolicy(QComboBox::NoInsert);
    m_cfCriterio->setObjectName(QStringLiteral("cfCriterio"));
    m_odInicio->setObjectName(QStringLiteral("odInicio"));
    m_odFin->setObjectName(QStringLiteral("odFin"));
    m_cfLibro->setObjectName(QStringLiteral("cfLibro"));
    m_cfEstado->setObjectName(QStringLiteral("cfEstado"));
    m_tLeyenda->setObjectName(QStringLiteral("tLeyenda"));
    m_tCuenta->setObjectName(QStringLiteral("tCuenta"));
    m_ocImporte->setObjectName(QStringLiteral("ocImporte"));
    m_ocImporte2->setObjectName(QStringLiteral("ocImporte2"));

    // Each entry is a caption given by text number or fixed text, its place, and the field a click
    // on it focuses.
    const struct {
        int texto;
        const char *fijo;
        int left;
        int top;
        QWidget *campo;
    } etiquetas[] = {
        {80, nullptr, 120, 120, m_cfCriterio}, {81, nullptr, 120, 480, m_odInicio},
        {82, nullptr, 3480, 480, m_odFin},     {83, nullptr, 120, 840, m_cfLibro},
        {0, "Estado :", 3480, 840, m_cfEstado}, {84, nullptr, 120, 1200, m_tLeyenda},
        {85, nullptr, 120, 1560, m_tCuenta},   {86, nullptr, 120, 1920, m_ocImporte},
        {87, nullptr, 3480, 1920, nullptr},
    };
    for (const auto &e : etiquetas) {
        // Left-column captions are 1300 twips wide and right-column ones 700. The extra 30 twips
        // lines the 255-high caption up with the 315-high field.
        auto *label = ubicar(new QLabel(this), e.left, e.top + 30, e.left == 120 ? 1300 : 700, 255);
        label->setText(e.fijo ? QString::fromUtf8(e.fijo) : m_host->Texto(e.texto));
        // Wide enough for its caption in the workstation's font.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        // The second amount's caption only marks its access key: a click on it does nothing.
        label->setBuddy(e.campo ? e.campo : m_ocImporte2);
        if (e.campo) {
            // The field is kept as a property so eventFilter can focus it when the caption is
            // pressed.
            label->setProperty("campo", QVariant::fromValue<QObject *>(e.campo));
            label->installEventFilter(this);
        }
        // Captions go to the back, so one widened for its text never covers a field.
        label->lower();
    }
    m_bfOK->setCaption(m_host->Texto(88));
    m_bfCancel->setCaption(m_host->Texto(89));
    m_bfHelp->setCaption(m_host->Texto(90));
    // Right-aligned at the strip's right edge.
    const int anchoStrip = 6090;
    // Worked example: Help at 6090 - 1095 - 80 = 4915, Cancel at 4915 - 1095 - 100 = 3720, OK at
    // 3720 - 1195 = 2525.
    const int leftAyuda = anchoStrip - kAnchoBoton - 80;
    const int leftCancelar = leftAyuda - kAnchoBoton - 100;
    const int leftAceptar = leftCancelar - kAnchoBoton - 100;
    ubicar(m_bfHelp, leftAyuda, 100, kAnchoBoton, alto);
    ubicar(m_bfCancel, leftCancelar, 100, kAnchoBoton, alto);
    ubicar(m_bfOK, leftAceptar, 100, kAnchoBoton, alto);

    QWidget *orden[] = {m_cfCriterio, m_odInicio, m_odFin,     m_cfLibro,  m_cfEstado, m_tLeyenda,
                        m_tCuenta,    m_ocImporte, m_ocImporte2, m_bfOK, m_bfCancel, m_bfHelp};
    for (size_t i = 0; i + 1 < std::size(orden); ++i)
        QWidget::setTabOrder(orden[i], orden[i + 1]);
    // Every non-label child is filtered, inner editors of composite controls included. campoDe
    // maps those back to their field.
    for (QWidget *w : findChildren<QWidget *>())
        if (!qobject_cast<QLabel *>(w))
            w->installEventFilter(this);

    connect(m_bfOK, &ui::vymButtonFlat::Click, this, &frmFind::Aceptar);
    connect(m_bfCancel, &ui::vymButtonFlat::Click, this, &frmFind::Cancelar);
    connect(m_bfHelp, &ui::vymButtonFlat::Click, this, &frmFind::MostrarAyuda);
    // Any change of the account text drops the chosen account.
    connect(m_tCuenta, &QLineEdit::textChanged, this, [this] {
        // An empty tag marks the account text as not yet checked, so leaving the field or pressing
        // Enter runs ValidarCuenta.
        m_tagCuenta.clear();
        m_campos.criterios.cuenta = 0;
        m_campos.criterios.proyecto = 0;
        m_campos.criterios.departamento = 0;
    });
    cargar();
}

void frmFind::cargar()
{
    try {
        m_cfCriterio->Clear();
        m_cfCriterio->AddItem(m_host->Texto(91));
        m_cfCriterio->AddItem(m_host->Texto(92));
        m_cfCriterio->setListIndex(0);
        CargarComboLibros(*m_host, *m_cfLibro, false);
        m_cfLibro->setListIndex(-1);
        m_cfLibro->setText(QString());
        m_cfEstado->Clear();
        m_cfEstado->AddItemData(QStringLiteral("Borrador"), 1);
        m_cfEstado->AddItemData(QStringLiteral("Inconcluso"), 2);
        m_cfEstado->AddItemData(QStringLiteral("Normal"), 3);
        // States 1 to 3 map to list rows 0 to 2. A state of 0 gives -1, which leaves no state
        // selected.
        m_cfEstado->setListIndex(int(m_campos.criterios.estado) - 1);
        m_odFin->setValue(vb::Today());
        m_odInicio->setValue(vb::Today());
        m_odInicio->Clear();
        m_odFin->Clear();
        m_tLeyenda->clear();
        m_ocImporte->Clean();
        m_ocImporte2->Clean();
        m_ocImporte->setFormato(m_host->FormatoImporte(m_host->Configuracion().monedaContable));
        m_tCuenta->clear();
        m_tagCuenta.clear();
        // Account criteria of 0 mean the search has no account.
        m_campos.criterios.cuenta = 0;
        m_campos.criterios.proyecto = 0;
        m_campos.criterios.departamento = 0;
    } catch (const vb::Error &) {
        // A window that loads only in part still lets the user find.
    }
}

QWidget *frmFind::campoDe(QObject *objeto) const
{
    // The twelve widgets whose focus and keys the dialog handles.
    QWidget *campos[] = {m_cfCriterio, m_odInicio,  m_odFin,      m_cfLibro, m_cfEstado,
                         m_tLeyenda,   m_tCuenta,   m_ocImporte,  m_ocImporte2,
                         m_bfOK,       m_bfCancel,  m_bfHelp};
    // Walks up from the object to the dialog and returns the first ancestor that is one of the
    // fields. A null object, a caption or the button strip gives null.
    for (auto *w = qobject_cast<QWidget *>(objeto); w && w != this; w = w->parentWidget())
        for (QWidget *campo : campos)
            if (w == campo)
                return campo;
    return nullptr;
}

int frmFind::libroElegido() const
{
    const QString texto = m_cfLibro->Text();
    // The selected row counts only while its text is still what the box shows.
    if (m_cfLibro->ListIndex() >= 0 && m_cfLibro->List(m_cfLibro->ListIndex()) == texto)
        return m_cfLibro->ListIndex();
    // Otherwise the typed text is matched case-insensitively against the whole item, so "diario"
    // finds an item "Diario". Empty text or no match gives -1.
    return texto.isEmpty() ? -1 : m_cfLibro->findText(texto, Qt::MatchFixedString);
}

bool frmFind::ValidarFechas()
{
    // Whole days are compared, and the check passes when either date is empty. On failure, message
    // 849 is shown and focus returns to the start date.
    if (m_odInicio->HasValue() && m_odFin->HasValue()
        && std::floor(m_odInicio->Value().serial) > std::floor(m_odFin->Value().serial)) {
        m_host->Dialogos().MsgInfo(m_host->Texto(849), 48, m_host->Texto(0));
        m_odInicio->setFocus();
        return false;
    }
    return true;
}

bool frmFind::ValidarLibro()
{
    // An empty book box is valid and means no book filter.
    return libroElegido() >= 0 || m_cfLibro->Text().isEmpty();
}

bool frmFind::ValidarCuenta(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return true;
    try {
        // The wait cursor is off while the picker is open and on only around the query.
        m_host->setPunteroEspera(false);
        const EleccionCuenta e = m_elegir ? m_elegir(texto) : elegirConSelector(*m_host, texto);
        // A cancelled picker fails the check, so a focus-out handled in eventFilter sends focus
        // back to the account box.
        if (e.id <= 0)
            return false;
        m_host->setPunteroEspera(true);
        const vb::Variant id[] = {vb::Variant(e.id)};
        auto rs = m_host->Conexion().openResultset(
            QStringLiteral("Select CueID, CueCodigo, CueNombre From cceCuentas Where CueID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, id);
        bool hallada = false;
        if (!rs->eof()) {
            m_tCuenta->setText(m_host->TextoCuenta(vb::CStr(rs->value(1)), vb::CStr(rs->value(2)),
                                                   e.nombreProyecto, e.nombreDepartamento));
            // These must follow setText. Its textChanged handler clears the tag and criteria, so
            // the reverse order would lose them.
            m_tagCuenta = QStringLiteral("1");
            m_campos.criterios.cuenta = vb::CLng(rs->value(0));
            m_campos.criterios.proyecto = e.proyecto;
            m_campos.criterios.departamento = e.departamento;
            hallada = true;
        }
        m_host->setPunteroEspera(false);
        return hallada;
    } catch (const vb::Error &error) {
        m_host->setPunteroEspera(false);
        m_host->Dialogos().MsgError(m_host->Texto(853), QString(), m_host->Texto(0),
                                    common::TextoError(error));
        return false;
    }
}

void frmFind::Aceptar()
{
    if (!ValidarFechas())
        return;
    CriteriosBusqueda &c = m_campos.criterios;
    c.fechaDesde = textoFecha(*m_odInicio);
    c.fechaHasta = textoFecha(*m_odFin);
    const int libro = libroElegido();
    // The book's item data becomes the criterion; no book gives 0.
    c.libro = static_cast<int16_t>(libro >= 0 ? m_cfLibro->ItemData(libro) : 0);
    const QString leyenda = m_tLeyenda->text();
    c.leyenda = leyenda.trimmed().isEmpty() ? QString() : leyenda;
    // An empty amount box gives 0, meaning no bound.
    c.importeDesde = m_ocImporte->HasValue() ? m_ocImporte->Text() : 0;
    c.importeHasta = m_ocImporte2->HasValue() ? m_ocImporte2->Text() : 0;
    c.todos = m_cfCriterio->ListIndex() == 0;
    const int estado = m_cfEstado->ListIndex();
    c.estado = static_cast<uint8_t>(estado >= 0 ? m_cfEstado->ItemData(estado) : 0);
    // The criterion combo alone does not count as a search. An account counts only once
    // ValidarCuenta has set it.
    m_campos.aceptado = !c.leyenda.isEmpty() || !c.fechaHasta.isEmpty() || !c.fechaDesde.isEmpty()
                        || c.cuenta > 0 || c.libro > 0 || c.estado != 0 || c.importeDesde != 0
                        || c.importeHasta != 0;
    hide();
    done(QDialog::Accepted);
}

void frmFind::Cancelar()
{
    // Marked as not accepted, so Mostrar returns false.
    m_campos.aceptado = false;
    hide();
    done(QDialog::Rejected);
}

void frmFind::MostrarAyuda()
{
    // The injected help callback is used when one was given; otherwise the suite's help is shown
    // for the application key.
    if (m_ayuda)
        m_ayuda(m_campos.claveAplicacion);
    else
        clsUtilidades().MostrarAyuda(m_campos.claveAplicacion, 15, 531);
}

void frmFind::avanzar(QWidget *campo)
{
    QWidget *siguiente = nullptr;
    if (campo == m_cfCriterio) {
        siguiente = m_odInicio;
    } else if (campo == m_odInicio) {
        // An empty start date skips the end date, and an empty first amount skips the second.
        siguiente = m_odInicio->HasValue() ? static_cast<QWidget *>(m_odFin) : m_cfLibro;
    } else if (campo == m_odFin) {
        if (ValidarFechas())
            siguiente = m_cfLibro;
    } else if (campo == m_cfLibro) {
        if (ValidarLibro()) {
            siguiente = m_cfEstado;
        } else {
            // An unknown book is selected in full, so typing replaces it.
            m_cfLibro->setSelStart(0);
            m_cfLibro->setSelLength(int(m_cfLibro->Text().size()));
        }
    } else if (campo == m_cfEstado) {
        siguiente = m_tLeyenda;
    } else if (campo == m_tLeyenda) {
        siguiente = m_tCuenta;
    } else if (campo == m_tCuenta) {
        // An account already chosen skips the picker. A failed check leaves focus where it is.
        if (!m_tagCuenta.isEmpty() || ValidarCuenta(m_tCuenta->text()))
            siguiente = m_ocImporte;
    } else if (campo == m_ocImporte) {
        siguiente = m_ocImporte->HasValue() ? static_cast<QWidget *>(m_ocImporte2) : m_bfOK;
    } else if (campo == m_ocImporte2) {
        siguiente = m_bfOK;
    }
    if (siguiente)
        siguiente->setFocus();
}

bool frmFind::validarSalida(QWidget *campo)
{
    // Only the book, the end date and an unchosen account are checked when focus leaves. Every
    // other field may be left freely.
    if (campo == m_cfLibro && !ValidarLibro()) {
        m_cfLibro->setSelStart(0);
        m_cfLibro->setSelLength(int(m_cfLibro->Text().size()));
        return false;
    }
    if (campo == m_odFin)
        return ValidarFechas();
    if (campo == m_tCuenta && m_tagCuenta.isEmpty())
        return ValidarCuenta(m_tCuenta->text());
    return true;
}

bool frmFind::eventFilter(QObject *objeto, QEvent *evento)
{
    if (auto *label = qobject_cast<QLabel *>(objeto)) {
        if (evento->type() == QEvent::MouseButtonPress) {
            // Pressing a caption focuses its field, and for the two text boxes it also selects
            // their text.
            if (auto *campo = qobject_cast<QWidget *>(label->property("campo").value<QObject *>())) {
                campo->setFocus();
                if (campo == m_tLeyenda || campo == m_tCuenta)
                    static_cast<QLineEdit *>(campo)->selectAll();
            }
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const auto modificadores = tecla->modifiers()
                                   & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Escape is always consumed, but only bare Escape cancels.
        if (tecla->key() == Qt::Key_Escape) {
            if (modificadores == Qt::NoModifier)
                Cancelar();
            return true;
        }
        // Enter on a button clicks it. On a field it runs that field's check and moves on, and the
        // key never reaches the dialog's default handling.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            QWidget *campo = campoDe(objeto);
            if (auto *boton = qobject_cast<ui::vymButtonFlat *>(campo))
                emit boton->Click();
            else if (campo) {
                // Enter checks the field itself: leaving it this way checks nothing again.
                m_validando = true;
                avanzar(campo);
                m_validando = false;
            }
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn && objeto == m_tCuenta) {
        // Deferred so it runs after the edit's own focus-in handling, which would otherwise reset
        // the selection.
        QTimer::singleShot(0, m_tCuenta, [this] { m_tCuenta->selectAll(); });
    } else if (evento->type() == QEvent::FocusOut && !m_validando && isVisible()) {
        QWidget *campo = campoDe(objeto);
        // At focus-out time focusWidget is already the widget that takes focus.
        QWidget *destino = campoDe(QApplication::focusWidget());
        // Cancel and Help leave without checks, and a field's own parts are no way out.
        if (campo && destino != campo && destino != m_bfCancel && destino != m_bfHelp) {
            m_validando = true;
            const bool sale = validarSalida(campo);
            m_validando = false;
            // The refocus is deferred until the focus change that is under way has finished.
            if (!sale)
                QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

BusquedaAsientos::BusquedaAsientos(HostAsientos &host, BuscarCuenta::Elegir elegir,
                                   frmFind::Ayuda ayuda)
    : m_host(host), m_elegir(std::move(elegir)), m_ayuda(std::move(ayuda))
{
}

namespace {

QPointer<frmFind> &ventana()
{
    // A QPointer becomes null once the dialog is deleted, so Mostrar builds a new one next time.
    static QPointer<frmFind> v;
    return v;
}

} // namespace

CamposBusqueda &BusquedaAsientos::Campos()
{
    // One set of fields for the whole process: the criteria outlast each dialog and each
    // BusquedaAsientos.
    static CamposBusqueda campos;
    return campos;
}

frmFind *BusquedaAsientos::Ventana()
{
    return ventana().data();
}

void BusquedaAsientos::Descargar()
{
    // Deleting the dialog nulls the QPointer.
    delete ventana().data();
}

bool BusquedaAsientos::Mostrar(const QString &claveApp)
{
    CamposBusqueda &campos = Campos();
    campos.claveAplicacion = claveApp;
    // Reset before exec, so closing the window any way other than through Aceptar reads as not
    // accepted.
    campos.aceptado = false;
    if (!ventana())
        ventana() = new frmFind(m_host, campos, m_elegir, m_ayuda);
    ventana()->setHost(m_host);
    ventana()->exec();
    return campos.aceptado;
}

bool TeclaBusqueda(HostAsientos &host, VistasAsientos &vistas, int tecla,
                   Qt::KeyboardModifiers modificadores, bool habilitado)
{
    if (!habilitado)
        return false;
    const auto estado = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool soloControl = estado == Qt::ControlModifier;
    const QString letra = host.Texto(2).toUpper();
    // The letter is the first character of text 2, upper-cased; a letter's Qt key code equals its
    // upper-case code point. For a text "b", Ctrl+B opens a new search.
    if (soloControl && !letra.isEmpty() && tecla == letra.at(0).unicode()) {
        vistas.BuscarAsientos(true);
        return true;
    }
    // F3 with Ctrl alone is left unhandled. Shift or Alt with F3 is still taken.
    if (tecla != Qt::Key_F3 || soloControl)
        return false;
    // In the custom view, F3 calls BuscarAsientos(false) only once a search has been made;
    // otherwise it does nothing yet still reports the key as handled.
    if (vistas.Vista() == kVistaPersonalizada) {
        if (vistas.BusquedaHecha())
            vistas.BuscarAsientos(false);
    } else {
        vistas.BuscarAsientos(true);
    }
    return true;
}

} // namespace journaldoc
