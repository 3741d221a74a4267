#pragma once

#include "ribbon/shelloperations.h"

#include "common/dialogservice.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QString>
#include <QStringList>

namespace ribbon::testing {

// Records every shell operation as one line "Name(arg, arg)".
class FakeShell : public ShellOperations {
public:
    int32_t empresa = 0;
    QString raiz = QStringLiteral("/opt/pelmo");
    bool documentoAlojado = true;
    QStringList llamadas;

    int32_t IDEmpresa() const override { return empresa; }
    QString RootPath() const override { return raiz; }
    void Navegar(const QString &url) override { log("Navegar", {url}); }
    void GenerarCodeScript(const QString &p) override { log("GenerarCodeScript", {p}); }
    void MainNavigate(const QString &c) override { log("MainNavigate", {c}); }
    void AbrirDocumentoVBD(const QString &ruta, int32_t reporte, const QString &extra) override
    {
        log("AbrirDocumentoVBD", {ruta, QString::number(reporte), extra});
    }
    void AbrirVBDComodin(const QString &d, bool entrada) override
    {
        log("AbrirVBDComodin", {d, entrada ? "True" : "False"});
    }
    void vymobj_MainCreateObject(const QString &c) override { log("vymobj_MainCreateObject", {c}); }
    void AccionObjetoEmpresa(const QString &c) override { log("AccionObjetoEmpresa", {c}); }
    void AbrirAsistenteMovFrecuentes(const QString &p) override
    {
        log("AbrirAsistenteMovFrecuentes", {p});
    }
    void cls_WMFrecuentes(const QString &p) override { log("cls_WMFrecuentes", {p}); }
    void cls_TareasVarias(const QString &p) override { log("cls_TareasVarias", {p}); }
    void cls_GeneradorAR(const QString &p) override { log("cls_GeneradorAR", {p}); }
    void cls_OrganizarABM(const QString &p) override { log("cls_OrganizarABM", {p}); }
    void RespaldarRestaurar(uint8_t modo) override
    {
        log("RespaldarRestaurar", {QString::number(modo)});
    }
    void EjecutarAplicacion(const QString &p, const QString &a) override
    {
        log("EjecutarAplicacion", {p, a});
    }
    void AbrirCalculadora() override { log("AbrirCalculadora", {}); }
    void CambiarEmpresa(const QString &p) override { log("CambiarEmpresa", {p}); }
    void LogOFFUsuario() override { log("LogOFFUsuario", {}); }
    void CambiarBD() override { log("CambiarBD", {}); }
    void PublicarBase() override { log("PublicarBase", {}); }
    void SolicitarCierre() override { log("SolicitarCierre", {}); }
    void CambiarTipoAyuda(uint8_t t) override { log("CambiarTipoAyuda", {QString::number(t)}); }
    void Navegar2Web(int32_t p) override { log("Navegar2Web", {QString::number(p)}); }
    void MostrarAyuda() override { log("MostrarAyuda", {}); }
    void MostrarAcercaDe() override { log("MostrarAcercaDe", {}); }
    void AccionDocumento(const vb::Variant &codigo) override
    {
        if (!documentoAlojado)
            vb::raise(vb::err::ObjectDoesNotSupportProperty);
        log("AccionDocumento", {vb::CStr(codigo)});
    }
    void AccionImprimirDocumento() override { log("AccionImprimirDocumento", {}); }
    void AccionVistaPreviaDocumento(int32_t id) override
    {
        log("AccionVistaPreviaDocumento", {QString::number(id)});
    }
    void MarcarOpcionImpresion(int32_t id) override
    {
        log("MarcarOpcionImpresion", {QString::number(id)});
    }
    void AccionPinDocumento(int32_t id) override
    {
        log("AccionPinDocumento", {QString::number(id)});
    }
    void AccionBotonDocumento(int32_t id) override
    {
        log("AccionBotonDocumento", {QString::number(id)});
    }
    void IniciarPopUp(const QString &a) override { log("IniciarPopUp", {a}); }
    void EjecutarAccionBuscador() override { log("EjecutarAccionBuscador", {}); }

private:
    void log(const char *name, const QStringList &args)
    {
        llamadas << QString::fromLatin1(name) + QLatin1Char('(') + args.join(QStringLiteral(", "))
                        + QLatin1Char(')');
    }
};

// Records the message boxes; MsgInfo answers `respuesta`.
class FakeDialogs : public common::DialogService {
public:
    int respuesta = 6;
    QStringList mensajes;
    QStringList errores;
    QStringList detalles;

    int MsgInfo(const QString &prompt, int buttons, const QString &) override
    {
        mensajes << QString::number(buttons) + QLatin1Char(':') + prompt;
        return respuesta;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &,
                  const QString &details) override
    {
        errores << prompt;
        detalles << details;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
};

} // namespace ribbon::testing
