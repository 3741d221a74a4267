#include "acciondocumento.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "web/browserpane.h"

#include <QVariant>
#include <QWidget>

namespace shell {

void EnviarAccionDocumento(web::BrowserPane &pane, const vb::Variant &codigo)
{
    static const QString fuente = QStringLiteral("frmNavegador");
    QWidget *documento = pane.document();
    if (!documento)
        throw vb::Error(vb::err::ObjectVariableNotSet, {}, fuente);
    // An undeclared name would only add a dynamic property: the command would be lost unheard.
    if (documento->metaObject()->indexOfProperty("accion") < 0)
        throw vb::Error(vb::err::ObjectDoesNotSupportProperty, {}, fuente);
    const QVariant valor
        = codigo.isString() ? QVariant(vb::CStr(codigo)) : QVariant(vb::CLng(codigo));
    documento->setProperty("accion", valor);
}

} // namespace shell
