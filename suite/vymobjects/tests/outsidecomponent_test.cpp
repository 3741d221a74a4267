#include "vymobjects/outsidecomponent.h"

#include "automation/registry.h"
#include "common/noinstalado.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

vb::Variant call(vb::Dispatch &d, const QString &name, vb::CallKind kind, std::vector<vb::Variant> args = {})
{
    return d.invoke(d.memberId(name), kind, args);
}

TEST(OutsideComponents, TakeTheSessionAndSayWhatTheyWouldOpen)
{
    vb::DispatchRef company = automation::Registry::instance().create("vymobjects.clsEmpresasAsistente");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->className(), "clsEmpresasAsistente");

    call(*company, "IDEmpresa", vb::CallKind::PropertyLet, {vb::Variant(int32_t(7))});
    EXPECT_EQ(vb::CLng(call(*company, "idempresa", vb::CallKind::PropertyGet)), 7);
    // A property nobody assigned is a part of the component, and Empty as a value.
    const vb::Variant datos = call(*company, "Datos", vb::CallKind::PropertyGet);
    ASSERT_TRUE(datos.isObject());
    EXPECT_EQ(vb::CLng(datos), 0);
    EXPECT_TRUE(call(*datos.asObject(), "Movimiento", vb::CallKind::PropertyGet).isObject());
    EXPECT_THROW(company->invoke(999, vb::CallKind::Method, {}), vb::Error);

    // The notifier stays installed after the test: it owns what it records.
    const auto shown = std::make_shared<QStringList>();
    vymobjects::OutsideComponent::setNotifier([shown](const QString &className,
                                                      const QString &operation) {
        *shown << className + "." + operation;
    });
    EXPECT_TRUE(call(*company, "ShowWizard", vb::CallKind::Method, {vb::Variant(int32_t(0))}).isEmpty());
    EXPECT_EQ(*shown, QStringList{"clsEmpresasAsistente.ShowWizard"});
    // What a caller asks of the same component afterwards adds no second box.
    call(*company, "ShowWizard", vb::CallKind::Method, {vb::Variant(int32_t(1))});
    call(*company, "Iniciar", vb::CallKind::Method);
    EXPECT_EQ(shown->size(), 1);
}

TEST(OutsideComponents, EveryKnownComponentExists)
{
    const QStringList classes = {"clsListasContacto", "clsAsistenteConfiguracion", "clsCuentas",
                                 "clsFichaContacto", "clsVisorComprobantes", "clsEmpresasAsistente",
                                 "clsMovFrecuentes", "clsAltaFrecuente", "clsGeneradorAsientos",
                                 "clsMonedasYCotizaciones", "clsDescargaCotizacion", "clsTareasDiversas",
                                 "clsRecetasImp", "clsListaTiposPrecio", "clsDescuentosPorcentaje",
                                 "clsAtributosArticulo"};
    for (const QString &c : classes) {
        EXPECT_TRUE(automation::Registry::instance().create("vymobjects." + c)) << c.toStdString();
        // The user reads what each one is for, never its class name (the frequent movements'
        // registration is built here).
        if (c != "clsAltaFrecuente")
            EXPECT_FALSE(common::ParaQueSirve(c).isEmpty()) << c.toStdString();
    }
    // The articles component of another suite library, reached under its own identifier.
    EXPECT_EQ(automation::Registry::instance().create("goodsmgr.clsGoods")->className(), "clsGoods");
    EXPECT_THROW(automation::Registry::instance().create("vymobjects.clsNoExiste"), vb::Error);
}

} // namespace
