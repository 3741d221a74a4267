/*
 * Checks that CamposFormulario splits a query string into a map keyed by lower-cased field names.
 * Each name and value is decoded only after the split, and the first value of a repeated name is
 * the one kept.
 */
#include "shell/session/formulario.h"

#include <gtest/gtest.h>

using shell::CamposFormulario;

// Every value a user can type arrives intact, whether the browser left the characters encoded
// or the address already carried them decoded.
TEST(CamposFormulario, DecodesEveryTypedCharacterTheSameWay)
{
    struct Caso {
        const char *consulta;
        const char *clave;
    };
    // An escaped "&" or "=" stays inside the value, and "+" becomes a blank while "%2B" is a plus.
    // Escapes may be UTF-8 or single bytes such as "%E9", with hex digits in either case, and raw
    // non-ASCII text passes as it is.
    const Caso casos[] = {
        {"t_login-Name=ana&t_login-PWD=a%26b%3Dc", "a&b=c"},
        {"t_login-Name=ana&t_login-PWD=1%2B1+es+2", "1+1 es 2"},
        {"t_login-Name=ana&t_login-PWD=100%25", "100%"},
        {"t_login-Name=ana&t_login-PWD=%C3%B1and%C3%BA%E2%82%AC", "ñandú€"},
        {"t_login-Name=ana&t_login-PWD=ñandú", "ñandú"},
        {"t_login-Name=ana&t_login-PWD=%3Cprm%3E%3B%3B%23", "<prm>;;#"},
        {"t_login-Name=ana&t_login-PWD=Jos%E9%20Mar%eda", "José María"},
        {"t_login-Name=ana&t_login-PWD=", ""},
    };
    for (const Caso &caso : casos) {
        const auto campos = CamposFormulario(QString::fromUtf8(caso.consulta));
        EXPECT_EQ(campos.value(QStringLiteral("t_login-pwd")), QString::fromUtf8(caso.clave))
            << caso.consulta;
        EXPECT_EQ(campos.value(QStringLiteral("t_login-name")), QStringLiteral("ana"));
    }
}

TEST(CamposFormulario, NamesDecodedAndFirstValueKept)
{
    const auto campos = CamposFormulario(
        QStringLiteral("t_PWD-old=Se%C3%B1a+vieja&t_pwd-new=x%26t_pwd-old%3Dy&t_pwd-old=otra"));
    // The escaped "&t_pwd-old=" inside t_pwd-new starts no field, and the later t_pwd-old is
    // dropped, which leaves two names.
    EXPECT_EQ(campos.value(QStringLiteral("t_pwd-old")), QStringLiteral("Seña vieja"));
    EXPECT_EQ(campos.value(QStringLiteral("t_pwd-new")), QStringLiteral("x&t_pwd-old=y"));
    EXPECT_EQ(campos.size(), 2);
}
