/*
 * Tests the company list, the company load and the recent-company entries over the fixture's
 * database, which holds company 1 plus companies 2 (no business line) and 3. Each test grants ana
 * letters per company through permitir and logs her in on the fixture's clsSeguridad. That
 * object's permissions and the preferences in `prefs` then decide what ListaEmpresasIngresadas and
 * EmpresasRecientes return. The list is one parameter string: entries are joined by "#||#" and
 * fields by "·|_" (id, name, business line, and a last flag that matches the loaded Advertencia).
 */
#include "dbfixture.h"

#include "shell/session/clsempresa.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/empresas.h"
#include "shell/navigation/shellcontext.h"

using namespace shell;
using namespace sessiontest;

namespace {

// Passed as the business line for companies that have none: company 2 both loads and lists with
// it.
const QString kHogarena = QStringLiteral("Hogareña");

class Empresas : public BaseDatos {
protected:
    QString lista() { return ListaEmpresasIngresadas(*conexion, seguridad, prefs, kHogarena); }
    clsUserPrms prefs;
};

} // namespace

TEST_F(Empresas, ListOffersQueryableCompaniesVisitedFirst)
{
    // Letter case does not matter: "q" and "QA" both let their company be listed, while company 3
    // gets only "T".
    permitir(1, QStringLiteral("q"));
    permitir(2, QStringLiteral("QA"));
    permitir(3, QStringLiteral("T"));
    ASSERT_NE(seguridad.IniciarSesion(*conexion, kAppKey, QStringLiteral("ana"), kClaveAna), 0);
    EXPECT_EQ(lista(), QStringLiteral("<prm>[prmEmps]:=2·|_Alfa·|_Hogareña·|_0#||#"
                                      "1·|_Empresa de demostración S.A.·|_Comercio·|_1</prm>"))
        << "T alone does not list a company";
    // Visited ids are joined by "_". Company 1 leads once it has been visited, and the entry "x"
    // does not stop it.
    prefs.EmpresasVisitadas = QStringLiteral("1_x");
    EXPECT_TRUE(lista().startsWith(QStringLiteral("<prm>[prmEmps]:=1·|_Empresa")));
}

TEST_F(Empresas, ListMarkers)
{
    ASSERT_NE(seguridad.IniciarSesion(*conexion, kAppKey, QStringLiteral("ana"), kClaveAna), 0);
    EXPECT_EQ(lista(), QStringLiteral("<prm>[prmEmps]:=#SinPermisos#</prm>"));
    // Company 1 is deleted only once foreign keys are turned off. With no company at all the
    // marker changes from #SinPermisos# to #NoEmpIngresadas#, though ana still has no permission.
    conexion->execute(QStringLiteral("DELETE FROM cceEmpresas WHERE EmpID > 1"));
    conexion->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    conexion->execute(QStringLiteral("DELETE FROM cceEmpresas"));
    EXPECT_EQ(lista(), QStringLiteral("<prm>[prmEmps]:=#NoEmpIngresadas#</prm>"));
}

TEST_F(Empresas, LoadFillsFieldsWithTheirNullRules)
{
    clsEmpresa empresa;
    ASSERT_TRUE(CargarEmpresa(*conexion, 1, kHogarena, empresa));
    EXPECT_EQ(empresa.Nombre, QStringLiteral("Empresa de demostración S.A."));
    EXPECT_EQ(empresa.Giro, QStringLiteral("Comercio"));
    EXPECT_EQ(empresa.Advertencia, 1) << "a company never set up still has to be";
    EXPECT_EQ(empresa.ValoresUsuarioYAutoriza, QStringLiteral("00"));
    ASSERT_TRUE(CargarEmpresa(*conexion, 2, kHogarena, empresa));
    EXPECT_EQ(empresa.Giro, kHogarena);
    EXPECT_EQ(empresa.Advertencia, 0);
    // An unknown id returns false and clears the record left behind by the load of company 2.
    EXPECT_FALSE(CargarEmpresa(*conexion, 99, kHogarena, empresa));
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_TRUE(empresa.Nombre.isEmpty());
}

TEST_F(Empresas, RecentEntriesKeepTheirPositionsAndNeedQOrT)
{
    permitir(1, QStringLiteral("Q"));
    permitir(3, QStringLiteral("t"));
    ASSERT_NE(seguridad.IniciarSesion(*conexion, kAppKey, QStringLiteral("ana"), kClaveAna), 0);
    // Each entry is labelled by its 1-based place in the stored list and carries its 0-based place
    // and its id as text. Zeta is second, so it gives {1, "2) Zeta", "3"}; company 1 is fourth, so
    // {3, "4) …", "1"}. A lower-case "t" is enough here.
    prefs.EmpresasVisitadas = QStringLiteral("2_3_9_1");
    EXPECT_EQ(EmpresasRecientes(*conexion, seguridad, prefs),
              (QList<EmpresaReciente>{{1, QStringLiteral("2) Zeta"), QStringLiteral("3")},
                                      {3, QStringLiteral("4) Empresa de demostración S.A."),
                                       QStringLiteral("1")}}))
        << "2 is not allowed and 9 is gone: their entries stay hidden";
    // Id 0 matches no company, so nothing is shown.
    prefs.EmpresasVisitadas = QStringLiteral("0");
    EXPECT_TRUE(EmpresasRecientes(*conexion, seguridad, prefs).isEmpty());
}
