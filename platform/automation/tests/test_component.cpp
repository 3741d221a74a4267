/*
 * Defines a Greeter class whose Hello method returns "hola". It is registered as
 * "acctestcomponent.Greeter" when its library loads, so the registry test can load it on first
 * use.
 */
#include "automation/object.h"
#include "automation/registry.h"

namespace {

class Greeter : public automation::Object<Greeter> {
public:
    static const automation::Members<Greeter> &members()
    {
        static const auto table = automation::Members<Greeter>("Greeter").method(
            "Hello", [](Greeter &, automation::Args) { return vb::Variant("hola"); });
        return table;
    }
};

} // namespace

ACC_REGISTER_CLASS(greeter, "acctestcomponent.Greeter", [] { return new Greeter; });
