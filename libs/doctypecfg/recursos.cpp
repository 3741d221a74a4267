#include "recursos.h"

#include "common/languagetext.h"
#include "dialogs/clsdialog.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"

namespace doctypecfg {

namespace {

common::DialogService *&dialogoReemplazo()
{
    static common::DialogService *service = nullptr;
    return service;
}

// The language loader keeps the service it is given; this one always reaches the library's
// current service, also after a replacement.
class DialogoActual : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        return dialogo().MsgInfo(prompt, buttons, title);
    }
    QString MsgInPut(const QString &prompt, const QString &title, QString *defaultValue, int x,
                     int y) override
    {
        return dialogo().MsgInPut(prompt, title, defaultValue, x, y);
    }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override
    {
        dialogo().MsgError(prompt, title, appForm, errDesc);
    }
    void setMsgIdioma(uint8_t language) override { dialogo().setMsgIdioma(language); }
    uint8_t msgIdioma() const override { return dialogo().msgIdioma(); }
};

common::LanguageText &idioma()
{
    static DialogoActual dialogos;
    static common::LanguageText language(
        [](const QString &appKey, const QString &name) {
            return nuevasUtilidades()->LeerConfiguracionApp(appKey, name);
        },
        dialogos, QStringLiteral("Configuración de Comprobantes"));
    return language;
}

FabricaSeguridad &fabricaSeguridad()
{
    static FabricaSeguridad fabrica;
    return fabrica;
}

FabricaUtilidades &fabricaUtilidades()
{
    static FabricaUtilidades fabrica;
    return fabrica;
}

} // namespace

bool CargarIdioma()
{
    const QString key = QStringLiteral("VYM04");
    return idioma().CargarIdioma(key, key, QStringLiteral("ConfigurarComprobante")) != 0;
}

QString TextoRecurso(int32_t id)
{
    return idioma().TextoRecurso(id);
}

void LiberarIdioma()
{
    idioma().LiberarIdioma();
}

common::DialogService &dialogo()
{
    if (dialogoReemplazo())
        return *dialogoReemplazo();
    static const auto own = std::make_unique<dialogs::clsDialog>();
    return *own;
}

void setDialogo(common::DialogService *service)
{
    dialogoReemplazo() = service;
}

std::unique_ptr<common::Seguridad> nuevaSeguridad()
{
    if (fabricaSeguridad())
        return fabricaSeguridad()();
    return std::make_unique<clsSeguridad>();
}

void setFabricaSeguridad(FabricaSeguridad fabrica)
{
    fabricaSeguridad() = std::move(fabrica);
}

std::unique_ptr<common::Utilidades> nuevasUtilidades()
{
    if (fabricaUtilidades())
        return fabricaUtilidades()();
    return std::make_unique<clsUtilidades>(&dialogo());
}

void setFabricaUtilidades(FabricaUtilidades fabrica)
{
    fabricaUtilidades() = std::move(fabrica);
}

} // namespace doctypecfg
