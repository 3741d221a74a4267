#include "clsresources.h"

#include "vb/conversion.h"

namespace lang {

const automation::Members<clsResources> &clsResources::members()
{
    using automation::Args;
    static const auto table =
        automation::Members<clsResources>("clsResources")
            .property(
                "IDAppName", [](clsResources &r, Args) { return vb::Variant(r.IDAppName()); },
                [](clsResources &r, Args, const vb::Variant &v) { r.setIDAppName(vb::CStr(v)); })
            .property(
                "IDSLng", [](clsResources &r, Args) { return vb::Variant(r.IDSLng()); },
                [](clsResources &r, Args, const vb::Variant &v) { r.setIDSLng(vb::CByte(v)); })
            // The accounting library spells it resLoad and the billing one resload; names are
            // matched without regard to case, so one entry answers both.
            .method("resLoad", [](clsResources &r, Args a) {
                a.expect(1, 1);
                return vb::Variant(r.resLoad(vb::CLng(a.at(0))));
            });
    return table;
}

} // namespace lang
