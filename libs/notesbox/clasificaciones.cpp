/*
 * Runs the database statements behind the classification list, on ClasificacionComentarios and on
 * the Comentarios rows that refer to it. filaDe turns one resultset row into a Clasificacion and
 * fills defaults for null columns. abrirPorCodigo opens the editable row of one code for Buscar,
 * Eliminar and GrabarDatos. PermitirEliminar, VerificarValoresDuplicados, Eliminar and GrabarDatos
 * catch std::exception and show the error box named after their procedure; the checks then return
 * nothing and the writers report Fallo. Cargar and Buscar let errors reach the caller. Every
 * resultset opened here is closed before a normal return.
 */
#include "clasificaciones.h"

#include "notesboxlibrary.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <array>

namespace notesbox {

namespace {

// Dialog codes for MsgInfo: kNo is compared with the answer it returns, and the others are passed
// as its style argument.
constexpr int kNo = 7;
constexpr int kYesNoSecond = 292;
constexpr int kExclamation = 48;
constexpr int kCritical = 16;

// Null and Empty both mean no date. Any other value goes through vb::CDate, and a conversion error
// is not caught here.
std::optional<vb::Date> fechaDe(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return vb::CDate(value);
}

// Reads the current row only. A null font colour becomes 0 and a null background becomes 0xFFFFFF,
// so a row stored without colours reads as black on white in plain RGB.
Clasificacion filaDe(const db::Resultset &rs)
{
    Clasificacion c;
    c.codigo = vb::CLng(rs.value(QStringLiteral("CCoCodigo")));
    c.nombre = vb::CStr(rs.value(QStringLiteral("CCoNombre"))).trimmed();
    const vb::Variant &fuente = rs.value(QStringLiteral("CCoColorFuente"));
    const vb::Variant &fondo = rs.value(QStringLiteral("CCoColorFondo"));
    c.colorFuente = fuente.isNull() ? 0 : vb::CLng(fuente);
    c.colorFondo = fondo.isNull() ? 0xFFFFFF : vb::CLng(fondo);
    c.modificado = fechaDe(rs.value(QStringLiteral("Modificado")));
    return c;
}

// Binds `codigo` as a parameter and uses a dynamic cursor with value locking, so callers can edit,
// add or delete through the returned resultset.
std::unique_ptr<db::Resultset> abrirPorCodigo(db::Connection &connection, int32_t codigo)
{
    const std::array<vb::Variant, 1> key{vb::Variant(codigo)};
    return connection.openResultset(
        QStringLiteral("Select * from ClasificacionComentarios Where CCoCodigo = ?"),
        db::CursorType::Dynamic, db::LockType::Values, key);
}

} // namespace

Clasificaciones::Clasificaciones(db::Connection &connection, common::Utilidades &utilidades,
                                 QString titulo)
    : m_connection(connection), m_utilidades(utilidades), m_titulo(std::move(titulo))
{
}

// Resource texts by number, for example 104 for a row that no longer exists.
QString Clasificaciones::texto(int32_t id) const
{
    return TextoRecurso(id);
}

// Walks the whole table in name order. There is no catch, so a failing statement or conversion
// leaves the list unbuilt and the error reaches the caller.
QList<Clasificacion> Clasificaciones::Cargar()
{
    QList<Clasificacion> rows;
    auto rs = m_connection.openResultset(
        QStringLiteral("Select * From ClasificacionComentarios Order by CCoNombre"),
        db::CursorType::Dynamic, db::LockType::Values);
    for (; !rs->eof(); rs->moveNext())
        rows.append(filaDe(*rs));
    rs->close();
    return rows;
}

// Only the first matching row is read. An empty result gives nothing.
std::optional<Clasificacion> Clasificaciones::Buscar(int32_t codigo)
{
    auto rs = abrirPorCodigo(m_connection, codigo);
    std::optional<Clasificacion> found;
    if (!rs->eof())
        found = filaDe(*rs);
    rs->close();
    return found;
}

// A single comment row that uses the code is enough to make the answer false. The hourglass guard
// lives inside the try block, so it is gone before the error box appears.
std::optional<bool> Clasificaciones::PermitirEliminar(int32_t codigo)
{
    try {
        const ui::HourglassCursor busy;
        const std::array<vb::Variant, 1> key{vb::Variant(codigo)};
        auto rs = m_connection.openResultset(
            QStringLiteral("Select ComID From Comentarios Where ComClasificacion = ?"),
            db::CursorType::Dynamic, db::LockType::Values, key);
        const bool libre = rs->eof();
        rs->close();
        return libre;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("PermitirEliminar"), m_titulo, error);
        return std::nullopt;
    }
}

std::optional<bool> Clasificaciones::VerificarValoresDuplicados(const QString &nombre,
                                                                int32_t excluido)
{
    try {
        const ui::HourglassCursor busy;
        // Excluding the edited row's own code stops a save under its current name from counting as
        // a duplicate. The name is trimmed here, just as GrabarDatos trims it before writing.
        const std::array<vb::Variant, 2> params{vb::Variant(nombre.trimmed()),
                                                vb::Variant(excluido)};
        auto rs = m_connection.openResultset(
            QStringLiteral(
                "Select * From ClasificacionComentarios Where CCoNombre = ? And CCoCodigo <> ?"),
            db::CursorType::Dynamic, db::LockType::Values, params);
        const bool unico = rs->eof();
        rs->close();
        return unico;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("VerificarValoresDuplicados"), m_titulo, error);
        return std::nullopt;
    }
}

Clasificaciones::Eliminacion Clasificaciones::Eliminar(int32_t codigo)
{
    // A check that could not run allows nothing; its error box has been shown.
    const std::optional<bool> libre = PermitirEliminar(codigo);
    if (!libre)
        return Eliminacion::Fallo;
    if (!*libre) {
        dialogoLibreria().MsgInfo(texto(103), kExclamation, m_titulo);
        return Eliminacion::EnUso;
    }
    // The row is opened again rather than assumed present, because it may have been deleted after
    // the check. That case reports text 104 rather than an error.
    try {
        auto rs = abrirPorCodigo(m_connection, codigo);
        if (rs->eof()) {
            rs->close();
            dialogoLibreria().MsgInfo(texto(104), kExclamation, m_titulo);
            return Eliminacion::NoExiste;
        }
        rs->deleteRow();
        rs->close();
        return Eliminacion::Eliminada;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("AccionEliminar"), m_titulo, error);
        return Eliminacion::Fallo;
    }
}

Clasificaciones::Grabacion
Clasificaciones::GrabarDatos(int32_t &id, const QString &nombre, int32_t colorFuente,
                             int32_t colorFondo, const std::optional<vb::Date> &fechaModificado)
{
    try {
        const ui::HourglassCursor busy;
        // For a new row, the key comes from the table counter, and -1 means no key could be taken.
        // `id` itself stays 0 until the row has been written.
        int32_t key = id;
        if (id == 0) {
            key = m_utilidades.TableCounter(m_connection,
                                            QStringLiteral("ClasificacionComentarios "));
            if (key == -1) {
                dialogoLibreria().MsgInfo(texto(114), kCritical, m_titulo);
                return Grabacion::Fallo;
            }
        }
        // The lookup uses `id`, so for a new row it asks for code 0 and the resultset is used only
        // for addNew.
        auto rs = abrirPorCodigo(m_connection, id);
        if (id != 0) {
            if (rs->eof()) {
                rs->close();
                dialogoLibreria().MsgInfo(texto(104), kExclamation, m_titulo);
                return Grabacion::Fallo;
            }
            const std::optional<vb::Date> stored = fechaDe(rs->value(QStringLiteral("Modificado")));
            const vb::Date began = fechaModificado.value_or(vb::Date{});
            // For example, editing began with stamp S and another user has since saved S2, which
            // differs from S, so text 105 is asked. The answer No closes the row and returns
            // Descartada, and any other answer falls through to edit and overwrite. A row without
            // a stamp never asks.
            if (stored && stored->serial != began.serial
                && dialogoLibreria().MsgInfo(texto(105), kYesNoSecond, m_titulo) == kNo) {
                rs->close();
                return Grabacion::Descartada;
            }
            rs->edit();
        } else {
            rs->addNew();
            rs->setValue(QStringLiteral("CCoCodigo"), vb::Variant(key));
            rs->setValue(QStringLiteral("CCoIDTipoVista"), vb::Variant(kTipoVista));
        }
        rs->setValue(QStringLiteral("CCoNombre"), vb::Variant(nombre.trimmed()));
        rs->setValue(QStringLiteral("CCoColorFuente"), vb::Variant(colorFuente));
        rs->setValue(QStringLiteral("CCoColorFondo"), vb::Variant(colorFondo));
        // The new stamp is Now, so any save that began with the old stamp sees a difference and
        // asks text 105.
        rs->setValue(QStringLiteral("Modificado"), vb::Variant(vb::Now()));
        rs->update();
        rs->close();
        // `id` takes the new key only after update succeeded. A failed insert leaves it 0, so a
        // retry inserts again.
        id = key;
        return Grabacion::Grabada;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("GrabarDatos"), m_titulo, error);
        return Grabacion::Fallo;
    }
}

} // namespace notesbox
