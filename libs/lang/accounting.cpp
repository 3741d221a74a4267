// The accounting text library: the sections of the shell, the journal-entry document and the
// import tool.
#include "clsresources.h"

#include "automation/registry.h"

namespace {

const lang::TextLibrary &accountingTexts()
{
    static const lang::TextLibrary library({
        {"Main", ":/LNG_KXR_001/Main.json", true},
        {"IngresoAsiento", ":/LNG_KXR_001/IngresoAsiento.json"},
        {"bulkimport11", ":/LNG_KXR_001/bulkimport11.json"},
    });
    return library;
}

} // namespace

ACC_REGISTER_CLASS(lng_kxr_001_clsResources, "LNG_KXR_001.clsResources",
                   [] { return new lang::clsResources(accountingTexts()); });
