/*
 * Routes ribbon and menu command ids to shell operations. cmdBars_Execute handles history
 * navigation and the search box itself and hands every other id to PocesarAccionMnuRibbon. That
 * method looks the id up in the command table, expands the row's text and switches on the row's
 * action to make one ShellOperations call. An id that has no row and is at or above the first
 * document id goes to the hosted document instead. Each entry point catches vb::Error and shows it
 * in a dialog instead of passing it to the caller.
 */
#include "dispatcher.h"

#include "commandcatalogue.h"
#include "dispatchtable.h"
#include "shelloperations.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>
#include <QStandardPaths>

namespace ribbon {

namespace {

// The first of the desktop programs a row names (blank-separated, in order of preference) that
// is installed on the search path; "" when none is.
QString programaDelSistema(const QString &candidatos)
{
    // Skipping empty parts keeps extra blanks from producing an empty name; an empty row returns
    // "" at once.
    const QStringList nombres = candidatos.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &nombre : nombres)
        if (const QString ruta = QStandardPaths::findExecutable(nombre); !ruta.isEmpty())
            return ruta;
    return {};
}

} // namespace

ConsultaDinamica ParseConsultaDinamica(const QString &parametro)
{
    // Parts are split on "·#": "43·#12·#Filtro" gives a path part, a report number and the extra
    // text "Filtro". Fewer than two parts raises a subscript-out-of-range error.
    const QStringList partes = parametro.split(QStringLiteral("·#"));
    if (partes.size() < 2)
        vb::raise(vb::err::SubscriptOutOfRange);
    ConsultaDinamica consulta;
    consulta.ruta = vb::CStr(vb::Variant(vb::Val(partes.at(0))));
    consulta.reporte = vb::CInt(vb::Variant(vb::Val(partes.at(1))));
    // Extra text is taken only when there are exactly three parts; with four or more, it stays
    // empty.
    if (partes.size() == 3)
        consulta.extra = partes.at(2);
    return consulta;
}

Dispatcher::Dispatcher(ShellOperations &shell, common::DialogService &dialogs)
    : m_shell(shell), m_dialogs(dialogs)
{
}

void Dispatcher::cmdBars_Execute(int32_t id, const QString &parametro, bool buscadorConSeleccion)
{
    try {
        switch (id) {
        // These ids never consult the command table. They return after the shell call, and any
        // error they raise is shown under the cmdBars_Execute prefix.
        case ids::HistoriaAdelante:
            m_shell.Navegar(QStringLiteral("VYMGO:1"));
            return;
        case ids::HistoriaAtras:
            m_shell.Navegar(QStringLiteral("VYMGO:-1"));
            return;
        case ids::PaginaInicio:
            m_shell.Navegar(QStringLiteral("VYMGO:0"));
            return;
        case ids::Buscador:
            // Without a selection, the search-box command does nothing.
            if (buscadorConSeleccion)
                m_shell.EjecutarAccionBuscador();
            return;
        default:
            break;
        }
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error cmdBars_Execute: "), error,
                             kTituloApp);
        return;
    }
    // This call sits outside the try block because PocesarAccionMnuRibbon catches and shows its
    // own errors.
    PocesarAccionMnuRibbon(id, parametro);
}

void Dispatcher::PocesarAccionMnuRibbon(int32_t id, const QString &parametro)
{
    try {
        // A table row takes precedence over the document range, so an id at or above
        // ids::PrimerIdDocumento still runs its row if it has one. An id below that range with no
        // row is ignored.
        if (const FilaComando *fila = BuscarFila(id))
            ejecutarFila(*fila, parametro);
        else if (id >= ids::PrimerIdDocumento)
            m_shell.AccionBotonDocumento(id);
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error ProcesarAccionMnu: "), error,
                             kTituloApp);
    }
}

QString Dispatcher::expandir(const QString &texto, const QString &parametro) const
{
    QString resultado = texto;
    // {EM} is replaced before {PRM}, so a "{EM}" inside the parameter stays literal. With company
    // 7 and parameter "3", "emp={EM}&t={PRM}" becomes "emp=7&t=3".
    resultado.replace(QStringLiteral("{EM}"), QString::number(m_shell.IDEmpresa()));
    resultado.replace(QStringLiteral("{PRM}"), parametro);
    return resultado;
}

void Dispatcher::ejecutarFila(const FilaComando &fila, const QString &parametro)
{
    const QString texto = expandir(fila.texto, parametro);
    switch (fila.accion) {
    case Accion::Reporte:
        m_shell.AbrirDocumentoVBD(QStringLiteral("43"), fila.numero, texto);
        break;
    case Accion::ReporteComentarios:
        // Ignores the row's text: the parameter's leading number, passed through Val and CLng,
        // becomes the only criterion "IDTipo=n".
        m_shell.AbrirDocumentoVBD(QStringLiteral("43"), fila.numero,
                                  QStringLiteral("IDTipo=")
                                      + QString::number(vb::CLng(vb::Variant(vb::Val(parametro)))));
        break;
    case Accion::ConsultaDinamica:
        // AccionQueryDinamica catches its own errors, including those from opening the document,
        // so they appear with its own message rather than the generic one.
        AccionQueryDinamica(texto);
        break;
    case Accion::Pagina:
        m_shell.GenerarCodeScript(texto);
        break;
    case Accion::Documento:
        m_shell.AbrirVBDComodin(texto, fila.bandera);
        break;
    case Accion::ComandoObjeto:
        m_shell.vymobj_MainCreateObject(texto);
        break;
    case Accion::ComandoEmpresa:
        m_shell.AccionObjetoEmpresa(texto);
        break;
    case Accion::AsistenteMovFrecuentes:
        m_shell.AbrirAsistenteMovFrecuentes(texto);
        break;
    case Accion::WMFrecuentes:
        m_shell.cls_WMFrecuentes(texto);
        break;
    case Accion::TareasVarias:
        m_shell.cls_TareasVarias(texto);
        break;
    case Accion::GeneradorAR:
        m_shell.cls_GeneradorAR(texto);
        break;
    case Accion::PestanaOpciones:
        m_shell.cls_OrganizarABM(texto);
        break;
    case Accion::Programa:
        // The program path is relative to the shell's root folder, and the row's arguments are
        // expanded with the same placeholders as its text.
        m_shell.EjecutarAplicacionInstalada(QDir(m_shell.RootPath()).filePath(texto),
                                            expandir(fila.argumentos, parametro));
        break;
    case Accion::Calculadora:
        // The text is a blank-separated list of candidate programs; the built-in calculator opens
        // only when none of them is on the search path.
        if (const QString programa = programaDelSistema(texto); !programa.isEmpty())
            m_shell.EjecutarAplicacion(programa, QString());
        else
            m_shell.AbrirCalculadora();
        break;
    case Accion::CodigoDocumento:
        m_shell.AccionDocumento(vb::Variant(texto));
        break;
    case Accion::ImprimirDocumento:
        m_shell.AccionImprimirDocumento();
        break;
    case Accion::VistaPreviaDocumento:
        // These three document actions pass the row's id rather than its text.
        m_shell.AccionVistaPreviaDocumento(fila.id);
        break;
    case Accion::OpcionImpresion:
        m_shell.MarcarOpcionImpresion(fila.id);
        break;
    case Accion::PinDocumento:
        m_shell.AccionPinDocumento(fila.id);
        break;
    case Accion::ComandoShell:
        m_shell.MainNavigate(texto);
        break;
    case Accion::CambiarEmpresa:
        m_shell.CambiarEmpresa(texto);
        break;
    case Accion::CerrarSesion:
        m_shell.LogOFFUsuario();
        break;
    case Accion::CambiarBD:
        m_shell.CambiarBD();
        break;
    case Accion::PublicarBase:
        m_shell.PublicarBase();
        break;
    case Accion::Salir:
        m_shell.SolicitarCierre();
        break;
    case Accion::Respaldo:
        // The row's number is narrowed to a byte because it carries the backup mode, or the help
        // type for TipoAyuda.
        m_shell.RespaldarRestaurar(static_cast<uint8_t>(fila.numero));
        break;
    case Accion::TipoAyuda:
        m_shell.CambiarTipoAyuda(static_cast<uint8_t>(fila.numero));
        break;
    case Accion::Web:
        m_shell.Navegar2Web(fila.numero);
        break;
    case Accion::Ayuda:
        m_shell.MostrarAyuda();
        break;
    case Accion::AcercaDe:
        m_shell.MostrarAcercaDe();
        break;
    case Accion::MenuEmergente:
        m_shell.IniciarPopUp(texto);
        break;
    }
}

void Dispatcher::AccionQueryDinamica(const QString &parametro)
{
    try {
        const ConsultaDinamica consulta = ParseConsultaDinamica(parametro);
        m_shell.AbrirDocumentoVBD(consulta.ruta, consulta.reporte, consulta.extra);
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        m_dialogs.MsgError(QStringLiteral("Error - Error en la función 'AccionQueryDinamica'."),
                           kTituloApp, kTituloApp, texto);
    }
}

} // namespace ribbon
