// The cell helpers of the grid-to-HTML page: escaping, colours and the number test that chooses
// right alignment.
#include "ui/gridhtml.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(GridHtml, CellHelpers)
{
    // Only <, > and & are escaped, and quotes pass through. An existing entity is escaped again.
    // Empty text becomes &nbsp;, while a single space is kept.
    const struct {
        const char *texto;
        const char *codificado;
    } escapes[] = {
        {"a<b & c>", "a&lt;b &amp; c&gt;"},
        {"a & <b> \"c\"", "a &amp; &lt;b&gt; \"c\""},
        {"&lt;", "&amp;lt;"},
        {"", "&nbsp;"},
        {" ", " "},
    };
    for (const auto &c : escapes)
        EXPECT_EQ(CodificarHTML(QString::fromUtf8(c.texto)), QString::fromUtf8(c.codificado)) << c.texto;

    // ButtonFace resolves through the palette that is passed in, so its expected HTML is the
    // palette's Button colour.
    QPalette paleta;
    paleta.setColor(QPalette::Button, QColor(0x12, 0xAB, 0xEF));
    // ColorHTML gives a quoted #RRGGBB. 255 yields #FF0000, so the lowest byte of the value is the
    // red part.
    const struct {
        VbColor color;
        const char *html;
    } colores[] = {
        {255, "\"#FF0000\""},
        // Six hexadecimal digits: navy, not a system colour.
        {8388608, "\"#000080\""},
        {vbcolor::rgb(255, 0, 16), "\"#FF0010\""},
        {0, "\"#000000\""},
        {vbcolor::sys::ButtonFace, "\"#12ABEF\""},
    };
    for (const auto &c : colores)
        EXPECT_EQ(ColorHTML(c.color, paleta), QString::fromUtf8(c.html)) << c.color;

    // Digits with dots, commas, a leading minus, surrounding spaces and empty text all count as
    // numeric. A trailing minus, a plus sign, two dots, letters or a doubled minus do not, while
    // repeated commas still pass.
    const struct {
        const char *texto;
        bool numerico;
    } numeros[] = {
        {"1.234,56", true}, {"-12", true},  {" -12 ", true},  {"", true},      {"0,5", true},
        {"12-", false},     {"+5", false},  {"1.2.3", false}, {"12a", false},  {"12 Caja", false},
        {"--1", false},     {"1,2,3", true},
    };
    for (const auto &c : numeros)
        EXPECT_EQ(EsTextoNumerico(QString::fromUtf8(c.texto)), c.numerico) << c.texto;
}
