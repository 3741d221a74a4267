#include "automation/object.h"
#include "automation/registry.h"

// Built as "libcrudform" in a folder of its own: the registry reaches it only through the alias
// of the "ABMGenerico" prefix.
namespace {

class Aliased : public automation::Object<Aliased> {
public:
    static const automation::Members<Aliased> &members()
    {
        static const auto table = automation::Members<Aliased>("Aliased").method(
            "Library", [](Aliased &, automation::Args) { return vb::Variant("crudform"); });
        return table;
    }
};

} // namespace

ACC_REGISTER_CLASS(aliased, "ABMGenerico.clsAMBGenerico", [] { return new Aliased; });
