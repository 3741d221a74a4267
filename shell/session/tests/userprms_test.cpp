/*
 * Tests clsUserPrms against an in-memory preferences store whose LeerValor sees only values
 * committed by Guardar. Loading from an empty store must give the defaults. The second test relies
 * on Grabar both writing and committing, because its reload reads only the committed map. The
 * other tests drive the parsing helpers directly through the public text fields. They cover the
 * underscore-separated pending-tasks and visited-company texts and the comma-separated alerts-off
 * list.
 */
#include "shell/session/clsuserprms.h"

#include "common/preferencias.h"

#include <QMap>

#include <gtest/gtest.h>

using shell::clsUserPrms;

namespace {

// Two maps keep written and committed values apart, so a value written without Guardar stays
// invisible to LeerValor. A missing key reads as an empty QString.
class MemoriaPreferencias : public common::Preferencias {
public:
    void setConexion(db::Connection *) override {}
    void setUsuario(int32_t) override {}
    QString LeerValor(const QString &key) override { return guardados.value(key); }
    void GrabarValor(const QString &key, const QString &value) override { pendientes[key] = value; }
    void Guardar() override
    {
        // QMap::insert with a whole map replaces the values of keys that are already committed.
        guardados.insert(pendientes);
        pendientes.clear();
    }
    QMap<QString, QString> guardados;
    QMap<QString, QString> pendientes;
};

} // namespace

TEST(UserPrms, FirstLoadGivesDefaults)
{
    MemoriaPreferencias store;
    clsUserPrms prefs;
    prefs.Cargar(store);
    EXPECT_EQ(prefs.ConfigPanel(0), QStringLiteral("columna1=1&columna2=10_14&columna3="));
    EXPECT_EQ(prefs.ConfigPanel(1), QStringLiteral("columna1=15&columna2=6_5&columna3="));
    // These are the same defaults that an empty CFGTareasPendientes gives in the parsing test
    // below.
    EXPECT_EQ(prefs.TPDiasFuturos, 2);
    EXPECT_EQ(prefs.TPAltoVentana, 320);
    EXPECT_EQ(prefs.TPMovFrecAjenos, 0);
    EXPECT_TRUE(prefs.EmpresasVisitadas.isEmpty());
    EXPECT_EQ(prefs.PrimeraVisitada(), 0);
}

TEST(UserPrms, SavedValuesLoadBackAndBadChartChoiceIsEmptied)
{
    MemoriaPreferencias store;
    clsUserPrms prefs;
    prefs.EmpresasVisitadas = QStringLiteral("12_3");
    prefs.setConfigPanel(2, QStringLiteral("columna1=4"));
    prefs.CFGMiCotizacion = QStringLiteral("1_2");
    prefs.CFGTareasPendientes = QStringLiteral("15_400_1");
    prefs.EmpresasAlertasOff = QStringLiteral("3,5");
    prefs.VistaInicial = 7;
    prefs.Grabar(store);
    // The saved chart choice is overwritten after Grabar with text that does not begin with
    // cotizacion=, even once trimmed, so Cargar has to empty it.
    store.guardados[QStringLiteral("panel_grafMisCot")] = QStringLiteral(" moneda=2 ");

    clsUserPrms leidas;
    leidas.Cargar(store);
    EXPECT_EQ(leidas.EmpresasVisitadas, QStringLiteral("12_3"));
    EXPECT_EQ(leidas.ConfigPanel(2), QStringLiteral("columna1=4"));
    EXPECT_EQ(leidas.CFGMiCotizacion, QStringLiteral("1_2"));
    EXPECT_EQ(leidas.EmpresasAlertasOff, QStringLiteral("3,5"));
    EXPECT_EQ(leidas.VistaInicial, 7);
    // The three values come from the CFGTareasPendientes text 15_400_1, which is split when it is
    // loaded.
    EXPECT_EQ(leidas.TPDiasFuturos, 15);
    EXPECT_EQ(leidas.TPAltoVentana, 400);
    EXPECT_EQ(leidas.TPMovFrecAjenos, 1);
    EXPECT_TRUE(leidas.CFGGraficoCot.isEmpty()) << "a chart choice must begin with cotizacion=";
}

TEST(UserPrms, PendingTasksSettingsTakeOnlyNumericParts)
{
    // Each part that is missing or not a number keeps its default. For example, x_250 keeps 2 days
    // but sets the height to 250, and in 5__1 the empty middle part keeps the height at 320.
    const struct {
        const char *texto;
        int dias, alto, ajenos;
    } casos[] = {{"", 2, 320, 0}, {"15_400_1", 15, 400, 1}, {"x_250", 2, 250, 0},
                 {"7", 7, 320, 0},  {"5__1", 5, 320, 1}};
    for (const auto &caso : casos) {
        clsUserPrms prefs;
        prefs.CFGTareasPendientes = QString::fromUtf8(caso.texto);
        prefs.LeerConfigTareasPendientes();
        EXPECT_EQ(prefs.TPDiasFuturos, caso.dias) << caso.texto;
        EXPECT_EQ(prefs.TPAltoVentana, caso.alto) << caso.texto;
        EXPECT_EQ(prefs.TPMovFrecAjenos, caso.ajenos) << caso.texto;
    }
}

TEST(UserPrms, VisitedListKeepsFiveValidIdsMostRecentFirst)
{
    // Visiting 12 in a full list moves it to the front. A new 5 pushes out the last entry, 4, so
    // only five remain. Non-numeric entries and 0 are dropped, so 0_x_3_…_8 plus 2 gives 2_3_8.
    // Company 0 leaves the list unchanged.
    const struct {
        const char *antes;
        int32_t empresa;
        const char *despues;
    } casos[] = {{"", 4, "4"},
                 {"3_12_7_9_4", 12, "12_3_7_9_4"},
                 {"3_12_7_9_4", 5, "5_3_12_7_9"},
                 {"0_x_3_1); DROP TABLE cceEmpresas;--_8", 2, "2_3_8"},
                 {"3_7", 0, "3_7"}};
    for (const auto &caso : casos) {
        clsUserPrms prefs;
        prefs.EmpresasVisitadas = QString::fromUtf8(caso.antes);
        prefs.AgregarEmpresaVisitada(caso.empresa);
        EXPECT_EQ(prefs.EmpresasVisitadas, QString::fromUtf8(caso.despues)) << caso.antes;
    }
    clsUserPrms prefs;
    // The middle entry is not a whole number, so IdsVisitadas skips it and keeps 5 and 3 in their
    // order.
    prefs.EmpresasVisitadas = QStringLiteral("5_1 OR 1=1_3");
    EXPECT_EQ(prefs.IdsVisitadas(), (QList<int32_t>{5, 3})) << "only whole numbers reach a query";
    EXPECT_EQ(prefs.PrimeraVisitada(), 5);
    // When every entry is invalid, the result is the same as an empty list: 0.
    prefs.EmpresasVisitadas = QStringLiteral("1 OR 1=1");
    EXPECT_EQ(prefs.PrimeraVisitada(), 0);
}

TEST(UserPrms, AlertsOffList)
{
    clsUserPrms prefs;
    // The stored text 0 never matches company 0.
    prefs.EmpresasAlertasOff = QStringLiteral("0");
    EXPECT_FALSE(prefs.AlertasOff(0)) << "a stored 0 means no company";
    prefs.EmpresasAlertasOff = QStringLiteral("3,5,7");
    EXPECT_TRUE(prefs.AlertasOff(5));
    // Removing an entry keeps the others in order, and adding appends at the end. An empty list
    // gets no leading comma.
    prefs.OffOnEmpAlertas(5, false);
    EXPECT_EQ(prefs.EmpresasAlertasOff, QStringLiteral("3,7"));
    EXPECT_FALSE(prefs.AlertasOff(5));
    prefs.OffOnEmpAlertas(9, true);
    EXPECT_EQ(prefs.EmpresasAlertasOff, QStringLiteral("3,7,9"));
    prefs.EmpresasAlertasOff.clear();
    prefs.OffOnEmpAlertas(4, true);
    EXPECT_EQ(prefs.EmpresasAlertasOff, QStringLiteral("4"));
}
