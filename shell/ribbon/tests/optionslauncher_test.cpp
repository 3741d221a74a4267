#include "fakes.h"

#include "ribbon/optionslauncher.h"

#include <gtest/gtest.h>

namespace ribbon {
namespace {

TEST(OptionsLauncher, PagesByNameOrNumber)
{
    EXPECT_EQ(PaginaOpciones("otros"), 7);
    EXPECT_EQ(PaginaOpciones("VistaContactos"), 1);
    EXPECT_EQ(PaginaOpciones("3"), 3);
    EXPECT_EQ(PaginaOpciones("Ventas"), std::nullopt);
    EXPECT_EQ(PaginaOpciones(""), std::nullopt);
}

class SinPreferencias : public PreferenciasShell {
public:
    int recargas = 0;
    PreferenciasAlertas Preferencias() override { return {}; }
    bool AlertasOff(int32_t) override { return false; }
    void RecargarPreferencias() override { ++recargas; }
    bool ExisteOtraInstancia() override { return false; }
    void CloseAlert() override {}
    void IniciarAlertas() override {}
};

TEST(OptionsLauncher, AMissingOptionsLibraryIsReportedAndChangesNothing)
{
    SesionOpciones sesion;
    sesion.idSucursal = 4;
    SinPreferencias preferencias;
    testing::FakeDialogs dialogs;
    EXPECT_EQ(cls_OrganizarABM("Otros", sesion, preferencias, dialogs), 0);
    ASSERT_EQ(dialogs.errores.size(), 1);
    EXPECT_TRUE(dialogs.errores[0].startsWith("Error cls_OrganizarABM: 429 - "));
    EXPECT_EQ(sesion.idSucursal, 4);
    EXPECT_EQ(preferencias.recargas, 0);
}

} // namespace
} // namespace ribbon
