/*
 * Implements the comment-entry window. On its first show it fills the classification combo, reads
 * the caller's comment (from the Comentarios table when it already has an id) and heads the window
 * with the name of what the comment belongs to. Focus and key events on the three fields drive the
 * status line and move the focus forward, and a typed name that matches no item leads to the
 * classification list. Saving validates, may ask for confirmation, then copies the fields into the
 * caller's comment, while deleting empties its Memo. Most steps run inside Procedimiento, so an
 * error shows the library's error box instead of leaving the window.
 */
#include "frmingresocomentario.h"

#include "clscomentario.h"
#include "frmclasificacioncomentario.h"
#include "notesboxlibrary.h"

#include "color/vbcolor.h"
#include "common/dialogservice.h"
#include "datectl/vymdate.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace notesbox {

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kYesNo = 36;
constexpr int kYesNoSecond = 292;
constexpr int kExclamation = 48;

// Both the main Return key and the keypad Enter key count.
bool esEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The first column of a one-parameter look-up, trimmed; nothing when no row comes back.
std::optional<QString> primerValor(db::Connection &connection, const QString &sql, int32_t id)
{
    // The id is bound as the query's only parameter, so the SQL given must have exactly one
    // placeholder.
    const std::array<vb::Variant, 1> key{vb::Variant(id)};
    auto rs = connection.openResultset(sql, db::CursorType::Dynamic, db::LockType::Values, key);
    if (rs->eof())
        return std::nullopt;
    // A Null name raises: the load's error box reports it.
    return vb::CStr(rs->value(0)).trimmed();
}

} // namespace

// Only widgets and wiring are built here, with no texts or data; those come from Cargar on the
// first show, so the connection and comment can be set after construction.
frmIngresoComentario::frmIngresoComentario(QWidget *parent)
    : QDialog(parent), m_cmdBars(new ui::CommandBars(this)), m_lblTitulo(new QLabel(this)),
      m_lblFecha(new QLabel(this)), m_cmbFecha(new datectl::vymDate(this)),
      m_lblClasificacion(new QLabel(this)), m_cboClasificacion(new ui::vymComboFlat(this)),
      m_lblDetalle(new QLabel(this)), m_txtDetalle(new QPlainTextEdit(this)),
      m_picToolbar(new QWidget(this)), m_lblStatus(new QLabel(m_picToolbar)),
      m_btnGrabar(new ui::vymButtonFlat(m_picToolbar)),
      m_btnEliminar(new ui::vymButtonFlat(m_picToolbar))
{
    setObjectName(QStringLiteral("frmIngresoComentario"));
    // 4800 by 3750 twips.
    setMinimumSize(320, 250);
    resize(460, 330);
    // Editable so the user can type a name not yet in the list, which preguntarAlta then offers to
    // create.
    m_cboClasificacion->setEditable(true);
    m_lblClasificacion->setBuddy(m_cboClasificacion);
    m_lblDetalle->setBuddy(m_txtDetalle);
    // Tab leaves the detail instead of inserting a tab, keeping the field order date,
    // classification, detail.
    m_txtDetalle->setTabChangesFocus(true);

    auto *campos = new QGridLayout;
    campos->addWidget(m_lblFecha, 0, 0);
    campos->addWidget(m_cmbFecha, 0, 1, Qt::AlignLeft);
    campos->addWidget(m_lblClasificacion, 1, 0);
    campos->addWidget(m_cboClasificacion, 1, 1);
    campos->setColumnStretch(1, 1);
    auto *barra = new QHBoxLayout(m_picToolbar);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(m_lblStatus, 1);
    barra->addWidget(m_btnGrabar);
    barra->addWidget(m_btnEliminar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitulo);
    layout->addLayout(campos);
    layout->addWidget(m_lblDetalle);
    layout->addWidget(m_txtDetalle, 1);
    layout->addWidget(m_picToolbar);

    // The filter goes on the date control and on its inner text box alike, since focus and key
    // events can reach either; eventFilter checks both.
    m_cmbFecha->installEventFilter(this);
    m_cmbFecha->textBox()->installEventFilter(this);
    m_cboClasificacion->installEventFilter(this);
    m_txtDetalle->installEventFilter(this);
    connect(m_btnGrabar, &ui::vymButtonFlat::Click, this, &frmIngresoComentario::AccionGrabar);
    connect(m_btnEliminar, &ui::vymButtonFlat::Click, this, &frmIngresoComentario::AccionEliminar);
    connect(m_cmdBars, &ui::CommandBars::Execute, this, &frmIngresoComentario::Ejecutar);
    // Selecting the whole text on focus lets a new name replace the old one in one stroke.
    connect(m_cboClasificacion, &ui::vymComboFlat::GotFocus, this, [this] {
        if (m_cboClasificacion->lineEdit())
            m_cboClasificacion->lineEdit()->selectAll();
        m_lblStatus->setText(TextoRecurso(511));
    });
    connect(m_cboClasificacion, &ui::vymComboFlat::LostFocus, this,
            [this] { m_lblStatus->clear(); });
    // Validate is answered by offering to create the typed name; the bool the combo passes is left
    // untouched.
    connect(m_cboClasificacion, &ui::vymComboFlat::Validate, this,
            [this](bool &) { preguntarAlta(); });
    // Only keys without modifiers are handled. Code 113 opens the list on the current item and 93
    // shows the context menu. Code 13 sets the caller's key code to 0, then moves to the detail
    // when the typed name matches an item, or otherwise offers to create it.
    connect(m_cboClasificacion, &ui::vymComboFlat::KeyDown, this, [this](int &keyCode, int shift) {
        if (shift != 0)
            return;
        if (keyCode == 113) {
            FormClasificacion();
        } else if (keyCode == 93) {
            m_cmdBars->ShowContextMenu(kMenuContextual);
        } else if (keyCode == 13) {
            keyCode = 0;
            if (indiceClasificacion() >= 0)
                m_txtDetalle->setFocus();
            else
                preguntarAlta();
        }
    });
    connect(m_cboClasificacion, &ui::vymComboFlat::ContextMenuRequested, this,
            [this](const QPoint &) { m_cmdBars->ShowContextMenu(kMenuContextual); });
}

frmIngresoComentario::~frmIngresoComentario() = default;

void frmIngresoComentario::setDerechosClasificacion(const QString &appKey, int32_t empresa)
{
    m_appKey = appKey;
    m_empresa = empresa;
}

// The load runs once, on the first show. Comentario, the connection and NombreOrigen must be set
// before the window is shown, and later shows keep what the user has changed.
void frmIngresoComentario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
}

// Sets texts and colours, then the list, then the comment. The list is loaded with nothing
// selected before CargoInfoComentario, which selects the comment's item by its code and so needs
// the list filled.
void frmIngresoComentario::Cargar()
{
    setWindowTitle(TextoRecurso(401));
    Titulo = TextoRecurso(401);
    m_lblFecha->setText(QStringLiteral("Fecha:"));
    m_lblClasificacion->setText(TextoRecurso(402));
    m_lblDetalle->setText(TextoRecurso(403));
    m_lblDetalle->hide();
    m_btnGrabar->setCaption(TextoRecurso(501));
    m_btnEliminar->setCaption(TextoRecurso(504));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(206, 207, 222));
    setPalette(fondo);
    setAutoFillBackground(true);
    QPalette barra = m_picToolbar->palette();
    barra.setColor(QPalette::Window, QColor(214, 215, 222));
    m_picToolbar->setPalette(barra);
    m_picToolbar->setAutoFillBackground(true);
    m_btnGrabar->setBackColor(vbcolor::rgb(206, 207, 222));
    m_btnEliminar->setBackColor(vbcolor::rgb(206, 207, 222));
    Grabado = false;
    OpcionesRibbon();
    CargoClasificacion(0);
    CargoInfoComentario();
    // A new comment (Id 0) with no date gets the server's date; a stored one already took its date
    // from its row.
    if (Comentario && Comentario->Id == 0 && !m_cmbFecha->HasValue() && m_connection)
        m_cmbFecha->setValue(m_utilidades.FechaServidor(*m_connection));
    // Deleting is offered only for a stored comment, one with an id of 1 or more.
    m_btnEliminar->setVisible(Comentario && Comentario->Id >= 1);
}

// Only std::exception and types derived from it are caught. The box gets an empty title of its own
// and names the window by Titulo.
bool frmIngresoComentario::Procedimiento(const QString &nombre, const std::function<void()> &pasos)
{
    try {
        pasos();
        return true;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(nombre, QString(), error, Titulo);
        return false;
    }
}

void frmIngresoComentario::OpcionesRibbon()
{
    Procedimiento(QStringLiteral("OpcionesRibbon"), [this] {
        m_cmdBars->setIcons(&ui::ImageSet::comments());
        ui::CommandBar *menu
            = m_cmdBars->AddContextMenu(kMenuContextual, QStringLiteral("Context Menu"));
        menu->Controls().Add(ui::ControlType::Button, EditarClasificacion, TextoRecurso(507));
        menu->Controls().Add(ui::ControlType::Button, OrganizarClasificaciones, TextoRecurso(508));
        // The save shortcut is Ctrl plus the first letter of text 249, upper-cased; when that text
        // is empty no shortcut is bound.
        const QString letra = TextoRecurso(249).left(1).toUpper();
        if (!letra.isEmpty())
            m_cmdBars->AddKeyBinding(ui::ControlKey, letra.at(0).unicode(), Grabar);
    });
}

// Reloads the combo from ClasificacionComentarios sorted by name, each item carrying its code. The
// item whose code is `seleccionar` becomes current, and when none matches, the edit text is
// cleared. The combo is emptied first even when there is no connection.
void frmIngresoComentario::CargoClasificacion(int32_t seleccionar)
{
    m_cboClasificacion->Clear();
    if (!m_connection)
        return;
    Procedimiento(QStringLiteral("CargoClasificación"), [&] {
        auto rs = m_connection->openResultset(QStringLiteral(
            "Select CCoCodigo, CCoNombre from ClasificacionComentarios Order by CCoNombre"));
        int elegido = -1;
        for (; !rs->eof(); rs->moveNext()) {
            const int32_t codigo = vb::CLng(rs->value(0));
            m_cboClasificacion->AddItemData(vb::CStr(rs->value(1)).trimmed(), codigo);
            if (codigo == seleccionar)
                elegido = m_cboClasificacion->ListCount() - 1;
        }
        rs->close();
        if (elegido >= 0)
            m_cboClasificacion->setListIndex(elegido);
        else
            m_cboClasificacion->setEditText(QString());
    });
}

// A comment with an id below 1 shows the Memo and classification it came with. Otherwise its row
// is read and every field of the comment is overwritten, with Null columns becoming 0 or an empty
// date. When no row comes back, the comment and the fields stay as they were.
void frmIngresoComentario::CargoInfoComentario()
{
    if (!Comentario || !m_connection)
        return;
    Procedimiento(QStringLiteral("CargoInfoComentario"), [&] {
        clsComentario &c = *Comentario;
        if (c.Id < 1) {
            m_txtDetalle->setPlainText(c.Memo);
            // A classification of 0 or less leaves the combo as CargoClasificacion left it, with
            // empty text.
            if (c.Clasificacion > 0)
                m_cboClasificacion->setListIndex(m_cboClasificacion->FindData(c.Clasificacion));
        } else {
            const std::array<vb::Variant, 1> key{vb::Variant(c.Id)};
            auto rs = m_connection->openResultset(
                QStringLiteral("Select * From Comentarios Where ComID = ?"),
                db::CursorType::Dynamic, db::LockType::Values, key);
            if (!rs->eof()) {
                c.Tipo = vb::CInt(rs->value(QStringLiteral("ComTipo")));
                c.IDTipo = vb::CLng(rs->value(QStringLiteral("ComIDTipo")));
                c.Memo = m_utilidades.TextoCampo(rs->value(QStringLiteral("ComMemo")));
                const vb::Variant &clasif = rs->value(QStringLiteral("ComClasificacion"));
                c.Clasificacion = clasif.isNull() ? 0 : vb::CInt(clasif);
                const vb::Variant &modificado = rs->value(QStringLiteral("Modificado"));
                c.Modificado = modificado.isNull() ? vb::Date{} : vb::CDate(modificado);
                const vb::Variant &fecha = rs->value(QStringLiteral("ComFecha"));
                c.Fecha = fecha.isNull() ? vb::Date{} : vb::CDate(fecha);
                const vb::Variant &usuario = rs->value(QStringLiteral("ComUsuario"));
                c.Usuario = usuario.isNull() ? 0 : vb::CInt(usuario);
                m_cmbFecha->setValue(c.Fecha);
                m_txtDetalle->setPlainText(c.Memo);
                m_cboClasificacion->setListIndex(m_cboClasificacion->FindData(c.Clasificacion));
            }
            rs->close();
        }
        // NombreOrigen from the caller takes precedence over the look-up. When both are empty, the
        // title keeps its previous text.
        const QString nombre = NombreOrigen.isEmpty() ? nombreOrigen() : NombreOrigen;
        if (!nombre.isEmpty())
            m_lblTitulo->setText(nombre);
        // The type's text goes in front of the name: for an Articulo the title becomes text 405
        // followed by the article's name. Any other type gets no prefix.
        const int prefijo = c.Tipo == Cliente       ? 404
                            : c.Tipo == Articulo    ? 405
                            : c.Tipo == Comprobante ? 406
                                                    : 0;
        if (prefijo)
            m_lblTitulo->setText(TextoRecurso(prefijo) + m_lblTitulo->text());
    });
}

// Looks the owner up by IDTipo in the table that matches the comment's type: an entity's save-as
// name, an article's name, or a voucher's type and number. It dereferences m_connection, which
// CargoInfoComentario checks before calling.
QString frmIngresoComentario::nombreOrigen()
{
    const clsComentario &c = *Comentario;
    switch (c.Tipo) {
    case Cliente:
        return primerValor(*m_connection,
                           QStringLiteral("Select EntGuardarComo From genEntes Where EntID = ?"),
                           c.IDTipo)
            .value_or(QString());
    case Articulo:
        return primerValor(*m_connection,
                           QStringLiteral("Select ArtNombre From Articulo Where ArtID = ?"),
                           c.IDTipo)
            .value_or(QString());
    case Comprobante: {
        const std::array<vb::Variant, 1> key{vb::Variant(c.IDTipo)};
        auto rs = m_connection->openResultset(
            QStringLiteral(
                "Select TCoNombre, ComNumero, ComID From (cceComprobantes Inner Join "
                "cceTipoComprobante "
                "On cceTipoComprobante.TCoCodigo = cceComprobantes.ComTipo) Where ComID = ?"),
            db::CursorType::Dynamic, db::LockType::Values, key);
        if (rs->eof())
            return {};
        // A type name "A", number 15 and id 230 give "A 15 (ID:230)"; with a Null number the
        // result is "A (ID:230)".
        QString nombre = vb::CStr(rs->value(0));
        if (!rs->value(1).isNull())
            nombre += u' ' + vb::CStr(rs->value(1));
        return nombre + QStringLiteral(" (ID:") + vb::CStr(rs->value(2)) + u')';
    }
    default:
        return {};
    }
}

// Names are compared whole and without regard to case, after trimming the typed text, so " abc "
// finds an item named "ABC". Empty text never matches.
int frmIngresoComentario::indiceClasificacion() const
{
    const QString typed = m_cboClasificacion->currentText().trimmed();
    return typed.isEmpty() ? -1 : m_cboClasificacion->findText(typed, Qt::MatchFixedString);
}

void frmIngresoComentario::preguntarAlta()
{
    // Nothing is asked while a question or the list is already open, when the typed name matches
    // an item, or when nothing is typed.
    if (m_preguntando || indiceClasificacion() >= 0
        || m_cboClasificacion->currentText().trimmed().isEmpty())
        return;
    // The flag is raised before the box opens, because the combo losing the focus to the box
    // raises Validate again.
    m_preguntando = true;
    // The question's title is text 40, which the section does not have: it reads as its number.
    if (dialogoLibreria().MsgInfo(TextoRecurso(703), kYesNo, TextoRecurso(40)) == kYes)
        FormClasificacion();
    m_preguntando = false;
}

// Checks the date, the classification and the detail, in that order. The first one missing is
// reported and gets the focus, and the result is true only when all three are present. An error
// inside also yields false.
bool frmIngresoComentario::ValidateSave()
{
    bool valido = false;
    Procedimiento(QStringLiteral("ValidateSave"), [this, &valido] {
        const auto falta = [this](int texto, QWidget *campo) {
            dialogoLibreria().MsgInfo(TextoRecurso(texto), kExclamation, Titulo);
            campo->setFocus();
        };
        if (!m_cmbFecha->HasValue())
            falta(700, m_cmbFecha);
        else if (indiceClasificacion() < 0)
            falta(701, m_cboClasificacion);
        else if (m_txtDetalle->toPlainText().trimmed().isEmpty())
            falta(702, m_txtDetalle);
        else
            valido = true;
    });
    return valido;
}

void frmIngresoComentario::AccionGrabar()
{
    if (!Comentario)
        return;
    Procedimiento(QStringLiteral("AccionGrabar"), [this] {
        if (!ValidateSave())
            return;
        // An IDTipo of -1 marks a comment with no owner. It is saved without asking and without
        // setting Grabado.
        const bool conDueno = Comentario->IDTipo != -1;
        if (conDueno
            && dialogoLibreria().MsgInfo(TextoRecurso(704), kYesNo, TextoRecurso(401)) != kYes)
            return;
        // A copy that failed has told the user: the window stays open and nothing is reported
        // as saved.
        if (!GrabarComentarios())
            return;
        if (conDueno)
            Grabado = true;
        // The caller reads Grabado and the comment after the dialog closes.
        close();
    });
}

bool frmIngresoComentario::GrabarComentarios()
{
    return Procedimiento(QStringLiteral("GrabarComentarios"), [this] {
        clsComentario &c = *Comentario;
        // Everything is read before the comment changes, so a failure leaves it whole.
        const auto clasificacion
            = static_cast<int16_t>(m_cboClasificacion->ItemData(indiceClasificacion()));
        const vb::Date fecha = m_cmbFecha->Value();
        // Without an owner the comment's own date stands for the server's.
        const vb::Date modificado = c.IDTipo == -1 ? fecha
                                    : m_connection ? m_utilidades.FechaServidor(*m_connection)
                                                   : vb::Date{};
        c.Clasificacion = clasificacion;
        c.Fecha = fecha;
        c.Memo = m_txtDetalle->toPlainText().trimmed();
        c.Modificado = modificado;
        // The user given by the caller becomes the comment's user.
        c.Usuario = Usuario;
    });
}

// Marks the comment for deletion by emptying its Memo and setting Grabado, and the caller then
// removes it. Only a stored comment (Id above 0) qualifies, and any answer other than kNo goes
// ahead.
void frmIngresoComentario::AccionEliminar()
{
    if (!Comentario || Comentario->Id <= 0)
        return;
    if (dialogoLibreria().MsgInfo(TextoRecurso(509), kYesNoSecond, Titulo) == kNo)
        return;
    Comentario->Memo.clear();
    Grabado = true;
    close();
}

// m_preguntando stays true until return, whichever way the method leaves, so focus moving into the
// list does not make the combo ask again. Without a connection or the "T" right it returns 0
// without opening the list; otherwise it returns the id the list leaves in IDClasificacion.
int32_t frmIngresoComentario::abrirClasificaciones(int32_t id, const QString &nombre)
{
    const QScopedValueRollback<bool> abierta(m_preguntando, true);
    if (!m_connection
        || !PermiteClasificaciones(*m_connection, m_appKey, m_empresa, Usuario, Titulo))
        return 0;
    frmClasificacionComentario lista(this);
    lista.setConneccion(m_connection);
    lista.IDClasificacion = id;
    lista.NombreClasificacion = nombre;
    lista.setAppKey(m_appKey);
    lista.exec();
    return lista.IDClasificacion;
}

// Opens the list on the current item. A matching name passes its code and no name, while an
// unmatched typed name passes 0 and that name so it can be created. A result above 0 reloads the
// combo with that item selected; 0 leaves the combo as it is.
void frmIngresoComentario::FormClasificacion()
{
    Procedimiento(QStringLiteral("FormClasificacion"), [this] {
        const int indice = indiceClasificacion();
        const int32_t id = indice < 0 ? 0 : m_cboClasificacion->ItemData(indice);
        const int32_t elegida = abrirClasificaciones(
            id, indice < 0 ? m_cboClasificacion->currentText().trimmed() : QString());
        if (elegida > 0)
            CargoClasificacion(elegida);
    });
}

// Opens the list with nothing chosen; a result above 0 reloads the combo on it.
void frmIngresoComentario::OrganizarClasificacion()
{
    Procedimiento(QStringLiteral("OrganizarClasificacion"), [this] {
        const int32_t elegida = abrirClasificaciones(0, QString());
        if (elegida > 0)
            CargoClasificacion(elegida);
    });
}

// Routes command-bar ids to the actions; any other id is ignored.
void frmIngresoComentario::Ejecutar(ui::CommandBarControl *control)
{
    switch (control->Id()) {
    case Grabar:
        AccionGrabar();
        break;
    case EditarClasificacion:
        FormClasificacion();
        break;
    case OrganizarClasificaciones:
        OrganizarClasificacion();
        break;
    default:
        break;
    }
}

bool frmIngresoComentario::eventFilter(QObject *watched, QEvent *event)
{
    // key is set only for key presses, so the Enter checks below never look at another event type.
    const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    // In the date, Enter moves on to the classification and is consumed only when a date is
    // entered; with no date, Enter passes through.
    if (watched == m_cmbFecha->textBox() || watched == m_cmbFecha) {
        if (event->type() == QEvent::FocusIn)
            m_lblStatus->setText(TextoRecurso(510));
        else if (event->type() == QEvent::FocusOut)
            m_lblStatus->clear();
        else if (key && esEnter(key) && m_cmbFecha->HasValue()) {
            m_cboClasificacion->setFocus();
            return true;
        }
    } else if (watched == m_txtDetalle) {
        if (event->type() == QEvent::FocusIn) {
            // Selecting everything on entry lets typing replace the whole detail.
            m_txtDetalle->selectAll();
            m_lblStatus->setText(TextoRecurso(512));
        } else if (event->type() == QEvent::FocusOut) {
            m_lblStatus->clear();
        } else if (key && esEnter(key)) {
            // A plain Enter moves on to the save button; Ctrl+Enter breaks the line.
            if (key->modifiers() & Qt::ControlModifier)
                m_txtDetalle->insertPlainText(QStringLiteral("\n"));
            else
                m_btnGrabar->setFocus();
            return true;
        }
    }
    // Events not consumed above go to the base class filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace notesbox
