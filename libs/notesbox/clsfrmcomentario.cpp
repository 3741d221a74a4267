/*
 * Implements the library's entry object. The constructor loads the language texts and then sets
 * the library title from them; the destructor releases the rights state and then the language
 * texts. IngresoComentario checks that a stored comment still exists and that the user has the add
 * or modify right for the comment's type and company, then runs the comment window modally on the
 * caller's object. IngresoClasificacionComentario checks the classification permission and runs
 * the classification window. Both methods catch vb::Error, show it in the library's error box and
 * return -1. members() exposes the setters and both methods to automation.
 */
#include "clsfrmcomentario.h"

#include "clscomentario.h"
#include "frmclasificacioncomentario.h"
#include "frmingresocomentario.h"
#include "notesboxlibrary.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>

#include <array>

namespace notesbox {

namespace {

constexpr int kExclamation = 48;

// The window the modal windows are shown over.
QWidget *ventanaActiva()
{
    // May be null when no window of the application is active; the dialogs are then shown without
    // a parent.
    return QApplication::activeWindow();
}

void mostrarError(const vb::Error &error)
{
    // Text 901 is the message and the error's own text is the detail, under the library title.
    dialogoLibreria().MsgError(TextoRecurso(901), tituloLibreria(), QString(),
                               common::TextoError(error));
}

} // namespace

clsfrmComentario::clsfrmComentario()
{
    // Must run first: TextoRecurso on the next line reads the texts this loads.
    CargarIdiomaLibreria();
    setTituloLibreria(TextoRecurso(0));
}

clsfrmComentario::~clsfrmComentario()
{
    liberarSeguridadLibreria();
    LiberarIdioma();
}

int32_t clsfrmComentario::IngresoComentario(clsComentario &obj, const QString &strNombre)
{
    // Kept when there is no connection or a vb::Error escapes the try block.
    int32_t result = -1;
    if (!m_connection)
        return result;
    try {
        // Only stored comments (Id 1 or more) are looked up. Id 0 and negative ids go straight to
        // the rights check.
        if (obj.Id >= 1) {
            const std::array<vb::Variant, 1> key{vb::Variant(obj.Id)};
            auto rs = m_connection->openResultset(
                QStringLiteral("Select * From Comentarios Where ComID = ?"),
                db::CursorType::Dynamic, db::LockType::Values, key);
            // An empty result means the row was deleted meanwhile; the cursor is closed before the
            // message is shown.
            const bool vacio = rs->eof();
            rs->close();
            if (vacio) {
                dialogoLibreria().MsgInfo(
                    QStringLiteral(
                        "El comentario seleccionado no existe o ha sido eliminado recientemente."),
                    kExclamation, tituloLibreria());
                return result;
            }
        }
        // The rights object depends on the comment's type and on the company. The user's right
        // letters come back in letras.
        const ObjetoDerechos objeto = objetoDerechosComentario(obj.Tipo, m_empresa);
        QString letras;
        ConsultarDerechosUsuario(*m_connection, objeto.nombre, objeto.empresa, m_keyApp, letras,
                                 m_usuario);
        // Id 0 needs only 'A', Id 1 or more needs only 'M', and a negative Id needs neither. With
        // letters "A", Id 0 passes and Id 5 is refused with text 913.
        const bool permitido = (letras.contains(QLatin1Char('M')) || obj.Id <= 0)
                               && (letras.contains(QLatin1Char('A')) || obj.Id != 0);
        if (!permitido) {
            dialogoLibreria().MsgInfo(TextoRecurso(obj.Id == 0 ? 912 : 913), kExclamation,
                                      tituloLibreria());
            // A refusal returns 0, not -1, so the caller can tell it from a missing connection.
            return 0;
        }
        frmIngresoComentario ventana(ventanaActiva());
        ventana.SetConnect(m_connection.get());
        // The window edits the caller's object through this pointer; obj outlives the window
        // because exec() is modal.
        ventana.Comentario = &obj;
        ventana.Usuario = m_usuario;
        // The source name is passed only for a new comment.
        if (obj.Id == 0)
            ventana.NombreOrigen = strNombre;
        ventana.setDerechosClasificacion(m_keyApp, m_empresa);
        ventana.exec();
        result = ventana.Grabado ? 1 : 0;
    } catch (const vb::Error &error) {
        mostrarError(error);
    }
    return result;
}

int32_t clsfrmComentario::IngresoClasificacionComentario(int32_t &lngID,
                                                         QString &strNomClasificacion)
{
    int32_t result = -1;
    // Unlike IngresoComentario, this one also needs the application key, because both the
    // permission check and the window use it.
    if (m_keyApp.isEmpty() || !m_connection)
        return result;
    try {
        if (!PermiteClasificaciones(*m_connection, m_keyApp, m_empresa, m_usuario,
                                    tituloLibreria()))
            return 0;
        frmClasificacionComentario ventana(ventanaActiva());
        ventana.setConneccion(m_connection.get());
        // The window starts from this id or name. Its done() replaces IDClasificacion with the id
        // it last saved, which becomes the result.
        ventana.IDClasificacion = lngID;
        ventana.NombreClasificacion = strNomClasificacion;
        ventana.setAppKey(m_keyApp);
        ventana.exec();
        result = ventana.IDClasificacion;
    } catch (const vb::Error &error) {
        mostrarError(error);
    }
    return result;
}

const automation::Members<clsfrmComentario> &clsfrmComentario::members()
{
    using C = clsfrmComentario;
    using automation::Args;
    // The four properties can only be written.
    const automation::Members<C>::Getter soloEscritura;
    // Built once, on the first call. The empty getter makes each property write-only.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsfrmComentario"))
              .property(QStringLiteral("Connect"), soloEscritura, {},
                        [](C &c, Args, const vb::Variant &v) { c.Connect(db::connectionOf(v)); })
              .property(QStringLiteral("KeyApp"), soloEscritura,
                        [](C &c, Args, const vb::Variant &v) { c.KeyApp(vb::CStr(v)); })
              .property(QStringLiteral("Usuario"), soloEscritura,
                        [](C &c, Args, const vb::Variant &v) { c.Usuario(vb::CInt(v)); })
              .method(QStringLiteral("IngresoComentario"),
                      [](C &c, Args a) {
                          a.expect(1, 2);
                          // Any argument that is not a clsComentario object raises TypeMismatch.
                          auto *obj = a.at(0).isObject()
                                          ? dynamic_cast<clsComentario *>(a.at(0).asObject().get())
                                          : nullptr;
                          if (!obj)
                              vb::raise(vb::err::TypeMismatch, QStringLiteral("clsfrmComentario"));
                          // A missing second argument becomes an empty name.
                          return vb::Variant(c.IngresoComentario(
                              *obj, vb::CStr(a.value(1, vb::Variant(QString())))));
                      })
              .method(QStringLiteral("IngresoClasificacionComentario"),
                      [](C &c, Args a) {
                          a.expect(1, 2);
                          int32_t id = vb::CLng(a.at(0));
                          QString nombre = vb::CStr(a.value(1, vb::Variant(QString())));
                          const int32_t result = c.IngresoClasificacionComentario(id, nombre);
                          // Copies id and nombre back into the caller's arguments, the second only
                          // when the caller passed it.
                          a.at(0) = vb::Variant(id);
                          if (!a.isMissing(1))
                              a.at(1) = vb::Variant(nombre);
                          return vb::Variant(result);
                      })
              .property(QStringLiteral("Empresa"), soloEscritura,
                        [](C &c, Args, const vb::Variant &v) { c.Empresa(vb::CInt(v)); });
    return table;
}

} // namespace notesbox

// Lets automation create the class by the name "notesbox.clsfrmComentario".
ACC_REGISTER_CLASS(notesbox_clsfrmComentario, "notesbox.clsfrmComentario",
                   [] { return new notesbox::clsfrmComentario; });
