/*
 * Tests the readers of the menu text a hosted document publishes. LeerLineaMenuDocumento turns one
 * pipe-separated line into a parent id and an optional control. LeerMenuDocumento splits the whole
 * text into a caption and its lines. LeerAccionesDocumento reads "Name:=value" lines into names
 * with a supported flag. describir flattens a control into one text, so each table row compares
 * every field at once.
 */
#include "ribbon/documentmenu.h"

#include "vb/error.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ribbon {
namespace {

// One control as a line of text, so that a table row states all of it at once.
QString describir(const std::optional<ItemMenuDocumento> &item)
{
    // A line that yields no control reads as "ninguno".
    if (!item)
        return QStringLiteral("ninguno");
    const auto opcional = [](const std::optional<int32_t> &v) {
        return v ? QString::number(*v) : QStringLiteral("-");
    };
    // Absent optional fields print "-", and a present check mark prints as 1 or 0.
    return QStringLiteral(
               "%1 '%2' tipo=%3 codigo=%4 estilo=%5 grupo=%6 admin=%7 marca=%8 ancho=%9 %10")
        .arg(item->id)
        .arg(item->caption)
        .arg(static_cast<int>(item->tipo))
        .arg(item->codigoTipo)
        .arg(opcional(item->estilo))
        .arg(item->inicioGrupo ? 1 : 0)
        .arg(opcional(item->comandoAdministracion))
        .arg(item->marcado ? QString::number(*item->marcado ? 1 : 0) : QStringLiteral("-"))
        .arg(opcional(item->ancho))
        .arg(item->completo ? QStringLiteral("completo") : QStringLiteral("incompleto"));
}

// `padre` is the parent id expected from the line, and `control` is the describir text of the
// control, or "ninguno".
struct LineaCaso {
    const char *nombre;
    const char *linea;
    int32_t padre;
    const char *control;
};

class LineaMenu : public ::testing::TestWithParam<LineaCaso> {};

TEST_P(LineaMenu, ReadsTheControlItDescribes)
{
    const LineaCaso &caso = GetParam();
    const LineaMenuDocumento leida = LeerLineaMenuDocumento(QString::fromUtf8(caso.linea));
    EXPECT_EQ(leida.padre, caso.padre);
    EXPECT_EQ(describir(leida.item), QString::fromUtf8(caso.control));
}

// The rows fix the field order: id, parent, caption, type, style, group start, admin command,
// check mark, width. A zero style, admin command or width reads as absent, and only a 1 checks a
// box. Type 90 becomes a button with no mark, and numbers keep their leading numeric value, so "
// 10006x" gives 10006 and "1.5" gives 1. Fewer than nine fields, or an overflowing width, leave
// the control incomplete. An overflowing parent reads as 0. Three fields, a type outside 0 to 255
// or unknown to the ribbon, or an id out of range, yield no control.
INSTANTIATE_TEST_SUITE_P(
    Lineas, LineaMenu,
    ::testing::Values(
        LineaCaso{"BigButtonWithAdminIcon", "10001|0|Recalcular|1|4|0|34||0", 0,
                  "10001 'Recalcular' tipo=1 codigo=1 estilo=4 grupo=0 admin=34 marca=- ancho=- "
                  "completo"},
        LineaCaso{"PopupStartingASection", "10002|0|Vistas|2|0|1|0||0", 0,
                  "10002 'Vistas' tipo=2 codigo=2 estilo=- grupo=1 admin=- marca=- ancho=- "
                  "completo"},
        LineaCaso{"CheckedRadioInAPopup", "10003|10002|Mensual|11|0|0|0|1|0", 10002,
                  "10003 'Mensual' tipo=11 codigo=11 estilo=- grupo=0 admin=- marca=1 ancho=- "
                  "completo"},
        LineaCaso{"CheckBoxCheckedOnlyByOne", "10004|0|Detalle|9|0|0|0|2|80", 0,
                  "10004 'Detalle' tipo=9 codigo=9 estilo=- grupo=0 admin=- marca=0 ancho=80 "
                  "completo"},
        LineaCaso{"ToggleIsAButtonThatStartsUnchecked", "10005|0|Marcar|90|0|0|0|1|0", 0,
                  "10005 'Marcar' tipo=1 codigo=90 estilo=- grupo=0 admin=- marca=- ancho=- "
                  "completo"},
        LineaCaso{"NumbersReadAsNumberValues", " 10006x|0|Con texto|3.0|3 |1.5|0|| 120", 0,
                  "10006 'Con texto' tipo=3 codigo=3 estilo=3 grupo=1 admin=- marca=- "
                  "ancho=120 completo"},
        LineaCaso{"CaptionKeptAsWritten", "10007|0|  Años € |1|0|0|0||0", 0,
                  "10007 '  Años € ' tipo=1 codigo=1 estilo=- grupo=0 admin=- marca=- ancho=- "
                  "completo"},
        LineaCaso{"FourFieldsMakeAControlThatIsNoPopup", "10008|0|Corto|2", 0,
                  "10008 'Corto' tipo=2 codigo=2 estilo=- grupo=0 admin=- marca=- ancho=- "
                  "incompleto"},
        LineaCaso{"OverflowingWidthKeepsTheFieldsBefore", "10009|0|Ancho|9|2|1|0|1|1e20", 0,
                  "10009 'Ancho' tipo=9 codigo=9 estilo=2 grupo=1 admin=- marca=1 ancho=- "
                  "incompleto"},
        LineaCaso{"OverflowingParentReadsAsTopLevel", "10010|1e20|Padre|1|0|0|0||0", 0,
                  "10010 'Padre' tipo=1 codigo=1 estilo=- grupo=0 admin=- marca=- ancho=- "
                  "completo"},
        LineaCaso{"ThreeFields", "10011|10002|Sin tipo", 10002, "ninguno"},
        LineaCaso{"NoSeparator", "sin campos", 0, "ninguno"}, LineaCaso{"Empty", "", 0, "ninguno"},
        LineaCaso{"TypeAboveAByte", "10012|0|Grande|256|0|0|0||0", 0, "ninguno"},
        LineaCaso{"NegativeType", "10013|0|Negativo|-1|0|0|0||0", 0, "ninguno"},
        LineaCaso{"TypeTheRibbonLacks", "10014|0|Raro|7|0|0|0||0", 0, "ninguno"},
        LineaCaso{"IdOutOfRange", "99999999999|0|Enorme|1|0|0|0||0", 0, "ninguno"}),
    [](const ::testing::TestParamInfo<LineaCaso> &info) { return std::string(info.param.nombre); });

// Empty text gives no menu, and a caption alone gives a menu with no lines. Only CR LF splits
// lines: the blank line yields no control, and the line containing a bare LF still reads as
// control 10002 under parent 10001.
TEST(MenuDocumento, FirstLineIsTheCaptionAndEveryOtherLineAControl)
{
    EXPECT_FALSE(LeerMenuDocumento(QString()));

    const std::optional<MenuDocumento> pendiente = LeerMenuDocumento(QStringLiteral("..."));
    ASSERT_TRUE(pendiente);
    EXPECT_EQ(pendiente->caption, QStringLiteral("..."));
    EXPECT_TRUE(pendiente->lineas.empty());

    const std::optional<MenuDocumento> menu = LeerMenuDocumento(
        QStringLiteral("Acciones | del informe\r\n10001|0|Uno|1|0|0|0||0\r\n\r\n"
                       "10002|10001|Dos|1|0|0|0||0\n10003|0|Tres|1|0|0|0||0"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->caption, QStringLiteral("Acciones | del informe"));
    ASSERT_EQ(menu->lineas.size(), 3u) << "only CR LF ends a line";
    EXPECT_EQ(menu->lineas[0].item->id, 10001);
    EXPECT_FALSE(menu->lineas[1].item);
    EXPECT_EQ(menu->lineas[2].padre, 10001);
    EXPECT_EQ(menu->lineas[2].item->id, 10002);
}

struct AccionesCaso {
    const char *nombre;
    const char *texto;
    // Each read name is written with "=1" or "=0" after it, and the entries are joined by "|".
    const char *leidas; // "Name=1|Name=0", or "error"
};

class AccionesDocumento : public ::testing::TestWithParam<AccionesCaso> {};

// Any error the reader raises must be SubscriptOutOfRange.
TEST_P(AccionesDocumento, ReadsEachNameAndWhetherItIsSupported)
{
    const AccionesCaso &caso = GetParam();
    QString leidas;
    try {
        QStringList partes;
        for (const AccionPublicada &a : LeerAccionesDocumento(QString::fromUtf8(caso.texto)))
            partes << a.nombre + (a.soportada ? QStringLiteral("=1") : QStringLiteral("=0"));
        leidas = partes.join(QLatin1Char('|'));
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::SubscriptOutOfRange);
        leidas = QStringLiteral("error");
    }
    EXPECT_EQ(leidas, QString::fromUtf8(caso.leidas));
}

// The value counts by its number: a word gives 0, " 2x" counts as supported, and in "1:=0" the
// part after the first ":=" gives 1. A line without ":=", a trailing line end (which leaves an
// empty last line) and empty text all raise.
INSTANTIATE_TEST_SUITE_P(
    Textos, AccionesDocumento,
    ::testing::Values(
        AccionesCaso{"TheSixLines",
                     "Ayuda:=1\r\nBuscar:=0\r\nFiltrar:=1\r\nOrdenar:=0\r\nGrabar:=1\r\n"
                     "ModoImpresion:=0",
                     "Ayuda=1|Buscar=0|Filtrar=1|Ordenar=0|Grabar=1|ModoImpresion=0"},
        AccionesCaso{"NamesKeptAsWritten", "filtrar:=0", "filtrar=0"},
        AccionesCaso{"AWordCountsAsZero", "Grabar:=palabra", "Grabar=0"},
        AccionesCaso{"NumberValueOfTheValue", "Buscar:= 2x\r\nOrdenar:=1:=0", "Buscar=1|Ordenar=1"},
        AccionesCaso{"LineWithoutAssignment", "Ayuda:=1\r\nBuscar", "error"},
        AccionesCaso{"TrailingLineEnd", "Ordenar:=0\r\n", "error"},
        AccionesCaso{"EmptyText", "", "error"}),
    [](const ::testing::TestParamInfo<AccionesCaso> &info) {
        return std::string(info.param.nombre);
    });

} // namespace
} // namespace ribbon
