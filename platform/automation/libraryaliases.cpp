#include "libraryaliases.h"

namespace automation {

namespace {

struct Alias {
    const char *prefix;
    const char *library;
};

// Identifier prefixes that callers write and that are not the name of the library holding the
// class. A library whose classes are created under another prefix adds its row here.
constexpr Alias kAliases[] = {
    {"ABMGenerico", "crudform"},         // generic list maintenance: clsAMBGenerico
    {"CFGComprobantes", "doctypecfg"},   // document-type configuration: clsOrganizar
    {"ZEZEdevevidovov", "docmaster"},    // document engine: clsDComprobante, clsFunciones, ...
    {"dialogsBox", "dialogs"},           // flat dialogs: clsDialog
    {"goodsmgr", "vymobjects"},          // the articles component's stand-in: clsGoods
    {"vymIngresoAsiento", "journaldoc"}, // journal-entry document: vymIngAsiento
};

} // namespace

QString libraryOfPrefix(const QString &prefix)
{
    for (const Alias &alias : kAliases)
        if (prefix.compare(QLatin1String(alias.prefix), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.library);
    return prefix;
}

} // namespace automation
