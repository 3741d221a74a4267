#include "mailctl/direccioncorreo.h"

#include "common/correoetiquetado.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *address;
    bool valid;
};

class AddressCheck : public testing::TestWithParam<Caso> {};

TEST_P(AddressCheck, AcceptsTheUsualFormOnly)
{
    EXPECT_EQ(mailctl::direccionValida(QString::fromUtf8(GetParam().address)), GetParam().valid)
        << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressCheck,
    testing::Values(Caso{"a@b.uy", true}, Caso{"abc@de.fgh", true},
                    Caso{"  Ana.Perez@Correo.COM  ", true}, Caso{"ventas@empresa.com.uy", true},
                    Caso{"a+b@ejemplo.info", true}, Caso{"x_y-z9@sub-dominio.example.museum", true},
                    Caso{"o'brien@x.org", true}, Caso{"ana@correo.españa.es", true},
                    Caso{"ana@xn--espaa-rta.xn--p1ai", true}, Caso{"abc@.fgh", false},
                    Caso{"@abc.com", false}, Caso{"a@b@c.com", false}, Caso{"abc@", false},
                    Caso{".abc@de.com", false}, Caso{"abc@defgh.", false}, Caso{"abc@de.f", false},
                    Caso{"abcdefgh", false}, Caso{"abc@de.fg.", false}, Caso{"ab..c@de.com", false},
                    Caso{"abc.@de.com", false}, Caso{"abc@de", false}, Caso{"añá@de.com", false},
                    Caso{"a b@de.com", false}, Caso{"abc@-de.com", false},
                    Caso{"abc@de-.com", false}, Caso{"abc@de.c0m", false},
                    Caso{"abc@de..com", false}, Caso{"\"a\"@de.com", false}, Caso{"", false}),
    [](const testing::TestParamInfo<Caso> &info) { return "case" + std::to_string(info.index); });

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
