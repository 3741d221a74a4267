/*
 * Checks HayActualizacion, which takes the web version, the components version and the database
 * version. It answers whether to show an update notice, or gives no answer at all.
 */
#include "ribbon/statusbar.h"

#include <gtest/gtest.h>

namespace ribbon {
namespace {

TEST(StatusBar, UpdateNoticeComparesComponentsAndDatabaseParts)
{
    struct Caso {
        const char *web, *componentes, *bd;
        std::optional<bool> aviso;
    };
    // A web version that is higher in either part gives a notice. A lower first part still gives a
    // notice when its second part is higher. An empty web version, or one with no dot, gives none.
    // A database version with no second part leaves the answer empty.
    for (const Caso &c : {Caso{"0031.0040", "0031.0037", "0031.0000", true},
                          Caso{"0032.0037", "0031.0037", "0031.0000", true},
                          Caso{"0031.0037", "0031.0037", "0031.0000", false},
                          Caso{"0030.0050", "0031.0037", "0031.0000", true},
                          Caso{"", "0031.0037", "0031.0000", false},
                          Caso{"00310040", "0031.0037", "0031.0000", false},
                          Caso{"0031.0040", "0031.0037", "0031", std::nullopt}})
        EXPECT_EQ(HayActualizacion(c.web, c.componentes, c.bd), c.aviso)
            << c.web << " " << c.componentes << " " << c.bd;
}

} // namespace
} // namespace ribbon
