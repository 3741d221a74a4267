// The report script's "Query" object: each member raises its event to the document.
#include "querydoc/clsquery.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// Records each event as one text entry, "Name(arg|arg)", with bools printed as 1 or 0, so a test
// can compare the whole order of events against a list.
class EventosGrabados : public EventosQuery {
public:
    void NavigateTo(const QString &url) override { log << "NavigateTo(" + url + ")"; }
    void Progress(const QString &c) override { log << "Progress(" + c + ")"; }
    void AddFilterPrint(bool a) override { log << QStringLiteral("AddFilterPrint(%1)").arg(a); }
    void Calculator(bool v) override { log << QStringLiteral("Calculator(%1)").arg(v); }
    void BackColor(int32_t i, int32_t c) override { log << QStringLiteral("BackColor(%1|%2)").arg(i).arg(c); }
    void ForeColor(int32_t i, int32_t c) override { log << QStringLiteral("ForeColor(%1|%2)").arg(i).arg(c); }
    void Caption(int32_t i, const QString &c) override { log << QStringLiteral("Caption(%1|%2)").arg(i).arg(c); }
    void BackColorHeader(int32_t c) override { log << QStringLiteral("BackColorHeader(%1)").arg(c); }
    void BorderColor(int32_t c) override { log << QStringLiteral("BorderColor(%1)").arg(c); }
    void SetFilas(uint8_t f) override { log << QStringLiteral("SetFilas(%1)").arg(f); }
    void OpenContenedor(bool a) override { log << QStringLiteral("OpenContenedor(%1)").arg(a); }
    void SetGridTabIndex(uint8_t v) override { log << QStringLiteral("SetGridTabIndex(%1)").arg(v); }
    void Navigate(bool n) override { log << QStringLiteral("Navigate(%1)").arg(n); }
    void PrintOrientacion(uint8_t o) override { log << QStringLiteral("PrintOrientacion(%1)").arg(o); }
    void AddAccion(uint8_t i, uint8_t e) override { log << QStringLiteral("AddAccion(%1|%2)").arg(i).arg(e); }
    void AddMenuItem(const ItemMenu &m) override
    {
        // All ten menu fields in order. caption and accion use QString's two-argument arg, which
        // fills %3 and %4.
        log << QStringLiteral("AddMenuItem(%1|%2|%3|%4|%5|%6|%7|%8|%9|%10)")
                   .arg(m.id).arg(m.hijoDe).arg(m.caption, m.accion).arg(m.tipo).arg(m.style)
                   .arg(m.begin).arg(m.icono).arg(m.valor).arg(m.ancho);
    }
    void AddQueryTab() override { log << QStringLiteral("AddQueryTab"); }

    QStringList log;
};

class QueryTest : public ::testing::Test {
protected:
    QueryTest()
    {
        // The permission service raises CannotCreateObject for "Roto" and otherwise returns
        // "object@company:AMQ". The add-on service wraps the request in angle brackets.
        clsQuery::Servicios servicios;
        servicios.cKey = QStringLiteral("vym01");
        servicios.permiso = [](const QString &objeto, int32_t empresa) {
            if (objeto == u"Roto")
                vb::raise(vb::err::CannotCreateObject);
            return QStringLiteral("%1@%2:AMQ").arg(objeto).arg(empresa);
        };
        servicios.complemento = [](const QString &peticion) { return "<" + peticion + ">"; };
        query = new clsQuery(&eventos, servicios);
        control.addObject(QStringLiteral("Query"), vb::DispatchRef(query));
    }
    QString eval(const QString &e) { return vb::CStr(control.eval(e)); }

    EventosGrabados eventos;
    clsQuery *query = nullptr;
    vbscript::ScriptControl control;
};

} // namespace

TEST_F(QueryTest, MembersRaiseTheirEvents)
{
    // Each statement raises its event as it runs, so the log order matches the script order.
    control.addCode(QStringLiteral(
        "Query.GridTabIndex = 4\n"
        "Query.BackColor = &HFFFFFF\n"
        "Query.AddAccion(3) = 2\n"
        "Query.AddMenuItem 7, 3, \"Mensual\", \"vymqfs:Ver [C0]\", 11, 0\n"
        "Query.AddMenuItem 8, 0, \"Todo\", \"x\", 1, 2, 1, 1075, 1, 90\n"
        "Query.Tit_Caption = \"Mayor\"\n"
        "Query.Tit_ForeColor = 255\n"
        "Query.Tab_Caption = \"Hoja\"\n"
        "Query.Tab_ToolTip = \"Ayuda\"\n"
        "Query.Tab_AddQueryTab\n"
        "Query.Fil_BackColor = 1\n"
        "Query.Fil_BackColorHeader = 2\n"
        "Query.Fil_ForeColorHeader = 3\n"
        "Query.Fil_BorderColor = 4\n"
        "Query.Fil_Caption = \"Filtros\"\n"
        "Query.Fil_Filas = 3\n"
        "Query.Fil_OpenContenedor = True\n"
        "Query.Fil_AddFilterPrint = True\n"
        "Query.Navigate = False\n"
        "Query.SetProgress \"Leyendo\"\n"
        "Query.NavigateTo \"vymObj:x\"\n"
        "Query.Calculator = False\n"
        "Query.PrintOrientacion = 2\n"));
    // BackColor goes to index 0, Tit_ members to 1, Fil_ members to 3, Tab_Caption to 4 and
    // Tab_ToolTip to 5. Menu arguments left out read 0. Fil_ForeColorHeader raises no event, so
    // the 23 statements give 22 entries.
    const QStringList esperado{
        "SetGridTabIndex(4)",
        "BackColor(0|16777215)",
        "AddAccion(3|2)",
        "AddMenuItem(7|3|Mensual|vymqfs:Ver [C0]|11|0|0|0|0|0)",
        "AddMenuItem(8|0|Todo|x|1|2|1|1075|1|90)",
        "Caption(1|Mayor)",
        "ForeColor(1|255)",
        "Caption(4|Hoja)",
        "Caption(5|Ayuda)",
        "AddQueryTab",
        "BackColor(3|1)",
        "BackColorHeader(2)",
        "BorderColor(4)",
        "Caption(3|Filtros)",
        "SetFilas(3)",
        "OpenContenedor(1)",
        "AddFilterPrint(1)",
        "Navigate(0)",
        "Progress(Leyendo)",
        "NavigateTo(vymObj:x)",
        "Calculator(0)",
        "PrintOrientacion(2)"};
    EXPECT_EQ(eventos.log, esperado);
}

TEST_F(QueryTest, HelpRightsAndAddOns)
{
    // Ayuda is empty until the script sets it.
    EXPECT_EQ(eval(QStringLiteral("Query.Ayuda")), QString());
    control.executeStatement(QStringLiteral("Query.Ayuda = \"   \""));
    control.executeStatement(QStringLiteral("Query.Ayuda = \"mayor.htm\""));
    // Blank help sends AddAccion(0|0) and a file name sends AddAccion(0|1).
    EXPECT_EQ(eventos.log, (QStringList{"AddAccion(0|0)", "AddAccion(0|1)"}))
        << "blanks only switch the help action off";
    EXPECT_EQ(eval(QStringLiteral("Query.Ayuda")), QStringLiteral("mayor.htm"));
    EXPECT_EQ(query->Ayuda(), QStringLiteral("mayor.htm"));

    EXPECT_EQ(eval(QStringLiteral("Query.Permiso(\"Cuentas\", 70000)")),
              QStringLiteral("Cuentas@70000:AMQ"));
    // A failing permission check gives the script an empty string rather than an error.
    EXPECT_EQ(eval(QStringLiteral("Query.Permiso(\"Roto\", 1)")), QString());
    // The add-on request is cKey, then "</prm>", then the script's argument.
    EXPECT_EQ(eval(QStringLiteral("Query.GetAddOn(\"grafico\")")),
              QStringLiteral("<vym01</prm>grafico>"));

    // Values out of the byte range are the script's overflow; nothing is raised to the document.
    EXPECT_THROW(control.executeStatement(QStringLiteral("Query.Fil_Filas = 300")), vb::Error);
    EXPECT_THROW(control.executeStatement(QStringLiteral("Query.AddMenuItem 1, 0, \"a\"")),
                 vb::Error);
    EXPECT_EQ(eventos.log.size(), 2);
}
