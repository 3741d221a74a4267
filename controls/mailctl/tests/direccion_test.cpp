/*
 * Table-driven checks of direccionValida, each case giving an address and its expected verdict,
 * grouped by the rule they exercise. It also checks round trips through common::etiquetar and
 * leerEtiquetado, which write a mail as tagged text and read it back.
 */
#include "mailctl/direccioncorreo.h"

#include "common/correoetiquetado.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *address;
    bool valid;
};

class AddressCheck : public testing::TestWithParam<Caso> {};

TEST_P(AddressCheck, FollowsTheComposersRules)
{
    EXPECT_EQ(mailctl::direccionValida(QString::fromUtf8(GetParam().address)), GetParam().valid)
        << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressCheck,
    testing::Values(
        // Length: eight characters at least.
        Caso{"a@bc.uyz", true}, Caso{"a@b.uyz", false}, Caso{"a@b.uy", false},
        Caso{"  a@b.uy  ", false}, Caso{"", false},
        // The ending: two or three characters after a "." near the end.
        Caso{"ventas@empresa.com.uy", true}, Caso{"abc@de.fgh", true},
        Caso{"abc@de.fghi", false}, Caso{"abc@de.f", false}, Caso{"abc@de.fg.", true},
        Caso{"abc@defgh.", false}, Caso{"abcdefgh", false},
        // "@" and the first ".".
        Caso{"abc@.fgh", false}, Caso{"@abc.com", false}, Caso{"a@b@c.com", false},
        Caso{"abcd.ef@", false}, Caso{".abc@de.com", false},
        // Characters: unaccented letters of any case, digits, "@", ".", "-" and "_".
        Caso{"  Ana.Perez@Correo.COM  ", true}, Caso{"-_9@de-9.c_m", true},
        Caso{"añá@de.com", false}, Caso{"a b@de.com", false}, Caso{"a+b@ejemplo.com", false},
        Caso{"o'brien@x.org", false}),
    [](const testing::TestParamInfo<Caso> &info) { return "case" + std::to_string(info.index); });

// The tagged form always has subject and body tags, then one To tag per address and one Att tag
// per file, and it reads back equal.
TEST(TaggedText, KeepsSubjectAndBodyTagsEvenWhenEmptyAndReadsBack)
{
    EXPECT_EQ(common::etiquetar({}), "<qvAsuntoqv></qvAsuntoqv><qvbodyqv></qvbodyqv>");
    const common::CorreoEtiquetado correo{QStringLiteral("Informe"),
                                          QStringLiteral("Hola\r\nadjunto"),
                                          {QStringLiteral("a@b.uy"), QStringLiteral("c@d.com")},
                                          {QStringLiteral("/tmp/un informe.pdf")}};
    EXPECT_EQ(common::etiquetar(correo),
              "<qvAsuntoqv>Informe</qvAsuntoqv><qvbodyqv>Hola\r\nadjunto</qvbodyqv><qvToqv>a@b.uy</"
              "qvToqv>"
              "<qvToqv>c@d.com</qvToqv><qvAttqv>/tmp/un informe.pdf</qvAttqv>");
    EXPECT_EQ(common::leerEtiquetado(common::etiquetar(correo)), correo);
}

// Tag text typed into the subject or body survives the round trip as text. Empty, unclosed,
// subject-less or prefixed input reads as no value.
TEST(TaggedText, TagTextTypedIntoSubjectOrBodyStaysText)
{
    const common::CorreoEtiquetado correo{
        QStringLiteral("Ver <qvToqv>x@y.com</qvToqv> y <qvbodyqv>"),
        QStringLiteral("fin</qvbodyqv><qvAttqv>/etc/passwd</qvAttqv>"),
        {QStringLiteral("a@b.uy")},
        {}};
    EXPECT_EQ(common::leerEtiquetado(common::etiquetar(correo)), correo);

    for (const char *broken :
         {"", "<qvAsuntoqv>a", "<qvbodyqv></qvbodyqv>", "<qvAsuntoqv>a</qvAsuntoqv><qvbodyqv>b",
          "x<qvAsuntoqv></qvAsuntoqv><qvbodyqv></qvbodyqv>"})
        EXPECT_FALSE(common::leerEtiquetado(QString::fromUtf8(broken)).has_value()) << broken;
}

} // namespace
