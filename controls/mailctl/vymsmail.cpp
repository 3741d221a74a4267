/*
 * Builds the mail composer from a kind box, an address field, a recipient grid, a subject and a
 * message, placed from twip rectangles and stretched on resize. Enter in the address field runs
 * the search the kind box selects: categories and contacts through BuscadorDestinatarios on the
 * host's connection, typed addresses through direccionValida. Each result becomes a grid row whose
 * column 1 data holds its kind. SendMail joins subject, message, hidden body, recipients and
 * still-attachable files into one text with common::etiquetar and starts the sender program with
 * it as its only argument.
 */
#include "vymsmail.h"

#include "busquedadestinatarios.h"
#include "direccioncorreo.h"
#include "textosmail.h"

#include "common/correoetiquetado.h"
#include "dialogs/clsdialog.h"
#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "suite/clsutilidades.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>

#include <dlfcn.h>

namespace mailctl {

namespace {

const QString kTituloMail = QStringLiteral("Mail");
// Linux refuses a single program argument of this many bytes or more (MAX_ARG_STRLEN).
constexpr qsizetype kArgumentoMaximo = 128 * 1024;
constexpr int kBotonesInfo = 64;     // information icon, OK
constexpr int kBotonesCritico = 16;  // critical icon, OK
constexpr int kBotonesPregunta = 36; // question icon, Yes and No
constexpr int kRespuestaNo = 7;
constexpr int kTeclaEnter = 13; // VB key codes
constexpr int kTeclaSuprimir = 46;

// Design geometry in twips: left, top, width, height.
struct Lugar {
    // colocar turns these into pixels once, in the constructor; resizeEvent then works from the
    // widgets' actual geometry.
    double left, top, width, height;
};
constexpr Lugar kLbTipo{0, 0, 735, 255};
constexpr Lugar kCfTipo{840, 0, 1335, 315};
constexpr Lugar kTDir{2280, 0, 3615, 315};
constexpr Lugar kVsPara{0, 360, 5895, 1455};
constexpr Lugar kLbAsunto{0, 1920, 855, 255};
constexpr Lugar kTAsunto{840, 1920, 5055, 315};
constexpr Lugar kLbMsg{0, 2280, 855, 255};
constexpr Lugar kTMsg{840, 2280, 5055, 555};
// Only a control taller than this moves the subject and message down and lets the grid grow.
constexpr double kAltoDiseno = 2865;

void colocar(QWidget *widget, const Lugar &lugar)
{
    widget->setGeometry(ui::twipsToPixels(lugar.left, lugar.top, lugar.width, lugar.height));
}

double tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

// dladdr on the address of CargarTextoRes names the shared object that holds this code, so the
// folder is the library's, not the host program's. When dladdr fails the result is empty, which
// QDir takes as the current folder.
QString carpetaDeLaBiblioteca()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&CargarTextoRes), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

bool esAdjuntable(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

// Reads the leading digits of the Idioma setting: " 3 abc" gives 3. No digits, 0, a value above
// 255, or digits too long for an int (toInt then returns 0) all fall back to 1.
uint8_t idiomaConfigurado()
{
    const QString text = vb::CStr(clsUtilidades().LeerConfiguracion(QStringLiteral("Idioma")));
    const QRegularExpressionMatch number
        = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(text);
    const int idioma = number.hasMatch() ? number.captured(1).toInt() : 0;
    return idioma > 0 && idioma <= 255 ? uint8_t(idioma) : 1;
}

} // namespace

vymSMail::vymSMail(QWidget *parent, common::DialogService *dialogs)
    : QWidget(parent), m_lbTipo(new QLabel(this)), m_cfTipo(new ui::vymComboFlat(this)),
      m_tDir(new QLineEdit(this)), m_vsPara(new grid::FlexGrid(this)), m_lbAsunto(new QLabel(this)),
      m_tAsunto(new QLineEdit(this)), m_lbMsg(new QLabel(this)), m_tMsg(new QPlainTextEdit(this)),
      m_dialogs(dialogs)
{
    setFont(QFont(QStringLiteral("Tahoma")));
    colocar(m_lbTipo, kLbTipo);
    colocar(m_cfTipo, kCfTipo);
    colocar(m_tDir, kTDir);
    colocar(m_vsPara, kVsPara);
    colocar(m_lbAsunto, kLbAsunto);
    colocar(m_tAsunto, kTAsunto);
    colocar(m_lbMsg, kLbMsg);
    colocar(m_tMsg, kTMsg);
    resize(ui::twipsToPixels(6045), ui::twipsToPixels(2880));
    setTabOrder(m_cfTipo, m_tDir);
    setTabOrder(m_tDir, m_vsPara);
    setTabOrder(m_vsPara, m_tAsunto);
    setTabOrder(m_tAsunto, m_tMsg);

    // Column 0 shows the name, column 1 the address, and hidden column 2 a copy of the address
    // that the duplicate checks compare. Column 0 data holds the chosen id and column 1 data the
    // row kind.
    m_vsPara->setCols(3);
    m_vsPara->setColHidden(2, true);
    m_vsPara->setColWidth(2, 0);
    m_vsPara->setColWidth(0, 1600);
    m_vsPara->setFixedRows(1);
    m_vsPara->setRows(0);

    m_lbTipo->setText(CargarTextoRes(1, 1));
    m_lbTipo->setBuddy(m_tDir);
    m_lbAsunto->setText(CargarTextoRes(1, 2));
    m_lbAsunto->setBuddy(m_tAsunto);
    m_lbMsg->setText(CargarTextoRes(1, 3));
    m_lbMsg->setBuddy(m_tMsg);
    setBackColor(kBackColor);

    // What the control does when it is loaded at run time: the kind items always come from
    // the Spanish texts, the only ones there are.
    for (int n : {10, 11, 12})
        m_cfTipo->AddItem(CargarTextoRes(1, n));
    // Message boxes use this language, while the labels and kind items above were loaded with
    // language 1.
    m_idioma = idiomaConfigurado();
    m_cfTipo->setListIndex(kPorContacto);

    // Changing the kind drops the typed text and its id, which belonged to the other kind of
    // search.
    connect(m_cfTipo, &ui::vymComboFlat::Click, this, [this] {
        m_tDir->clear();
        m_tagDir.clear();
    });
    connect(m_cfTipo, &ui::vymComboFlat::KeyDown, this, [this](int &keyCode, int) {
        if (keyCode == kTeclaEnter)
            m_tDir->setFocus();
    });
    connect(m_tDir, &QLineEdit::textChanged, this, [this] { m_tagDir.clear(); });
    // Delete with no Shift, Ctrl or Alt removes the grid's current row.
    connect(m_vsPara, &grid::FlexGrid::KeyDown, this, [this](int &keyCode, int shift) {
        if (keyCode == kTeclaSuprimir && shift == 0 && m_vsPara->Rows() > 0)
            m_vsPara->RemoveItem(m_vsPara->Row());
    });
    m_tDir->installEventFilter(this);
    m_tAsunto->installEventFilter(this);
    m_tMsg->installEventFilter(this);
}

void vymSMail::setUsuario(int32_t usuario)
{
    // The range is checked before narrowing: 40000 raises error 6 and leaves m_usuario unchanged.
    if (usuario < INT16_MIN || usuario > INT16_MAX)
        throw vb::Error(6);
    m_usuario = int16_t(usuario);
}

void vymSMail::setAsunto(const QString &asunto)
{
    m_tAsunto->setText(asunto);
}

void vymSMail::setBackColor(ui::VbColor color)
{
    m_backColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ui::toQColor(color));
    setPalette(palette);
    setAutoFillBackground(true);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void vymSMail::NewMail()
{
    // Replaces any earlier list with an empty one, which AddAttach and SendMail both require.
    m_adjuntos.emplace();
}

bool vymSMail::AddAttach(const QString &sName, const QString &sPath)
{
    if (!m_adjuntos)
        throw vb::Error(9);
    if (!esAdjuntable(sPath))
        return false;
    m_adjuntos->push_back({sName, sPath});
    return true;
}

bool vymSMail::ValidateMail()
{
    // The question comes up only when the subject is empty, and only the answer No stops the mail.
    if (m_tAsunto->text().isEmpty()
        && dialogos().MsgInfo(CargarTextoRes(m_idioma, 802), kBotonesPregunta, kTituloMail)
               == kRespuestaNo)
        return false;
    if (m_vsPara->Rows() == m_vsPara->FixedRows()) {
        dialogos().MsgInfo(CargarTextoRes(m_idioma, 803), kBotonesCritico, kTituloMail);
        return false;
    }
    return true;
}

bool vymSMail::SendMail(bool)
{
    // Every failure shows text 904 with the reason as detail, then returns false.
    const auto fallo = [this](const QString &detalle) {
        dialogos().MsgError(CargarTextoRes(m_idioma, 904), QString(), QString(), detalle);
        return false;
    };
    if (!m_adjuntos)
        return fallo(vb::Error(9).description());

    common::CorreoEtiquetado correo;
    correo.asunto = m_tAsunto->text();
    const QString mensaje = m_tMsg->toPlainText();
    correo.cuerpo = mensaje;
    // The separator goes in only when both parts have text. Message "Hola" and hidden body "Pie"
    // give "Hola\r\nPie"; an empty message gives just "Pie".
    if (!mensaje.isEmpty() && !m_bodyHide.isEmpty())
        correo.cuerpo += QStringLiteral("\r\n");
    correo.cuerpo += m_bodyHide;
    correo.para = RecipientsText();
    correo.adjuntos = AttachmentsText();
    const QString texto = common::etiquetar(correo);
    // The size is measured in UTF-8 bytes because the limit is in bytes, so "ñ" counts as 2.
    if (texto.toUtf8().size() >= kArgumentoMaximo)
        return fallo(QStringLiteral("El mail es más largo de lo que admite el programa de envío."));

    const QString programa = programaEnvio();
    // startDetached does not wait, so true means only that the program started, not that the mail
    // went out.
    if (!QProcess::startDetached(programa, {texto}))
        return fallo(QStringLiteral("No se pudo iniciar el programa de envío %1.").arg(programa));
    return true;
}

QString vymSMail::programaEnvio() const
{
    if (!m_programaEnvio.isEmpty())
        return m_programaEnvio;
    // The sender sits beside the library's folder: a library in /opt/app/lib resolves to
    // /opt/app/Aplicaciones/envoy.
    return QDir::cleanPath(
        QDir(carpetaDeLaBiblioteca()).filePath(QStringLiteral("../Aplicaciones/envoy")));
}

void vymSMail::ReadProperties(const ui::PropertyBag &bag)
{
    // Going through setBackColor also repaints the control and emits PropertyChanged.
    setBackColor(vb::CLng(bag.ReadProperty(QStringLiteral("BackColor"), kBackColor)));
}

void vymSMail::WriteProperties(ui::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, kBackColor);
}

bool vymSMail::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting the whole subject on focus lets a preset Asunto be typed over. Returning false
    // lets the focus change go ahead.
    if (event->type() == QEvent::FocusIn && watched == m_tAsunto) {
        m_tAsunto->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter)
        return false;
    if (watched == m_tDir) {
        enterEnDireccion();
        return true;
    }
    if (watched == m_tAsunto) {
        // A blank or whitespace-only subject keeps the focus where it is, and Enter is consumed
        // either way.
        if (!m_tAsunto->text().trimmed().isEmpty())
            m_tMsg->setFocus();
        return true;
    }
    if (watched == m_tMsg)
        emit Go(); // the message box still takes the line break
    return false;
}

void vymSMail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double W = tw(width());
    const double H = tw(height());
    const auto ancho = [](QWidget *widget, double twips) {
        widget->resize(std::max(0, ui::twipsToPixels(twips)), widget->height());
    };
    const auto arriba = [](QWidget *widget, double twips) {
        widget->move(widget->x(), ui::twipsToPixels(twips));
    };
    // Widths stretch only while the control is wider than the kind box's right edge (840 + 1335 =
    // 2175 twips at design). Each field then ends at the control's right edge, and the grid spans
    // the full width.
    if (tw(m_cfTipo->geometry().x() + m_cfTipo->width()) < W) {
        ancho(m_tDir, W - tw(m_tDir->x()));
        ancho(m_vsPara, W);
        ancho(m_tAsunto, W - tw(m_tAsunto->x()));
        ancho(m_tMsg, W - tw(m_tMsg->x()));
    }
    if (H > kAltoDiseno) {
        // Example: with H = 4000 and a message 555 tall, the message sits at 3445 and the subject
        // at 3085. The grid, at top 360, gets 3445 − 360 − 105 − 360 = 2620 twips, leaving a
        // 105-twip gap above the subject.
        const double msgArriba = H - tw(m_tMsg->height());
        arriba(m_tMsg, msgArriba);
        arriba(m_lbMsg, msgArriba);
        arriba(m_tAsunto, msgArriba - 360);
        arriba(m_lbAsunto, msgArriba - 360);
        const double alto = msgArriba - 360 - 105 - tw(m_vsPara->y());
        if (alto > 0)
            m_vsPara->resize(m_vsPara->width(), ui::twipsToPixels(alto));
    }
}

void vymSMail::enterEnDireccion()
{
    const QString typed = m_tDir->text();
    if (typed.isEmpty()) {
        m_tAsunto->setFocus();
        return;
    }
    switch (m_cfTipo->ListIndex()) {
    case kCategoria: {
        if (!m_connection) {
            sinConexion(903);
            return;
        }
        const auto categoria
            = BuscadorDestinatarios(*m_connection, m_usuario, dialogos()).SearchCategory(typed);
        // A missing category, or one with code 0 or below, counts as not found, and the typed text
        // is reselected.
        if (!categoria || categoria->codigo <= 0) {
            seleccionarDireccion();
            return;
        }
        mostrarDireccion(categoria->nombre, categoria->codigo);
        AddCategoryContacts(categoria->codigo);
        return;
    }
    case kPorContacto: {
        if (!m_connection) {
            sinConexion(902);
            return;
        }
        const auto contacto
            = BuscadorDestinatarios(*m_connection, m_usuario, dialogos()).SearchContact(typed);
        if (!contacto) {
            seleccionarDireccion();
            return;
        }
        mostrarDireccion(contacto->nombre, contacto->id);
        AddRecipient(contacto->direccion);
        return;
    }
    case kCorreo:
        if (CheckAddress())
            AddRecipient(typed);
        else
            seleccionarDireccion();
        return;
    default:
        return;
    }
}

bool vymSMail::AddRecipient(const QString &address)
{
    // A duplicate is reported and selected instead of added. The loop starts at row 0, so fixed
    // rows are compared too.
    for (int row = 0; row < m_vsPara->Rows(); ++row) {
        if (m_vsPara->TextMatrix(row, 2) == address) {
            dialogos().MsgInfo(QStringLiteral("Dirección ya ingresada."), kBotonesInfo,
                               QStringLiteral("Atención"));
            m_vsPara->Select(row, 0);
            return false;
        }
    }
    m_vsPara->AddItem(QString());
    const int row = m_vsPara->Rows() - 1;
    m_vsPara->setTextMatrix(row, 0, m_tDir->text());
    m_vsPara->setTextMatrix(row, 1, address);
    // Column 0 data gets the id the search chose, or an empty string for a typed address.
    m_vsPara->setCell(grid::cpData, row, 0, row, 0, m_tagDir);
    m_vsPara->setTextMatrix(row, 2, address);
    // The kind box index doubles as the row kind: by contact (1) equals kContacto and typed
    // address (2) equals kDireccionEscrita, which RecipientsText relies on.
    m_vsPara->setCell(grid::cpData, row, 1, row, 1, int32_t(m_cfTipo->ListIndex()));
    m_tDir->clear();
    m_tDir->setFocus();
    return true;
}

void vymSMail::AddContact(const QString &address, const QString &name, int32_t id)
{
    for (int row = 0; row < m_vsPara->Rows(); ++row) {
        const double rowId = vb::Val(vb::CStr(m_vsPara->Cell(grid::cpData, row, 0)));
        // A row counts as a duplicate only when both id and address match. Unlike in AddRecipient,
        // duplicates are skipped without a message.
        if (rowId == id && m_vsPara->TextMatrix(row, 2) == address)
            return;
    }
    m_vsPara->AddItem(QString());
    const int row = m_vsPara->Rows() - 1;
    m_vsPara->setTextMatrix(row, 0, name);
    m_vsPara->setTextMatrix(row, 1, address);
    m_vsPara->setCell(grid::cpData, row, 0, row, 0, QString::number(id));
    m_vsPara->setTextMatrix(row, 2, address);
    m_vsPara->setCell(grid::cpData, row, 1, row, 1, int32_t(kContacto));
}

void vymSMail::AddCategoryContacts(int32_t code)
{
    // Dereferences m_connection, which enterEnDireccion has already checked.
    const auto contactos
        = BuscadorDestinatarios(*m_connection, m_usuario, dialogos()).contactosDeCategoria(code);
    if (!contactos)
        return;
    // An empty list gets text 804 and leaves the field as it was; the field is cleared only after
    // rows are added.
    if (contactos->empty()) {
        dialogos().MsgInfo(CargarTextoRes(m_idioma, 804), kBotonesInfo, kTituloMail);
        return;
    }
    for (const auto &contacto : *contactos)
        AddContact(contacto.direccion, contacto.nombre, contacto.id);
    m_tDir->clear();
}

bool vymSMail::CheckAddress()
{
    if (direccionValida(m_tDir->text()))
        return true;
    dialogos().MsgInfo(CargarTextoRes(m_idioma, 801), kBotonesCritico, kTituloMail);
    return false;
}

void vymSMail::sinConexion(int texto)
{
    dialogos().MsgError(CargarTextoRes(m_idioma, texto), QString(), kTituloMail,
                        QStringLiteral("El control no tiene una conexión con la base de datos."));
    seleccionarDireccion();
}

void vymSMail::seleccionarDireccion()
{
    m_tDir->setFocus();
    m_tDir->setCursorPosition(0);
    m_tDir->selectAll();
}

void vymSMail::mostrarDireccion(const QString &text, int32_t id)
{
    m_tDir->setText(text);
    // Must come after setText: setText fires textChanged, whose handler clears m_tagDir, so
    // setting the id first would lose it.
    m_tagDir = QString::number(id);
}

QStringList vymSMail::RecipientsText() const
{
    QStringList addresses;
    // Starts after the fixed rows, so a header row is never sent.
    for (int row = m_vsPara->FixedRows(); row < m_vsPara->Rows(); ++row) {
        const int kind = vb::CLng(m_vsPara->Cell(grid::cpData, row, 1));
        // Contact rows send column 2 and typed rows column 1; both hold the same address. Rows of
        // any other kind are left out.
        if (kind == kContacto)
            addresses << m_vsPara->TextMatrix(row, 2);
        else if (kind == kDireccionEscrita)
            addresses << m_vsPara->TextMatrix(row, 1);
    }
    return addresses;
}

QStringList vymSMail::AttachmentsText() const
{
    QStringList paths;
    // SendMail returns before this when there is no list yet.
    for (const Adjunto &adjunto : *m_adjuntos) {
        // A file removed or hidden since it was attached is left out.
        if (esAdjuntable(adjunto.ruta))
            paths << adjunto.ruta;
    }
    return paths;
}

common::DialogService &vymSMail::dialogos() const
{
    if (m_dialogs)
        return *m_dialogs;
    // Without a host service, one clsDialog per thread is created on first use and lives until
    // that thread ends.
    thread_local dialogs::clsDialog propio;
    return propio;
}

} // namespace mailctl
