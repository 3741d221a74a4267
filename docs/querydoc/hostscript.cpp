/*
 * Runs the report's VBScript through a script control. ExisteProcedimiento, ScripRunProcedure and
 * InicializarScript have no effect, or return false, until CrearScriptControl has made that
 * control. The control lets scripts create only two registry components, exposes the given script
 * objects and is then connected. InicializarScript loads the code and runs its setup procedures,
 * keeping the code so that error messages can quote the failing line. ScripRunProcedure calls one
 * procedure with one argument as literal text, retrying or reporting as the reconnection service
 * answers.
 */
#include "hostscript.h"

#include "common/literalscript.h"
#include "objetosscript.h"
#include "prologo.h"

#include "common/dialogservice.h"
#include "automation/registry.h"
#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vbscript/scriptcontrol.h"

namespace querydoc {

namespace {

const QChar kCR(13);

// The components a stored report may create: the comment and the comment window its rows open.
// Scripts come from the database, so they get these and no other class of the registry.
const QStringList kComponentesDeInformes{QStringLiteral("notesbox.clsComentario"),
                                         QStringLiteral("notesbox.clsfrmComentario")};

// Strings, Empty and Null go through CStr. Numbers are written by NumeroScript from their double
// value, and any other value goes through CStr.
QString argumentoComoTexto(const vb::Variant &valor)
{
    if (valor.isString() || valor.isEmpty() || valor.isNull())
        return vb::CStr(valor);
    if (vb::IsNumeric(valor))
        return common::NumeroScript(vb::CDbl(valor));
    return vb::CStr(valor);
}

} // namespace

HostScript::HostScript(Servicios servicios) : m_servicios(std::move(servicios)) {}

HostScript::~HostScript() = default;

void HostScript::CrearScriptControl(const ObjetosScript &objetos, quintptr ventana)
{
    m_control = std::make_unique<vbscript::ScriptControl>();
    m_control->setSitehWnd(ventana);
    m_control->setLanguage(QStringLiteral("VBScript"));
    // Each CreateObject from a script is matched, trimmed and case-insensitively, against the
    // allowed names. A match creates the component under its listed spelling; anything else gets
    // an empty reference.
    m_control->host().createObject = [](const QString &identificador) -> vb::DispatchRef {
        const QString id = identificador.trimmed();
        for (const QString &permitido : kComponentesDeInformes) {
            if (id.compare(permitido, Qt::CaseInsensitive) == 0)
                return automation::Registry::instance().create(permitido);
        }
        return {};
    };
    objetos.agregarA(*m_control);
    m_control->setState(vbscript::ScriptControl::State::Connected);
}

bool HostScript::ExisteProcedimiento(const QString &nombre) const
{
    if (!m_control)
        return false;
    // Only the requested name is trimmed; both sides are lowercased before comparing.
    const QString buscado = nombre.trimmed().toLower();
    for (const vbscript::ProcedureInfo &procedimiento : m_control->procedures()) {
        if (procedimiento.name.toLower() == buscado)
            return true;
    }
    return false;
}

void HostScript::ScripRunProcedure(const QString &procedimiento, const vb::Variant &argumentos)
{
    if (!m_control || !ExisteProcedimiento(procedimiento))
        return;
    // The statement is the procedure name, a space and the argument text. For example, an empty
    // string argument leaves only the name and a trailing space.
    const QString sentencia = procedimiento + u' ' + argumentoComoTexto(argumentos);
    while (true) {
        try {
            m_control->executeStatement(sentencia);
            return;
        } catch (const vb::Error &error) {
            const QString texto = common::TextoError(error);
            // The reconnection answer decides what happens: 1 runs the statement again, 0 shows
            // the error with the script's description and the procedure name, and any other value
            // returns silently. Without the service the answer is 0.
            const int16_t reconexion = m_servicios.reconexion ? m_servicios.reconexion() : 0;
            if (reconexion == 1)
                continue;
            if (reconexion == 0 && m_servicios.dialogos)
                m_servicios.dialogos->MsgError(
                    QStringLiteral("Error ScripRunProcedure: ") + texto, m_servicios.titulo,
                    m_servicios.titulo,
                    texto + kCR + m_control->error().description() + QStringLiteral(" Proc: ")
                        + procedimiento);
            return;
        }
    }
}

bool HostScript::InicializarScript(const QString &codigo,
                                   const std::function<bool()> &navegacionPedida)
{
    // The code is kept before anything can fail, so the error paths can quote the lines around a
    // failing one.
    m_codigo = codigo;
    try {
        if (!m_control)
            return false;
        m_control->addCode(codigo);
        // fnc_InicializarFiltros runs only if it is defined. fnc_InicializarControles runs
        // unchecked when no navigation is asked for, and the result is the negation of a second
        // call to navegacionPedida.
        if (ExisteProcedimiento(QStringLiteral("fnc_InicializarFiltros")))
            m_control->run(QStringLiteral("fnc_InicializarFiltros"));
        if (!navegacionPedida())
            m_control->run(QStringLiteral("fnc_InicializarControles"));
        return !navegacionPedida();
    } catch (const vb::Error &error) {
        const vbscript::ScriptError &script = m_control->error();
        // With a known script line the detail shows the script's description and the code around
        // that line; otherwise it shows the host error's description.
        const QString detalle = script.line() > 0
                                    ? script.description() + kCR + ContextoLinea(m_codigo, script.line())
                                    : error.description();
        const QString texto = common::TextoError(error);
        if (m_servicios.dialogos)
            m_servicios.dialogos->MsgError(QStringLiteral("Error Inicializar Script: ") + texto,
                                           m_servicios.titulo, m_servicios.titulo,
                                           texto + kCR + detalle);
        return false;
    }
}

void HostScript::ReportarErrorConsulta(const vb::Error &error) const
{
    const QString texto = common::TextoError(error);
    QString contexto;
    bool limite = false;
    if (m_control) {
        const vbscript::ScriptError &script = m_control->error();
        if (script.line() > 0)
            contexto = QString::number(script.number()) + QStringLiteral(" - ")
                       + script.description() + kCR + ContextoLinea(m_codigo, script.line());
        // A timeout error number replaces the message with a time-limit notice. The detail still
        // carries the error text and any script context.
        limite = script.number() == vbscript::err::Timeout;
    }
    if (!m_servicios.dialogos)
        return;
    const QString mensaje
        = limite ? QStringLiteral("El tiempo de ejecución para la consulta alcanzó el límite "
                                  "máximo permitido.")
                 : QStringLiteral("Error - RunQuery: ") + texto;
    m_servicios.dialogos->MsgError(mensaje, m_servicios.titulo, m_servicios.titulo,
                                   texto + kCR + contexto);
}

} // namespace querydoc
