/*
 * Combines a line edit and a variety check box into an article search box and hands every lookup
 * to its BuscadorArticulo, which reads the typed text and shows a found article through the two
 * callbacks set in the constructor. An event filter on both children routes keys: F4 opens the
 * advanced search, F12 the chosen article's card, Enter resolves unresolved text, and other keys
 * reach the host as KeyDown and KeyPress, which it can cancel by setting them to 0. A search lays
 * out the check box wide; a changed text drops the choice and hides it. setConnect must come
 * before searching.
 */
#include "vymtarticulo.h"

#include "frmbusqueda.h"
#include "frmfoto.h"
#include "modlenguaje.h"

#include "common/languagetext.h"
#include "ui/keycodes.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace itemfinder {

namespace {

// Key codes and the character code in the numbering that ui::vbKeyCode and ui::vbKeyAscii give.
constexpr int kEnter = 13;
constexpr int kF4 = 115;
constexpr int kF12 = 123;

// Widths of the variety check box and the gap before it, in twips.
constexpr int kVariedadAncha = 1700;
// The wide box follows a search; the narrow one shows once the user leaves the check box or an
// article with varieties is loaded by id.
constexpr int kVariedadAngosta = 700;
constexpr int kSeparacion = 60;

// The default font: the parent's, or the application's without a parent. WriteProperties compares
// against it too, so a box in its container's font stores no Font.
QFont fuenteDelContenedor(const QWidget *box)
{
    return box->parentWidget() ? box->parentWidget()->font() : QApplication::font();
}

} // namespace

vymTArticulo::vymTArticulo(QWidget *parent)
    : QWidget(parent), m_texto(new QLineEdit(this)), m_variedad(new QCheckBox(this))
{
    m_texto->setObjectName(QStringLiteral("tArticulo"));
    m_variedad->setObjectName(QStringLiteral("chkVariedad"));
    m_variedad->hide();
    // Focus given to the box goes to the line edit, and both children's keys and focus changes
    // reach eventFilter.
    setFocusProxy(m_texto);
    m_texto->installEventFilter(this);
    m_variedad->installEventFilter(this);
    connect(m_texto, &QLineEdit::textChanged, this, &vymTArticulo::textoCambiado);
    // The searcher reads the text through the first callback and shows a found article through the
    // second, MostrarArticulo.
    m_buscador.setCaja({[this] { return m_texto->text(); }, [this] { MostrarArticulo(); }});
    m_buscador.anchoPantalla = [this] {
        const QScreen *pantalla = screen() ? screen() : QApplication::primaryScreen();
        // Screen width in twips, or 0 when no screen is found at all.
        return pantalla ? int(ui::pixelsToTwips(pantalla->geometry().width())) : 0;
    };
    // No frame matches the default Appearance of 0; setAppearance and ReadProperties keep the
    // frame in step with it.
    m_texto->setFrame(false);
    aplicarColores();
    // 2400 twips wide and one line tall, the height both children get from UbicarVariedad.
    resize(ui::twipsToPixels(2400), m_texto->sizeHint().height());
}

vymTArticulo::~vymTArticulo()
{
    LiberarIdioma();
}

void vymTArticulo::cambiado(const QString &name)
{
    emit PropertyChanged(name);
}

void vymTArticulo::aplicarColores()
{
    QPalette paleta = m_texto->palette();
    paleta.setColor(QPalette::Base, ui::toQColor(m_backColor));
    paleta.setColor(QPalette::Text, ui::toQColor(m_foreColor));
    m_texto->setPalette(paleta);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, ui::toQColor(m_backgroundColor));
    setPalette(fondo);
    setAutoFillBackground(true);
    m_variedad->setPalette(fondo);
    m_variedad->setAutoFillBackground(true);
}

void vymTArticulo::setAppearance(int16_t appearance)
{
    m_appearance = appearance;
    m_texto->setFrame(appearance != 0);
    UbicarVariedad(m_modo);
    cambiado(QStringLiteral("Appearance"));
}

void vymTArticulo::setBackColor(ui::VbColor color)
{
    m_backColor = color;
    aplicarColores();
    cambiado(QStringLiteral("BackColor"));
}

void vymTArticulo::setForeColor(ui::VbColor color)
{
    m_foreColor = color;
    aplicarColores();
    cambiado(QStringLiteral("ForeColor"));
}

void vymTArticulo::setBackgroundColor(ui::VbColor color)
{
    m_backgroundColor = color;
    aplicarColores();
    cambiado(QStringLiteral("BackgroundColor"));
}

bool vymTArticulo::Enabled() const
{
    return m_texto->isEnabled();
}

void vymTArticulo::setEnabled(bool enabled)
{
    // Enabled reads the line edit's state, so the line edit is set and the widget follows.
    m_texto->setEnabled(enabled);
    QWidget::setEnabled(enabled);
    update();
    cambiado(QStringLiteral("Enabled"));
}

QFont vymTArticulo::Font() const
{
    return m_texto->font();
}

void vymTArticulo::setFont(const QFont &font)
{
    m_texto->setFont(font);
    UbicarVariedad(m_modo);
    cambiado(QStringLiteral("Font"));
}

int16_t vymTArticulo::MaxLength() const
{
    // The line edit's "no limit" is its own large number; the box says 0, as it stores.
    return m_texto->maxLength() >= 32767 ? 0 : int16_t(m_texto->maxLength());
}

void vymTArticulo::setMaxLength(int16_t length)
{
    // 0 or less means no limit, kept as the line edit's default of 32767, which MaxLength reads
    // back as 0.
    m_texto->setMaxLength(length > 0 ? length : 32767);
    cambiado(QStringLiteral("MaxLength"));
}

void vymTArticulo::setFormatCodigo(const QString &format)
{
    m_formatCodigo = format;
    cambiado(QStringLiteral("FormatCodigo"));
}

void vymTArticulo::setFormatDisplay(int16_t display)
{
    m_formatDisplay = display;
    cambiado(QStringLiteral("FormatDisplay"));
}

void vymTArticulo::setNombreADesplegar(int16_t value)
{
    // This and the setters after it store into the searcher's settings, which later searches read,
    // and announce the change under the property's saved name.
    m_buscador.ajustes().NombreADesplegar = value;
    cambiado(QStringLiteral("NombreADesplegar"));
}

void vymTArticulo::setOmitirVariedad(bool value)
{
    m_buscador.ajustes().OmitirVariedad = value;
    cambiado(QStringLiteral("OmitirVariedad"));
}

void vymTArticulo::setEnUsoObligatorio(uint8_t value)
{
    m_buscador.ajustes().EnUsoObligatorio = value;
    cambiado(QStringLiteral("EnUsoObligatorio"));
}

void vymTArticulo::setEnVentaObligatorio(uint8_t value)
{
    m_buscador.ajustes().EnVentaObligatorio = value;
    cambiado(QStringLiteral("EnVentaObligatorio"));
}

void vymTArticulo::setPedirIncluirVariedad(bool value)
{
    m_buscador.PedirIncluirVariedad = value;
    cambiado(QStringLiteral("PedirIncluirVariedad"));
}

void vymTArticulo::setConnect(db::Connection *connection)
{
    m_buscador.setConexion(connection);
    // Every call takes one more hold on the texts, even on the same box; the destructor's
    // LiberarIdioma gives one back.
    if (CargarIdioma(QStringLiteral("VYM04"), QStringLiteral("BuscarArticulos")) != 1)
        throw vb::Error(9000, QStringLiteral("No se encontró el objeto de lenguaje."),
                        QStringLiteral("ObjetoLenguaje"));
}

QString vymTArticulo::Text() const
{
    return m_texto->text();
}

void vymTArticulo::setText(const QString &text)
{
    m_texto->setText(text);
}

bool vymTArticulo::IncluirVariedades() const
{
    return m_variedad->isChecked();
}

void vymTArticulo::setIncluirVariedades(bool include)
{
    // A hidden check box stays unchecked: hiding it unchecks it, and this refuses to check it.
    if (!m_variedad->isHidden())
        m_variedad->setChecked(include);
}

void vymTArticulo::setElector(ElectorFilas &elector)
{
    m_buscador.setElector(elector);
}

QString vymTArticulo::resloadVieja(int16_t idRes) const
{
    // Only ids 1 and 2 depend on Idioma; 3 and 4 are the same in either language, and any other id
    // gives an empty string.
    const bool ingles = m_buscador.Idioma == 2;
    switch (idRes) {
    case 1:
        return ingles ? QStringLiteral("Items List") : QStringLiteral("Lista de Artículos");
    case 2:
        return ingles ? QStringLiteral("||Uso|Vta|combo|Dec|Uso|PrecioQ|Code|Item Name")
                      : QStringLiteral("||Uso|Vta|combo||uso|PrecioQ|Código|Artículo");
    case 3:
        return QStringLiteral("Incluir Variedades");
    case 4:
        return QStringLiteral("c/Var");
    default:
        return {};
    }
}

void vymTArticulo::FindArticuloByID(int32_t iID, int16_t iVariedad)
{
    // Hides and unchecks first, so a lookup that throws or finds nothing leaves no check box from
    // the previous article; one with varieties then gets the narrow box.
    UbicarVariedad(mvOculta);
    m_buscador.FindArticuloByID(iID, iVariedad);
    UbicarVariedad(elegido().HayVariedades ? mvAngosta : mvOculta);
}

void vymTArticulo::MostrarDetalle(int32_t &articulo, int16_t &variedad)
{
    // The ids come by reference but are only read here. Errors from the card are dropped, so F12
    // fails without a message.
    if (articulo <= 0)
        return;
    try {
        frmFoto foto(window());
        foto.prm_InConexion = m_buscador.conexion();
        foto.prm_InArticulo = articulo;
        foto.prm_InVariedad = variedad;
        foto.exec();
    } catch (const vb::Error &) {
    }
}

void vymTArticulo::BusquedaAvanzada()
{
    try {
        frmBusqueda busqueda(window());
        busqueda.prm_InConexion = m_buscador.conexion();
        // The window gets the searcher's base query and, when the box requires in-use or on-sale
        // articles, locks that filter to yes.
        busqueda.prm_InConsulta = m_buscador.ConsultaPruebaAvanzada();
        if (EnVentaObligatorio() != 0)
            busqueda.prm_InEnVenta = 1;
        if (EnUsoObligatorio() != 0)
            busqueda.prm_InEnUso = 1;
        busqueda.exec();
        QApplication::processEvents();
        // An empty condition, from a cancelled window or one whose condition found nothing,
        // searches nothing; otherwise the search runs with no typed text and is laid out like a
        // typed one. Errors here are dropped, unlike a typed search, which raises Error.
        if (!busqueda.prm_OutCondicion.sql.isEmpty()) {
            m_buscador.BuscarArticulo(QString(), busqueda.prm_OutCondicion);
            despuesDeBuscar();
        }
    } catch (const vb::Error &) {
    }
}

void vymTArticulo::MostrarArticulo()
{
    // The code goes through vb::Format only when a format is set: code 42 with 000000 becomes
    // 000042.
    const QString codigo = m_formatCodigo.isEmpty()
                               ? elegido().Codigo
                               : vb::Format(vb::Variant(elegido().Codigo), m_formatCodigo);
    const QString &nombre = elegido().Nombre;
    switch (m_formatDisplay) {
    case afd_Nombre:
        m_texto->setText(nombre);
        break;
    case afd_NombreCodigo:
        m_texto->setText(nombre + QLatin1Char(' ') + codigo);
        break;
    case afd_Codigo:
        m_texto->setText(codigo);
        break;
    case afd_CodigoNombre:
        m_texto->setText(codigo + QLatin1Char(' ') + nombre);
        break;
    // Any other display value leaves the text as it was.
    default:
        break;
    }
}

void vymTArticulo::UbicarVariedad(ModoVariedad modo)
{
    // The mode is kept so a resize or a font or appearance change lays out the same mode again.
    m_modo = modo;
    const int ancho = width();
    const int alto = height();
    // Hidden: the line edit takes the whole box and the check box is unchecked, so
    // IncluirVariedades reads false.
    if (modo == mvOculta) {
        m_variedad->hide();
        m_variedad->setChecked(false);
        m_texto->setGeometry(0, 0, ancho, alto);
        return;
    }
    // Only the wide box, shown after a search, starts unchecked; the narrow one keeps what the
    // user chose.
    if (modo == mvAncha)
        m_variedad->setChecked(false);
    const int anchoVariedad
        = ui::twipsToPixels(modo == mvAncha ? kVariedadAncha : kVariedadAngosta);
    m_variedad->setText(TextoRecurso(modo == mvAncha ? 3 : 4));
    m_variedad->setGeometry(ancho - anchoVariedad, 0, anchoVariedad, alto);
    m_variedad->show();
    // The line edit gets what is left after the check box and the gap: if they come to 47 and 4
    // pixels, a 200-pixel box leaves 149 for the text.
    m_texto->setGeometry(0, 0, ancho - anchoVariedad - ui::twipsToPixels(kSeparacion), alto);
}

void vymTArticulo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UbicarVariedad(m_modo);
}

void vymTArticulo::seleccionarTexto()
{
    // Selects all so the next key typed replaces the shown article.
    m_texto->setSelection(0, int(m_texto->text().size()));
}

void vymTArticulo::textoCambiado()
{
    // Every text change raises Change, whether typed or set by code.
    emit Change();
    // An edit while an article is chosen drops the choice and its check box, so ID reads 0 until
    // the next search.
    if (elegido().ID > 0) {
        m_buscador.LimpiarArticulo();
        UbicarVariedad(mvOculta);
    }
}

void vymTArticulo::BuscarSiHayTexto(const QString &text, bool tomarFoco)
{
    // Empty text never searches, and m_buscando keeps a second search from starting while one
    // runs.
    if (text.isEmpty() || m_buscando)
        return;
    m_buscando = true;
    try {
        m_buscador.BuscarArticulo(text);
        despuesDeBuscar(tomarFoco);
    } catch (const vb::Error &error) {
        // On failure the flag is cleared before Error is raised, and no layout, focus or selection
        // change follows.
        m_buscando = false;
        emit Error(common::TextoError(error));
        return;
    }
    m_buscando = false;
}

void vymTArticulo::despuesDeBuscar(bool tomarFoco)
{
    // A result with varieties shows the wide check box, unchecked.
    UbicarVariedad(elegido().HayVariedades ? mvAncha : mvOculta);
    if (tomarFoco)
        m_texto->setFocus();
    seleccionarTexto();
}

void vymTArticulo::EnterEnTexto()
{
    // Whitespace-only text is not searched and Enter goes on; a chosen article is not searched
    // again. A search that still finds nothing raises GotFocus2 and swallows Enter.
    if (!m_texto->text().trimmed().isEmpty() && elegido().ID == 0) {
        BuscarSiHayTexto(m_texto->text());
        if (elegido().ID == 0) {
            emit GotFocus2();
            return;
        }
    }
    // While the check box shows, Enter moves to it instead of reaching the host.
    if (!m_variedad->isHidden()) {
        m_variedad->setFocus();
        return;
    }
    int tecla = kEnter;
    emit KeyPress(tecla);
}

bool vymTArticulo::teclaEnTexto(QKeyEvent *event)
{
    int codigo = ui::vbKeyCode(event->key());
    int shift = ui::vbShiftState(event->modifiers());
    // F4 is taken only without modifiers; Shift+F4 and the like go to the host as ordinary keys.
    if (codigo == kF4 && shift == 0) {
        BusquedaAvanzada();
        return true;
    }
    // F12 is taken only with an article chosen; without one it reaches the host like any other
    // key.
    if (codigo == kF12 && shift == 0 && elegido().ID > 0) {
        int32_t articulo = elegido().ID;
        int16_t variedad = elegido().Variedad;
        MostrarDetalle(articulo, variedad);
        return true;
    }
    // The host gets KeyDown for every other key, Enter and Shift included, and may set the code to
    // 0 to swallow the key; the code is only compared with 0, so any other value it writes has no
    // effect.
    if (codigo != 0) {
        emit KeyDown(codigo, shift);
        if (codigo == 0)
            return true;
    }
    int caracter = ui::vbKeyAscii(*event);
    // EnterEnTexto decides whether the host gets KeyPress(13).
    if (caracter == kEnter) {
        EnterEnTexto();
        return true;
    }
    // A host that sets the character to 0 keeps it from the line edit; otherwise false lets the
    // line edit type it.
    if (caracter != 0) {
        emit KeyPress(caracter);
        if (caracter == 0)
            return true;
    }
    return false;
}

bool vymTArticulo::teclaEnVariedad(QKeyEvent *event)
{
    int caracter = ui::vbKeyAscii(*event);
    if (caracter == kEnter) {
        // While the text is unresolved, Enter on the check box returns to the line edit with
        // GotFocus2; otherwise it passes on to the host. Either way the key is consumed.
        if (!m_texto->text().trimmed().isEmpty() && elegido().ID == 0) {
            m_texto->setFocus();
            emit GotFocus2();
        } else {
            int tecla = kEnter;
            emit KeyPress(tecla);
        }
        return true;
    }
    // Characters go to the host and are swallowed only if it set them to 0. The check box raises
    // no KeyDown.
    if (caracter != 0) {
        emit KeyPress(caracter);
        return caracter == 0;
    }
    return false;
}

bool vymTArticulo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_texto) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return teclaEnTexto(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            // Entering the line edit selects all its text.
            seleccionarTexto();
            break;
        case QEvent::FocusOut: {
            // Leaving the box by the keyboard or the mouse validates it: unresolved text is
            // searched once, and the focus moves on whatever was found. A window opening over
            // the box (the chooser, a message) is not leaving it.
            const Qt::FocusReason razon = static_cast<QFocusEvent *>(event)->reason();
            if ((razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason
                 || razon == Qt::MouseFocusReason || razon == Qt::ShortcutFocusReason)
                && !m_texto->text().trimmed().isEmpty() && elegido().ID == 0)
                BuscarSiHayTexto(m_texto->text(), false);
            break;
        }
        default:
            break;
        }
    } else if (watched == m_variedad) {
        if (event->type() == QEvent::KeyPress)
            return teclaEnVariedad(static_cast<QKeyEvent *>(event));
        // Leaving the shown check box turns it narrow, keeping its check state.
        if (event->type() == QEvent::FocusOut && !m_variedad->isHidden())
            UbicarVariedad(mvAngosta);
    }
    return QWidget::eventFilter(watched, event);
}

void vymTArticulo::ReadProperties(const ui::PropertyBag &bag)
{
    // A value that cannot be read ends loading; what was read stays.
    try {
        // Fields are set directly, not through the setters, so loading raises no PropertyChanged.
        m_appearance = vb::CInt(bag.ReadProperty(QStringLiteral("Appearance"), int16_t(0)));
        m_texto->setFrame(m_appearance != 0);
        m_backColor
            = vb::CLng(bag.ReadProperty(QStringLiteral("BackColor"), ui::sys::WindowBackground));
        m_foreColor = vb::CLng(bag.ReadProperty(QStringLiteral("ForeColor"), ui::sys::WindowText));
        const bool enabled = vb::CBool(bag.ReadProperty(QStringLiteral("Enabled"), true));
        m_texto->setEnabled(enabled);
        // The widget follows the line edit's state, which Enabled reads.
        QWidget::setEnabled(m_texto->isEnabled());
        QFont font = fuenteDelContenedor(this);
        // A missing or non-string Font keeps the container's font.
        const vb::Variant fuente = bag.ReadProperty(QStringLiteral("Font"));
        if (fuente.isString())
            font.fromString(fuente.asString());
        m_texto->setFont(font);
        const int16_t maximo = vb::CInt(bag.ReadProperty(QStringLiteral("MaxLength"), int16_t(0)));
        m_texto->setMaxLength(maximo > 0 ? maximo : 32767);
        m_formatCodigo = vb::CStr(bag.ReadProperty(QStringLiteral("FormatCodigo"), QString()));
        m_formatDisplay = vb::CInt(
            bag.ReadProperty(QStringLiteral("FormatDisplay"), int16_t(afd_CodigoNombre)));
        // A stored 0 is no display format and reads as code and name.
        if (m_formatDisplay == 0)
            m_formatDisplay = afd_CodigoNombre;
        AjustesBusqueda &ajustes = m_buscador.ajustes();
        // NombreADesplegar falls back to 0, the other search settings to their current values.
        ajustes.NombreADesplegar
            = vb::CInt(bag.ReadProperty(QStringLiteral("NombreADesplegar"), int16_t(0)));
        ajustes.OmitirVariedad
            = vb::CBool(bag.ReadProperty(QStringLiteral("OmitirVariedad"), ajustes.OmitirVariedad));
        ajustes.EnUsoObligatorio = vb::CByte(
            bag.ReadProperty(QStringLiteral("EnUsoObligatorio"), ajustes.EnUsoObligatorio));
        ajustes.EnVentaObligatorio = vb::CByte(
            bag.ReadProperty(QStringLiteral("EnVentaObligatorio"), ajustes.EnVentaObligatorio));
        m_buscador.PedirIncluirVariedad = vb::CBool(bag.ReadProperty(
            QStringLiteral("PedirIncluirVariedad"), m_buscador.PedirIncluirVariedad));
        m_backgroundColor
            = vb::CLng(bag.ReadProperty(QStringLiteral("BackgroundColor"), ui::sys::ButtonFace));
    } catch (const vb::Error &) {
    }
    // Colours and layout are applied even when reading stopped early, with whatever values were
    // read.
    aplicarColores();
    UbicarVariedad(m_modo);
}

void vymTArticulo::WriteProperties(ui::PropertyBag &bag) const
{
    // Each default here must match the one ReadProperties falls back on, or an omitted value would
    // read back differently.
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance, int16_t(0));
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, ui::sys::WindowBackground);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, ui::sys::WindowText);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Font"), m_texto->font().toString(),
                      fuenteDelContenedor(this).toString());
    // MaxLength reads no limit as 0, so an unlimited box stores nothing.
    bag.WriteProperty(QStringLiteral("MaxLength"), MaxLength(), int16_t(0));
    bag.WriteProperty(QStringLiteral("FormatCodigo"), m_formatCodigo, QString());
    bag.WriteProperty(QStringLiteral("FormatDisplay"), m_formatDisplay, int16_t(afd_CodigoNombre));
    bag.WriteProperty(QStringLiteral("NombreADesplegar"), NombreADesplegar(), int16_t(0));
    bag.WriteProperty(QStringLiteral("OmitirVariedad"), OmitirVariedad(), false);
    bag.WriteProperty(QStringLiteral("EnUsoObligatorio"), EnUsoObligatorio(), uint8_t(0));
    bag.WriteProperty(QStringLiteral("EnVentaObligatorio"), EnVentaObligatorio(), uint8_t(0));
    bag.WriteProperty(QStringLiteral("PedirIncluirVariedad"), PedirIncluirVariedad(), true);
    bag.WriteProperty(QStringLiteral("BackgroundColor"), m_backgroundColor, ui::sys::ButtonFace);
}

} // namespace itemfinder
