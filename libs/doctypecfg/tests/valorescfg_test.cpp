/*
 * Table-driven checks of the packed configuration string. They cover reading a field with and
 * without defaults, the two default strings a new type starts from, and how ValorCFG2SET replaces
 * a field, lengthens the string or leaves it alone.
 */
#include "doctypecfg/clscfgtipos.h"
#include "doctypecfg/valorescfg.h"

#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <set>

namespace doctypecfg {
namespace {

// A variant as "<type>:<text>", so that -1 the Integer and "-1" the text differ.
std::string mostrar(const vb::Variant &valor)
{
    if (valor.isEmpty())
        return "Empty";
    if (valor.isString())
        return "Text:" + valor.asString().toStdString();
    if (valor.type() == vb::VarType::Integer)
        return "Integer:" + std::to_string(valor.asInteger());
    return "Other:" + vb::CStr(valor).toStdString();
}

// One reading case: the string, the index, and what LeerValorCFG and LeerValorCFGRecibo should
// each answer, in mostrar's form.
struct Lectura {
    const char *valores;
    int32_t indice;
    const char *leerValorCFG;
    const char *leerValorCFGRecibo;
};

TEST(ValoresCFG, LeerValorCFGYRecibo)
{
    // For example, "" at 19 takes the default Integer 4. "5|0" at 2 is past the end, so it answers
    // -1 for a document type but an empty text for a receipt. "5||7" at 1 is an empty field and
    // also answers -1. Field 10 is free text and reads as an empty text.
    const Lectura casos[] = {
        {"", 19, "Integer:4", "Text:"},     {"", 8, "Integer:-1", "Text:"},
        {"", 10, "Text:", "Text:"},         {"", 47, "Empty", "Text:"},
        {"", 70, "Empty", "Text:"},         {"5|0", 0, "Text:5", "Text:5"},
        {"5|0", 1, "Text:0", "Text:0"},     {"5|0", 2, "Integer:-1", "Text:"},
        {"5|0", 10, "Text:", "Text:"},      {"5|0", 50, "Integer:-1", "Text:"},
        {"5|0", 70, "Integer:-1", "Text:"}, {"5||7", 1, "Integer:-1", "Text:"},
        {"5||7", 2, "Text:7", "Text:7"},    {"5|0", -1, "Integer:-1", "Text:"},
    };
    for (const Lectura &c : casos) {
        SCOPED_TRACE(std::string(c.valores) + " @ " + std::to_string(c.indice));
        EXPECT_EQ(mostrar(LeerValorCFG(QString::fromUtf8(c.valores), c.indice)), c.leerValorCFG);
        EXPECT_EQ(mostrar(LeerValorCFGRecibo(QString::fromUtf8(c.valores), c.indice)),
                  c.leerValorCFGRecibo);
    }
}

// The two default sets are kept apart on purpose: they differ exactly on these fields.
TEST(ValoresCFG, LosDosJuegosDeValoresPorDefectoDifierenDondeCorresponde)
{
    // Each field of the new-type string is compared with ValorCFGDefecto. An Empty default becomes
    // "<ninguno>", which no field holds, so every Empty position (47 to 50, 52 to 62, and 67)
    // lands in the set.
    const QStringList nuevo = ValoresCFGDefecto(false).split(u'|');
    ASSERT_EQ(nuevo.size(), 68);
    std::set<int> distintos;
    for (int i = 0; i < 68; ++i) {
        const vb::Variant defecto = ValorCFGDefecto(i);
        const QString texto = defecto.isEmpty() ? QStringLiteral("<ninguno>") : vb::CStr(defecto);
        if (texto != nuevo.at(i))
            distintos.insert(i);
    }
    std::set<int> esperados{2, 14, 16, 21, 24, 29, 30, 31, 32, 34, 38, 42, 43, 67};
    for (int i = 47; i <= 50; ++i)
        esperados.insert(i);
    for (int i = 52; i <= 62; ++i)
        esperados.insert(i);
    EXPECT_EQ(distintos, esperados);
    EXPECT_EQ(mostrar(ValorCFGDefecto(66)), "Integer:1");
    // 67 is past Com_HabilitarTComp, the last field ValorCFGDefecto gives a value for.
    EXPECT_EQ(mostrar(ValorCFGDefecto(67)), "Empty");
    EXPECT_EQ(mostrar(ValorCFGDefecto(-1)), "Empty");

    const QStringList recibo = ValoresCFGDefecto(true).split(u'|');
    ASSERT_EQ(recibo.size(), 28);
    EXPECT_EQ(recibo.at(6), QStringLiteral("9"));
    EXPECT_EQ(recibo.at(8), QStringLiteral("1"));
    EXPECT_EQ(recibo.at(13), QString());
}

TEST(ValoresCFG, ValorCFG2LeeSinValoresPorDefecto)
{
    // ValorCFG2 applies no default: a missing, negative or empty field is a null text.
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a|b"), 5), QString());
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a|b"), 1), QStringLiteral("b"));
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a|b|c"), 2), QStringLiteral("c"));
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a|b|c"), 3), QString());
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a|b|c"), -1), QString());
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QStringLiteral("a||c"), 1), QString());
    EXPECT_EQ(clsCFGTipos::ValorCFG2(QString(), 0), QString());
}

TEST(ValoresCFG, ValorCFG2SETReemplazaYAlarga)
{
    const QString tres = QStringLiteral("0|1|2");
    // The int16_t 1 turns into "1", and 17 empty fields are added before it, giving 18 fields.
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(QString(), 17, int16_t(1)), QString(17, u'|') + u'1');
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(tres, 1, QStringLiteral("X")), QStringLiteral("0|X|2"));
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(tres, 5, QStringLiteral("X")), QStringLiteral("0|1|2|||X"));
    // A negative index, a Null value and an index at or past 65536 all return the string
    // unchanged.
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(tres, -1, QStringLiteral("X")), tres);
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(tres, 1, vb::Variant::null()), tres);
    EXPECT_EQ(clsCFGTipos::ValorCFG2SET(tres, 1000000000, QStringLiteral("X")), tres);
    // No escaping: a separator inside a value reads back as two fields.
    const QString partido = clsCFGTipos::ValorCFG2SET(tres, 1, QStringLiteral("a|b"));
    EXPECT_EQ(partido, QStringLiteral("0|a|b|2"));
    EXPECT_EQ(clsCFGTipos::ValorCFG2(partido, 2), QStringLiteral("b"));
}

} // namespace
} // namespace doctypecfg
