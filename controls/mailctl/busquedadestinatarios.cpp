/*
 * Runs the mail composer's three recipient look-ups on the caller's connection. Two of them go
 * through a clsSeleccionLista chooser that prepararSelector sets up. The third reads a category's
 * contacts straight from a forward-only, read-only resultset. Each query binds the typed pattern
 * and the user number as parameters, so a quote typed by the user is matched as a character. Every
 * vb::Error thrown inside a look-up is caught, shown through the DialogService with a stored text
 * plus "number - description", and turned into an empty optional, so callers only test has_value.
 */
#include "busquedadestinatarios.h"

#include "textosmail.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clsseleccionlista.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace mailctl {

namespace {

// Title of the info boxes. For MsgError it goes in the third argument, after an empty title, and
// the test fake records the pair as "|Mail".
const QString kTituloMail = QStringLiteral("Mail");

// The chooser's settings, in the order the composer gives them: no filter box, a single row
// chosen without showing the window, the title and headers, every column searched, the first
// shown first.
void prepararSelector(clsSeleccionLista &selector, const QString &titulo,
                      const QString &encabezados)
{
    selector.MostrarFiltro = false;
    selector.SeleccionUnica = true;
    selector.Titulo = titulo;
    selector.Encabezados = encabezados;
    selector.ColumnaBusqueda = 5;
    selector.ColumnaInicial = 1;
}

// Detail line for MsgError. For example, error number 40011 gives "40011 - " followed by the
// error's description.
QString textoError(const vb::Error &error)
{
    return QString::number(error.number()) + QStringLiteral(" - ") + error.description();
}

} // namespace

// Only references are stored, so the connection and dialog service must outlive every call.
// usuario is widened to int32_t each time it is bound.
BuscadorDestinatarios::BuscadorDestinatarios(db::Connection &connection, int16_t usuario,
                                             common::DialogService &dialogs)
    : m_connection(connection), m_usuario(usuario), m_dialogs(dialogs)
{
}

// Of the chooser's results, kChosen yields a value and only kNoRows yields a message, so a
// cancelled chooser returns nothing silently.
std::optional<BuscadorDestinatarios::Categoria>
BuscadorDestinatarios::SearchCategory(const QString &typed)
{
    try {
        clsSeleccionLista selector;
        prepararSelector(selector, QStringLiteral("Entes ingresados con Correo"),
                         QStringLiteral("|<Categoría"));
        // The two parameters fill the ? marks in order: first the name pattern, then the owner
        // number.
        const vb::Variant params[] = {vb::Variant(clsSeleccionLista::patronBusqueda(typed)),
                                      vb::Variant(int32_t(m_usuario))};
        // The subquery keeps only categories that hold at least one visible, undeleted contact
        // whose address has EMaPredeterminada = 1. A category whose contacts have no default
        // address is never offered.
        const int result = selector.Mostrar(
            m_connection,
            QStringLiteral(
                "Select ClaCodigo, ClaNombre From genClasificacionesEntes Where ClaNombre like ? "
                "And ClaCodigo IN (Select EntClasificacion From genEntes, genEMails "
                "Where (EntOwner Is Null OR EntOwner = ?) And EntFechaEliminado Is Null "
                "And EntID = EMaIDEnte And EMaPredeterminada = 1) Order By ClaNombre"),
            params);
        // Column 0 is ClaCodigo and column 1 is ClaNombre.
        if (result == clsSeleccionLista::kChosen)
            return Categoria{vb::CLng(selector.Valor(0)), vb::CStr(selector.Valor(1))};
        if (result == clsSeleccionLista::kNoRows)
            m_dialogs.MsgInfo(
                QStringLiteral("No se encontraron categorías para el filtro ingresado donde "
                               "los contactos posean correo."),
                64, kTituloMail);
    } catch (const vb::Error &error) {
        // Text 903 of group 1 is the prompt; the tests show it reads as the category-search error.
        m_dialogs.MsgError(CargarTextoRes(1, 903), QString(), kTituloMail, textoError(error));
    }
    return std::nullopt;
}

std::optional<BuscadorDestinatarios::Contacto>
BuscadorDestinatarios::SearchContact(const QString &typed)
{
    try {
        clsSeleccionLista selector;
        prepararSelector(selector, QStringLiteral("Entes Ingresados con Correo"),
                         QStringLiteral("|<Mostrar como ...|<Correo"));
        // One pattern value fills three ? marks: EntGuardarComo, EntNombre1 and EntNombre2 are
        // each matched against it, and the fourth mark is the owner.
        const vb::Variant patron(clsSeleccionLista::patronBusqueda(typed));
        const vb::Variant params[] = {patron, patron, patron, vb::Variant(int32_t(m_usuario))};
        // Every address of a matching contact is a row of its own: the user picks the address.
        const int result = selector.Mostrar(
            m_connection,
            QStringLiteral(
                "Select EntID, EntGuardarComo, EMaDireccion From genEntes, genEmails "
                "Where (EntGuardarComo like ? OR EntNombre1 like ? OR EntNombre2 like ?) "
                "And (EntOwner Is Null OR EntOwner = ?) And EntFechaEliminado Is Null "
                "And EntID = EMaIDEnte Order by EntGuardarComo"),
            params);
        // The address is trimmed but the name is not. Unlike SearchCategory, an empty result shows
        // no message.
        if (result == clsSeleccionLista::kChosen)
            return Contacto{vb::CLng(selector.Valor(0)), vb::CStr(selector.Valor(1)),
                            vb::CStr(selector.Valor(2)).trimmed()};
    } catch (const vb::Error &error) {
        // Text 902 is the contact-search error, distinct from the 903 used by both category
        // look-ups.
        m_dialogs.MsgError(CargarTextoRes(1, 902), QString(), kTituloMail, textoError(error));
    }
    return std::nullopt;
}

// No chooser is involved: every returned row becomes a recipient.
std::optional<std::vector<BuscadorDestinatarios::Contacto>>
BuscadorDestinatarios::contactosDeCategoria(int32_t codigo)
{
    try {
        ui::HourglassCursor busy;
        const vb::Variant params[] = {vb::Variant(codigo), vb::Variant(int32_t(m_usuario))};
        // The query has no Order By, so contacts come in the server's order.
        auto rs = m_connection.openResultset(
            QStringLiteral(
                "Select EntID, EntGuardarComo, EMaDireccion From genEntes, genEmails "
                "Where EntClasificacion = ? And EntID = EMaIDEnte And EMaPredeterminada = 1 "
                "And (EntOwner Is Null OR EntOwner = ?) And EntFechaEliminado Is Null"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
        std::vector<Contacto> contactos;
        // The cursor is forward-only, so the rows are read once, from first to eof.
        for (; !rs->eof(); rs->moveNext())
            contactos.push_back(
                {vb::CLng(rs->value(0)), vb::CStr(rs->value(1)), vb::CStr(rs->value(2))});
        // A category with no matching contacts gives an empty vector, not nullopt; nullopt means
        // the read failed.
        return contactos;
    } catch (const vb::Error &error) {
        m_dialogs.MsgError(CargarTextoRes(1, 903), QString(), kTituloMail, textoError(error));
    }
    return std::nullopt;
}

} // namespace mailctl
