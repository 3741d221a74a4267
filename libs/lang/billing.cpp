// The billing text library: the sections of the components that load their texts with the
// billing application key, whichever application runs them.
#include "clsresources.h"

#include "automation/registry.h"

namespace {

const lang::TextLibrary &billingTexts()
{
    static const lang::TextLibrary library(
        {
            {"ConfigurarComprobante", ":/LNG_JQW_001/ConfigurarComprobante.json"},
            {"ABMGenerico", ":/LNG_JQW_001/ABMGenerico.json"},
            {"OrganizarABM", ":/LNG_JQW_001/OrganizarABM.json"},
            {"Comentarios", ":/LNG_JQW_001/Comentarios.json"},
            {"BuscarArticulos", ":/LNG_JQW_001/BuscarArticulos.json"},
            {"tuneup", ":/LNG_JQW_001/tuneup.json"},
        },
        QStringLiteral("#BLANCO#"));
    return library;
}

} // namespace

ACC_REGISTER_CLASS(lng_jqw_001_clsResources, "LNG_JQW_001.clsResources",
                   [] { return new lang::clsResources(billingTexts()); });
