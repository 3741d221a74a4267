/*
 * Carries out the main window's commands that open a window, dialog or program of their own, each
 * drawing on the shared session context and on the window's bars and callbacks. The search
 * controller is created once the ribbon exists and is owned here from then on. The calculator is
 * held through a guarded pointer, so a destroyed calculator is rebuilt on the next request. Backup
 * and the options dialog need objects the context may lack, and raise an object-not-set error when
 * they are missing.
 */
#include "lanzadoresventana.h"

#include "datossistema.h"
#include "frmabout.h"

#include "shell/ribbon/backuplauncher.h"
#include "shell/ribbon/optionslauncher.h"
#include "shell/ribbon/ribbonbuilder.h"
#include "shell/ribbon/searchbox.h"
#include "shell/ribbon/searchboxcontroller.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/startup/tipoayuda.h"

#include "calcctl/calculatorwindow.h"
#include "common/dialogservice.h"
#include "common/entorno.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/hourglass.h"
#include "vb/error.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>

namespace shell {

namespace {

// The integer part of the program's version that leads both version lines of the about window.
constexpr int kVersionPrograma = ACC_VERSION_MAJOR;

// Raises the object-variable-not-set error with the calling routine's name as its source; it never
// returns, so callers need no else branch.
[[noreturn]] void sinObjeto(const QString &origen)
{
    throw vb::Error(vb::err::ObjectVariableNotSet, {}, origen);
}

// The desktop's system-information program found on the search path; "" when none is installed.
QString ProgramaInformacionSistema()
{
    // The candidates are tried in this order, and the first one found on the search path wins.
    for (const QString &programa : {QStringLiteral("kinfocenter"), QStringLiteral("hardinfo")}) {
        const QString ruta = QStandardPaths::findExecutable(programa);
        if (!ruta.isEmpty())
            return ruta;
    }
    return {};
}

} // namespace

LanzadoresVentana::LanzadoresVentana(ShellContext context, Ventana ventana)
    : m_context(context), m_v(std::move(ventana))
{
}

LanzadoresVentana::~LanzadoresVentana() = default;

void LanzadoresVentana::CrearBuscador(const ribbon::RibbonConstruido &construido)
{
    // Without a connection the search box starts with an empty dictionary rather than failing; the
    // database read runs under the hourglass cursor, which is restored when the block ends.
    std::vector<ribbon::AccionBuscador> diccionario;
    if (m_context.conexion) {
        const ui::HourglassCursor reloj;
        diccionario = ribbon::CargarDiccionario(*m_context.conexion, m_context.dialogs);
    }
    common::Utilidades &utilidades = m_context.utilidades;
    // A second call replaces the controller and destroys the first. The search-text lambda holds a
    // reference into the context, whose objects the header requires to outlive this object.
    m_buscador = std::make_unique<ribbon::ControladorBuscador>(
        m_v.bars, construido, std::move(diccionario),
        [&utilidades](const QString &tipeado) { return utilidades.TextoBusqueda(tipeado); },
        m_context.TextoRecurso, m_v.ejecutarComando, m_context.dialogs);
}

void LanzadoresVentana::RespaldarRestaurar(uint8_t modo)
{
    const QString origen = QStringLiteral("RespaldarRestaurar");
    // Both objects are dereferenced below, so either one missing raises the error before anything
    // opens.
    if (!m_context.seguridad || !m_context.conexion)
        sinObjeto(origen);
    ribbon::BackupLauncher respaldo(
        {*m_context.seguridad, *m_context.conexion, m_context.utilidades, m_context.dialogs,
         m_context.TextoRecurso, [this] {
             // Evaluated only when the backup program asks for it; the engine is looked up again
             // while its name is still empty.
             clsMain &main = m_context.main;
             return EsSQLServer(main, m_context.entorno, main.MotorBD.isEmpty());
         }, m_v.solicitarCierre});
    // The mode is passed on unchanged, along with the user, the root path and this executable's
    // path.
    respaldo.RespaldarRestaurar(modo, {m_context.main.IDUsuario, m_context.main.RootPath,
                                       QCoreApplication::applicationFilePath()});
}

uint8_t LanzadoresVentana::cls_OrganizarABM(const QString &pagina)
{
    if (!m_preferencias)
        sinObjeto(QStringLiteral("cls_OrganizarABM"));
    const clsMain &main = m_context.main;
    // The aliasing constructor with an empty owner gives a shared pointer that owns nothing, so
    // the dialog never deletes the program's connection.
    ribbon::SesionOpciones sesion;
    // The dialog object is released before this call returns: it may borrow the connection.
    if (m_context.conexion)
        sesion.conexion = db::connectionObject(
            std::shared_ptr<db::Connection>(std::shared_ptr<void>(), m_context.conexion));
    sesion.idEmpresa = m_context.empresa.ID;
    sesion.idSucursal = m_context.empresa.IDSucursal;
    sesion.idUsuario = main.IDUsuario;
    sesion.pais = main.Pais;
    sesion.idioma = main.Idioma;
    sesion.rootPath = main.RootPath;
    const uint8_t resultado
        = ribbon::cls_OrganizarABM(pagina, sesion, *m_preferencias, m_context.dialogs);
    // Only the branch is read back from the dialog's copy; the other copied fields do not return
    // to the context.
    m_context.empresa.IDSucursal = sesion.idSucursal;
    return resultado;
}

void LanzadoresVentana::CambiarTipoAyuda(uint8_t tipo)
{
    // Any tipo other than 1 counts as the classic style: tipo 0 checks every classic-help control
    // and unchecks every HTML one, and tipo 1 does the reverse.
    startup::SetHelpType(tipo);
    m_context.main.TipoAyuda = tipo;
    for (ui::CommandBarControl *control : m_v.bars.FindControls(kAyudaClasica))
        control->setChecked(tipo != 1);
    for (ui::CommandBarControl *control : m_v.bars.FindControls(kAyudaHtml))
        control->setChecked(tipo == 1);
}

void LanzadoresVentana::MostrarAcercaDe()
{
    // Without an environment the about window shows no system data.
    const QString datos
        = m_context.entorno
              ? CargarDatosSistema(*m_context.entorno, m_context.conexion, m_context.main,
                                   kVersionPrograma, m_context.TextoRecurso)
              : QString();
    // Only the host part of the website address is shown. The window's system-information button
    // calls back into InformacionSistema, and exec() blocks until the window closes, so the
    // captured this stays valid.
    frmAbout acercaDe({m_context.TextoRecurso, datos, QUrl(m_context.main.SitioWeb()).host(),
                       m_v.navegar2Web, [this] { InformacionSistema(); }},
                      m_v.padre);
    acercaDe.exec();
}

void LanzadoresVentana::AbrirCalculadora()
{
    // The guarded pointer goes null once the window is destroyed, so a destroyed calculator is
    // built again while a living one is only raised.
    if (!m_calculadora) {
        m_calculadora = new calcctl::CalculatorWindow(m_v.padre);
        m_calculadora->adjustSize();
        if (m_v.padre)
            m_calculadora->move(m_v.padre->geometry().center() - m_calculadora->rect().center());
        m_calculadora->show();
    }
    m_calculadora->raise();
    m_calculadora->activateWindow();
}

void LanzadoresVentana::EjecutarAccionBuscador()
{
    // Does nothing until CrearBuscador has run.
    if (m_buscador)
        m_buscador->EjecutarAccionBuscador(true);
}

void LanzadoresVentana::InformacionSistema()
{
    const QString programa = ProgramaInformacionSistema();
    // Falls through to the message both when no program is found and when starting the one found
    // fails.
    if (!programa.isEmpty() && m_context.utilidades.EjecutarPrograma(programa, QString(), false))
        return;
    const QString texto = QStringLiteral("No se encontró un programa de información del sistema "
                                         "(kinfocenter o hardinfo).");
    m_context.dialogs.MsgError(texto, kTituloApp, kTituloApp, texto);
}

} // namespace shell
