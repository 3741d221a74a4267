/*
 * Tests how options pages are looked up and how cls_OrganizarABM drives the options class, with
 * FakeOpciones standing in. The session is written into the object before the single "Call
 * Opciones". Branch and panel values are read back after it. Preferences are reloaded only when
 * those values changed.
 */
#include "fakes.h"

#include "ribbon/optionslauncher.h"

#include <gtest/gtest.h>

namespace ribbon {
namespace {

TEST(OptionsLauncher, PagesByNameOrNumber)
{
    // Names match without regard to case ("otros", and "Otros" below, give 7); a numeric text is
    // taken as the page number.
    EXPECT_EQ(PaginaOpciones("otros"), 7);
    EXPECT_EQ(PaginaOpciones("VistaContactos"), 1);
    EXPECT_EQ(PaginaOpciones("3"), 3);
    // An unknown name or an empty text gives no page.
    EXPECT_EQ(PaginaOpciones("Ventas"), std::nullopt);
    EXPECT_EQ(PaginaOpciones(""), std::nullopt);
}

// Counts reloads and reports no alerts and no other instance.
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

TEST(OptionsLauncher, TheOptionsClassGetsTheSessionAndGivesBackBranchAndPanel)
{
    // Must run before cls_OrganizarABM creates the object, so that the object writes into this
    // log.
    auto opciones = testing::FakeOpciones::registrar();
    // Keys are lower case, as FakeOpciones looks values up by lower-case member name.
    opciones->valoresCerrar = {{QStringLiteral("idsucursal"), vb::Variant(int32_t(3))},
                               {QStringLiteral("empresasalertasoff"), vb::Variant(QString())},
                               {QStringLiteral("tpdiasfuturos"), vb::Variant(int16_t(5))},
                               {QStringLiteral("tpaltoventana"), vb::Variant(int16_t(320))},
                               {QStringLiteral("tpmovfrecajenos"), vb::Variant(uint8_t(0))}};
    SesionOpciones sesion;
    sesion.idEmpresa = 1;
    sesion.idSucursal = 0;
    sesion.idUsuario = 7;
    sesion.rootPath = QStringLiteral("/opt/pelmo");
    SinPreferencias preferencias;
    testing::FakeDialogs dialogs;
    EXPECT_EQ(cls_OrganizarABM("Otros", sesion, preferencias, dialogs), 1);
    EXPECT_TRUE(dialogs.errores.isEmpty());
    // The full exchange in order. The Let of ActivarTab=7 comes from the page "Otros".
    EXPECT_EQ(opciones->log,
              (QStringList{"Set ConexionRDO", "Let IDEmpresa=1", "Let IDSucursal=0",
                           "Let QKEYAPP=vym01", "Let Usuario=7", "Let ActivarTab=7",
                           "Let InfoWEB=&cou=0&lan=0", "Let PathApp=/opt/pelmo", "Call Opciones",
                           "Get IDSucursal", "Get EmpresasAlertasOFF", "Get TPDiasFuturos",
                           "Get TPAltoVentana", "Get TPMovFrecAjenos"}));
    // The window's branch became the session's and the changed panel reloaded the preferences.
    EXPECT_EQ(sesion.idSucursal, 3);
    EXPECT_EQ(preferencias.recargas, 1);
}

TEST(OptionsLauncher, UnchangedValuesReloadNothing)
{
    auto opciones = testing::FakeOpciones::registrar();
    opciones->valoresCerrar = {{QStringLiteral("idsucursal"), vb::Variant(int32_t(4))},
                               {QStringLiteral("empresasalertasoff"), vb::Variant(QString())}};
    SesionOpciones sesion;
    sesion.idSucursal = 4;
    SinPreferencias preferencias;
    testing::FakeDialogs dialogs;
    // "Ventas" names no page, so no ActivarTab is written, and the call returns 0.
    EXPECT_EQ(cls_OrganizarABM("Ventas", sesion, preferencias, dialogs), 0);
    EXPECT_FALSE(opciones->log.join(u',').contains(QStringLiteral("ActivarTab")));
    EXPECT_EQ(sesion.idSucursal, 4);
    EXPECT_EQ(preferencias.recargas, 0);
    EXPECT_TRUE(dialogs.errores.isEmpty());
}

} // namespace
} // namespace ribbon
