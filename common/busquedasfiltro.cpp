/*
 * Resolves the filter panel's account and contact boxes against the database, through the pickers
 * and callbacks the caller hands in as Servicios. The picker look-ups (HelpCuentas, BuscarCuenta,
 * ValidateEnte) report their own vb::Error through informarError. The loads by id (CargarCuenta,
 * BuscarContacto) run inside conReconexion, which repeats the step while a lost connection is
 * re-established. Database work runs under the hourglass that Espera holds, and each box is
 * written text first, then tag.
 */
#include "busquedasfiltro.h"

#include "controlfiltro.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace common {

namespace {

// The hourglass for the length of a scope.
class Espera {
public:
    // Holds a reference to the callback, so the std::function must outlive the scope; every use
    // here passes the member m_s.cursorEspera. An empty callback is skipped on both ends.
    explicit Espera(const std::function<void(bool)> &cursor) : m_cursor(cursor)
    {
        if (m_cursor)
            m_cursor(true);
    }
    ~Espera()
    {
        if (m_cursor)
            m_cursor(false);
    }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

private:
    const std::function<void(bool)> &m_cursor;
};

// A Null column gives an empty string instead of being converted.
QString texto(const vb::Variant &valor)
{
    return valor.isNull() ? QString() : vb::CStr(valor);
}

} // namespace

BusquedasFiltro::BusquedasFiltro(Servicios servicios) : m_s(std::move(servicios)) {}

int32_t BusquedasFiltro::HelpCuentas(const QString &textoBuscado, CuentaElegida &eleccion)
{
    Espera espera(m_s.cursorEspera);
    try {
        m_s.asegurarConexion();
        // A false answer from the picker gives 0, whatever id it left in eleccion; a failure is
        // reported here and gives -1, so callers need not report it again.
        return m_s.elegirCuenta(textoBuscado, m_s.pedirProyecto(), eleccion) ? eleccion.id : 0;
    } catch (const vb::Error &error) {
        m_s.informarError(m_s.avisos.helpCuentas, error);
        return -1;
    }
}

bool BusquedasFiltro::BuscarCuenta(TextoFiltro &cuenta)
{
    try {
        // An empty box needs no account and counts as valid.
        if (cuenta.texto().isEmpty())
            return true;
        CuentaElegida eleccion;
        const int32_t id = HelpCuentas(cuenta.texto(), eleccion);
        // Both 0 (nothing chosen) and -1 (already reported) end here with the box untouched.
        if (id <= 0)
            return false;
        // The hourglass of HelpCuentas has already ended, so the row read gets its own.
        Espera espera(m_s.cursorEspera);
        const vb::Variant parametros[] = {vb::Variant(id)};
        auto fila = m_s.conexion().openResultset(
            QStringLiteral("Select CueID, CueCodigo, CueNombre, CueTipo, CueMoneda "
                           " From cceCuentas  Where CueID = ?"),
            db::CursorType::Dynamic, db::LockType::Values, parametros);
        bool encontrada = false;
        if (!fila->eof()) {
            cuenta.setTexto(m_s.textoCuenta(texto(fila->value(QStringLiteral("CueCodigo"))),
                                            texto(fila->value(QStringLiteral("CueNombre"))),
                                            m_s.mostrarCodigos(), eleccion.proyectoNombre,
                                            eleccion.departamentoNombre));
            // The tag is set after the text; for example, account 120 with project 3 and no cost
            // centre gives "120:3:0".
            cuenta.setTag(QStringLiteral("%1:%2:%3")
                              .arg(vb::CLng(fila->value(QStringLiteral("CueID"))))
                              .arg(eleccion.proyecto)
                              .arg(eleccion.departamento));
            encontrada = true;
        }
        fila->close();
        return encontrada;
    } catch (const vb::Error &error) {
        m_s.informarError(m_s.avisos.buscarCuenta, error);
        return false;
    }
}

void BusquedasFiltro::CargarCuenta(TextoFiltro &cuenta, int32_t cueId, int16_t proyecto,
                                   int16_t departamento)
{
    Espera espera(m_s.cursorEspera);
    if (cueId == 0 && proyecto == 0 && departamento == 0)
        return;
    // There is no prompt: without reconexion a failure goes up to the caller, and with it a
    // failure is never reported.
    conReconexion(QString(), [&] {
        const vb::Variant parametros[] = {vb::Variant(proyecto), vb::Variant(departamento),
                                          vb::Variant(cueId)};
        // One query for up to three rows, ordered by Tipo so that the project (1) and cost-centre
        // (2) names are read before the account row (3) uses them.
        auto filas = m_s.conexion().openResultset(
            QStringLiteral(
                "SELECT 1 as Tipo, ProCodigo as ID, '' as Codigo, ProAbreviacion as Nombre"
                " FROM cceProyectos WHERE ProCodigo = ? UNION ALL "
                " SELECT 2 as Tipo, DepCodigo as ID, '' as Codigo, DepAbreviacion as Nombre"
                " FROM cceDepartamentos WHERE DepCodigo = ? UNION ALL "
                " SELECT 3 as Tipo, CueID as ID, CueCodigo as Codigo, CueNombre as Nombre"
                " FROM cceCuentas WHERE CueID = ? ORDER BY Tipo ASC"),
            db::CursorType::Dynamic, db::LockType::Values, parametros);
        QString proyectoNombre;
        QString departamentoNombre;
        for (; !filas->eof(); filas->moveNext()) {
            const QString nombre = texto(filas->value(QStringLiteral("Nombre")));
            switch (vb::CInt(filas->value(QStringLiteral("Tipo")))) {
            case 1:
                proyectoNombre = nombre.trimmed();
                break;
            case 2:
                departamentoNombre = nombre.trimmed();
                break;
            // With no account row the box keeps its text and tag, even when the project or cost
            // centre exists.
            case 3:
                cuenta.setTexto(m_s.textoCuenta(texto(filas->value(QStringLiteral("Codigo"))), nombre,
                                                m_s.mostrarCodigos(), proyectoNombre,
                                                departamentoNombre));
                cuenta.setTag(QStringLiteral("%1:%2:%3")
                                  .arg(texto(filas->value(QStringLiteral("ID"))))
                                  .arg(proyecto)
                                  .arg(departamento));
                break;
            default:
                break;
            }
        }
        filas->close();
    });
}

bool BusquedasFiltro::BuscarContacto(TextoFiltro &ente, int32_t entId)
{
    bool encontrado = false;
    conReconexion(m_s.avisos.buscarContacto, [&] {
        // The box is cleared inside the step, so every repeat starts empty and a contact that is
        // missing or not visible leaves the box empty.
        ente.setTexto(QString());
        ente.setTag(QString());
        const vb::Variant parametros[] = {vb::Variant(entId), vb::Variant(m_s.usuario)};
        // Only contacts that have no owner or are owned by this user, and that are not deleted.
        auto fila = m_s.conexion().openResultset(
            QStringLiteral("Select EntID,  EntGuardarComo From genEntes  Where EntID = ? "
                           "And (EntOwner Is Null OR EntOwner = ?) And EntFechaEliminado Is Null "),
            db::CursorType::Dynamic, db::LockType::Values, parametros);
        if (!fila->eof()) {
            ente.setTexto(texto(fila->value(QStringLiteral("EntGuardarComo"))).trimmed());
            ente.setTag(texto(fila->value(0)));
            encontrado = true;
        }
        fila->close();
    });
    return encontrado;
}

bool BusquedasFiltro::ValidateEnte(TextoFiltro &ente)
{
    try {
        // A positive number in the tag means a contact is already chosen, so no picker opens.
        if (ente.texto().trimmed().isEmpty() || vb::Val(ente.tag()) > 0)
            return true;
        int respuesta = 0;
        bool elegido = false;
        {
            // The inner block ends the hourglass before reintentarEnte hands the focus back.
            Espera espera(m_s.cursorEspera);
            if (m_s.asegurarConexion)
                m_s.asegurarConexion();
            // The tag is emptied before the picker, so no earlier id survives a pick that chooses
            // nothing.
            ente.setTag(QString());
            const EnteElegido eleccion = m_s.elegirEnte(ente.texto().trimmed());
            respuesta = eleccion.respuesta;
            if (respuesta == 1) {
                ente.setTexto(eleccion.nombre);
                ente.setTag(QString::number(eleccion.id));
                elegido = true;
            }
        }
        // Only a picker closed without a choice (0) sends the user back to the box; any other
        // answer but 1 just gives false.
        if (respuesta == 0 && m_s.reintentarEnte)
            m_s.reintentarEnte();
        return elegido;
    } catch (const vb::Error &error) {
        m_s.informarError(m_s.avisos.validateEnte, error);
        return false;
    }
}

bool BusquedasFiltro::conReconexion(const QString &prompt, const std::function<void()> &paso)
{
    for (;;) {
        try {
            paso();
            return true;
        } catch (const vb::Error &error) {
            // With neither a reconnection nor a prompt there is nothing to do here, so the error
            // goes to the caller.
            if (!m_s.reconexion && prompt.isEmpty())
                throw;
            // Without reconexion but with a prompt, the answer counts as 0 and the error is
            // reported.
            const int16_t respuesta = m_s.reconexion ? m_s.reconexion() : int16_t(0);
            // The step repeats for as long as reconexion answers 1.
            if (respuesta == 1)
                continue;
            // A step without a prompt of its own ends silently, as loading an account does.
            if (respuesta == 0 && !prompt.isEmpty())
                m_s.informarError(prompt, error);
            return false;
        }
    }
}

} // namespace common
