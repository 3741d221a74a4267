/*
 * Checks the two placeholder expanders. ExpandirConsulta fills the company and user-list
 * placeholders of a grid statement for a given view, and it reports whether the statement filters
 * by company. ExpandirSQLDuplicados fills a duplicate check's field placeholders from a
 * ValoresDuplicado, with each placeholder following its own rule. Both are pure text transforms,
 * so the tests compare the output strings directly.
 */
#include "crudform/textosql.h"

#include <gtest/gtest.h>

namespace crudform {
namespace {

TEST(ExpandirConsulta, CompanyAndUserListPlaceholders)
{
    // The user-list callback returns an empty string, which view 10 turns into "-1".
    const auto lista = [] { return QString(); };
    ConsultaGrilla c
        = ExpandirConsulta("Select 1 Where a = [PRMIDEMPRESA] Or b = [prmIdEmpresa]", 3, 77, lista);
    // Either letter case of the company placeholder sets porEmpresa and is replaced by the
    // company, 3.
    EXPECT_TRUE(c.porEmpresa);
    EXPECT_EQ(c.sql, "Select 1 Where a = 3 Or b = 3");
    // For view 86, [prmIdEmpresa2] also becomes the company, but it does not mark the statement as
    // filtered by company.
    c = ExpandirConsulta("Select 1 Where a = [prmIdEmpresa2]", 3, 86, lista);
    EXPECT_FALSE(c.porEmpresa);
    EXPECT_EQ(c.sql, "Select 1 Where a = 3");
    // View 10 only: the user's list 1, "-1" when empty.
    EXPECT_EQ(ExpandirConsulta("In ([prm99])", 1, 10, lista).sql, "In (-1)");
    EXPECT_EQ(ExpandirConsulta("In ([prm99])", 1, 10, [] { return QString("4,7"); }).sql,
              "In (4,7)");
    // Any view other than 10 leaves [prm99] as written.
    EXPECT_EQ(ExpandirConsulta("In ([prm99])", 1, 11, lista).sql, "In ([prm99])");
}

TEST(ExpandirSQLDuplicados, FillsEachPlaceholderByItsRule)
{
    ValoresDuplicado v;
    v.codigo = 12;
    v.textoCorto = "  D'Agostino ";
    v.textoLargo = "largo";
    v.valores[0] = {1, "12,5", -1, 0, 0};
    v.valores[1] = {2, "", 1, 44, 0};
    v.valores[2] = {4, "", -1, 0, 1};
    v.siNo = 1;
    v.empresa = 2;
    v.usuario = 9;
    // In the expected text, the short text is trimmed and its quote doubled. Valor1's "12,5" is
    // read with a decimal comma as 12.5. Valor2 and Valor3 give 44 and 1, ValorSiNo gives siNo,
    // [PRMIDEMPRESA] gives empresa 2 and [prm99] gives usuario 9. [prmIdEmpresa2] and the
    // lowercase [valor2] are left as they are.
    EXPECT_EQ(ExpandirSQLDuplicados("[codigo]|[TextoCorto]|[textocorto]|[TextoLargo]|[Valor1]|"
                                    "[Valor2]|[valor2]|[Valor3]|[ValorSiNo]|[PRMIDEMPRESA]|"
                                    "[prmIdEmpresa2]|[prm99]",
                                    v),
              "12|D''Agostino|D''Agostino|largo|12.5|44|[valor2]|1|1|2|[prmIdEmpresa2]|9");
    // Written only in another letter case, a field placeholder stays as it is.
    EXPECT_EQ(ExpandirSQLDuplicados("[textocorto] [valor1]", v), "[textocorto] [valor1]");
    // A text that is not a number, and a list field with no entry chosen (listIndex -1), both
    // expand to 0.
    v.valores[0].texto = "abc";
    v.valores[1].listIndex = -1;
    EXPECT_EQ(ExpandirSQLDuplicados("[Valor1] [Valor2]", v), "0 0");
}

} // namespace
} // namespace crudform
