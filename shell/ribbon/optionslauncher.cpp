/*
 * Opens the options dialog component for the ribbon. PaginaOpciones turns a page name or number
 * into the tab to activate. cls_OrganizarABM creates the component, writes the session values into
 * it, calls its Opciones method and reads back the branch and the four alert settings. When those
 * settings differ from the shell's current ones, the shell reloads its preferences. If this
 * company's alerts-off state then flipped and no other instance is running, the alerts are closed
 * or started. Any vb::Error is shown and ends the call.
 */
#include "optionslauncher.h"

#include "componente.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>
#include <utility>

namespace ribbon {

QString IdentificadorOpciones()
{
    return QStringLiteral("listsetup.clsOpciones");
}

std::optional<uint8_t> PaginaOpciones(const QString &pagina)
{
    // A numeric text is converted by vb::CByte as it is, without looking at the name table, so "3"
    // gives page 3.
    if (vb::IsNumeric(vb::Variant(pagina)))
        return vb::CByte(vb::Variant(pagina));
    static const std::array<std::pair<const char *, uint8_t>, 8> paginas = {{
        {"CONTACTOS", 0},
        {"VISTACONTACTOS", 1},
        {"COMPROBANTES", 2},
        {"COTIZACIONES", 3},
        {"FACTURACION", 4},
        {"PRECIOS", 5},
        {"STOCK", 6},
        {"OTROS", 7},
    }};
    // Names are compared in upper case, so "Otros", "otros" and "OTROS" all give 7.
    const QString nombre = pagina.toUpper();
    for (const auto &[texto, numero] : paginas)
        if (nombre == QLatin1String(texto))
            return numero;
    return std::nullopt;
}

uint8_t cls_OrganizarABM(const QString &pagina, SesionOpciones &sesion,
                         PreferenciasShell &preferencias, common::DialogService &dialogs)
{
    uint8_t resultado = 0;
    bool cambioAlertas = false;
    bool alertasOff = false;
    try {
        {
            Componente opciones = Componente::crear(IdentificadorOpciones());
            opciones.asignar(QStringLiteral("ConexionRDO"), sesion.conexion);
            opciones.escribir(QStringLiteral("IDEmpresa"),
                              vb::Variant(vb::CInt(vb::Variant(sesion.idEmpresa))));
            opciones.escribir(QStringLiteral("IDSucursal"), vb::Variant(sesion.idSucursal));
            opciones.escribir(QStringLiteral("QKEYAPP"), vb::Variant(kAppKey));
            opciones.escribir(QStringLiteral("Usuario"), vb::Variant(sesion.idUsuario));
            // An unrecognised page writes no ActivarTab, so the dialog keeps its own start page.
            if (const std::optional<uint8_t> numero = PaginaOpciones(pagina))
                opciones.escribir(QStringLiteral("ActivarTab"), vb::Variant(*numero));
            // The country and language are joined into one query-style text; for example, pais 54
            // and idioma 1 give "&cou=54&lan=1".
            opciones.escribir(
                QStringLiteral("InfoWEB"),
                vb::Variant(QStringLiteral("&cou=%1&lan=%2").arg(sesion.pais).arg(sesion.idioma)));
            opciones.escribir(QStringLiteral("PathApp"), vb::Variant(sesion.rootPath));
            opciones.llamar(QStringLiteral("Opciones"));
            // The branch the user may have changed in the dialog is written back into the caller's
            // session.
            sesion.idSucursal = vb::CLng(opciones.leer(QStringLiteral("IDSucursal")));

            const PreferenciasAlertas dialogo{
                vb::CStr(opciones.leer(QStringLiteral("EmpresasAlertasOFF"))),
                vb::CLng(opciones.leer(QStringLiteral("TPDiasFuturos"))),
                vb::CLng(opciones.leer(QStringLiteral("TPAltoVentana"))),
                vb::CInt(opciones.leer(QStringLiteral("TPMovFrecAjenos")))};
            // The defaulted == compares all four fields, so a change to any one of them reloads
            // the preferences and makes the result 1.
            if (!(dialogo == preferencias.Preferencias())) {
                // The alerts-off state is sampled before and after the reload, so only a real
                // change for this company touches the alerts. A change to TPAltoVentana alone
                // reloads the preferences but leaves the alerts running as they were.
                const bool antes = preferencias.AlertasOff(sesion.idEmpresa);
                preferencias.RecargarPreferencias();
                alertasOff = preferencias.AlertasOff(sesion.idEmpresa);
                cambioAlertas = antes != alertasOff;
                resultado = 1;
            }
        } // the dialog object is released before the alerts are touched
        if (cambioAlertas && !preferencias.ExisteOtraInstancia()) {
            if (alertasOff)
                preferencias.CloseAlert();
            else
                preferencias.IniciarAlertas();
        }
    } catch (const vb::Error &error) {
        // An error raised after the reload still returns 1, because resultado was already set.
        common::MostrarError(dialogs, QStringLiteral("Error cls_OrganizarABM: "), error,
                             kTituloApp);
    }
    return resultado;
}

} // namespace ribbon
