/*
 * A text box that stands in for the article box until the search control takes its place. Typing
 * raises Change and drops the article the box holds. Enter, when no article is held and text is
 * present, asks `seleccionar` for an id. By default that is the suite's article picker over the
 * box's connection and company. FindArticuloByID then loads the article: it reads Articulo and, if
 * needed, ArticuloVariedad, shows the text and stores the id and the variety. KeyPress sees each
 * typed key first.
 */
#include "articuloprovisional.h"

#include "suite/clsselectorarticulo.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QKeyEvent>

namespace querydoc {

ArticuloProvisional::ArticuloProvisional(QWidget *parent) : QLineEdit(parent)
{
    // The picker is built on each call, so it uses the connection and company current at that
    // moment, not at construction.
    seleccionar = [this](const QString &texto) {
        clsSelectorArticulo selector;
        selector.setConexion(m_conexion.get());
        selector.setEmpresa(m_empresa);
        return selector.Seleccionar(texto);
    };
    connect(this, &QLineEdit::textChanged, this, [this] { textoCambiado(); });
}

void ArticuloProvisional::textoCambiado()
{
    // Set while FindArticuloByID writes its own text, so loading neither raises Change nor clears
    // the id it is about to store.
    if (m_cargando)
        return;
    // Change runs before the reset, so the callback can still read the article that was held.
    if (Change)
        Change();
    m_id = 0;
    m_variedad = 0;
}

void ArticuloProvisional::FindArticuloByID(int32_t id, int16_t variedad)
{
    if (!m_conexion)
        return;
    const vb::Variant parametros[] = {vb::Variant(id), vb::Variant(int32_t(m_empresa))};
    auto fila = m_conexion->openResultset(
        QStringLiteral("SELECT ArtCodigo, ArtNombre FROM Articulo WHERE ArtID = ? AND ArtEmpresa = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, parametros);
    // An unknown id, or one from another company, leaves the text and the held article as they
    // were.
    if (fila->eof())
        return;
    QString texto = vb::CStr(fila->value(0)).trimmed() + QStringLiteral(" - ") +
                    vb::CStr(fila->value(1)).trimmed();
    fila->close();
    int16_t elegida = 0;
    // Example: id 5, variety 2 named "Rojo" gives "A1 - Mesa (Rojo)" and variety 2. A missing
    // variety row keeps the text without parentheses and stores variety 0.
    if (variedad >= 1 && !m_omitir) {
        const vb::Variant clave[] = {vb::Variant(id), vb::Variant(variedad)};
        auto var = m_conexion->openResultset(
            QStringLiteral("SELECT AVaNombre FROM ArticuloVariedad WHERE AVaArticulo = ? AND AVaID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
        if (!var->eof()) {
            texto += QStringLiteral(" (") + vb::CStr(var->value(0)).trimmed() + QLatin1Char(')');
            elegida = variedad;
        }
        var->close();
    }
    m_cargando = true;
    setText(texto);
    m_cargando = false;
    m_id = id;
    m_variedad = elegida;
}

void ArticuloProvisional::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter maps to 13. Keys without text, such as arrows or function keys, give 0 and never reach
    // KeyPress.
    int codigo = enter ? 13 : (event->text().isEmpty() ? 0 : event->text().at(0).unicode());
    if (codigo != 0 && KeyPress) {
        KeyPress(codigo);
        // The callback set the code to 0: the key is discarded, with no search and no default
        // handling.
        if (codigo == 0)
            return;
    }
    if (enter) {
        // The search runs only while no article is held. A returned id of 0 or less leaves the
        // typed text with no article.
        if (m_id == 0 && !text().trimmed().isEmpty() && seleccionar) {
            if (const int32_t id = seleccionar(text().trimmed()); id > 0)
                FindArticuloByID(id, 0);
        }
        setFocus();
        if (GotFocus2)
            GotFocus2();
        return;
    }
    // Enter never reaches the line edit's own handling; every other key does.
    QLineEdit::keyPressEvent(event);
}

} // namespace querydoc
