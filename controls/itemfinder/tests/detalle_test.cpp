/*
 * Tests the article card read from the demo database, the photo path rules and the form of the
 * price line.
 */
#include "demodb.h"

#include "itemfinder/detallearticulo.h"

#include "vb/variant.h"

using namespace itemfinder;

TEST_F(DemoDb, CardShowsTheArticleWithItsCashPrice)
{
    // An empty expected price means the card must have no price line at all. Article 99 gives an
    // all-empty card.
    const struct {
        int32_t articulo;
        int16_t variedad;
        QString titulo, precio, descripcion, archivo;
    } casos[] = {
        {1, 0, "(A001) Yerba mate 1 kg", "CONT: $ ", "Yerba mate con palo, paquete de 1 kg.",
         "yerba.png"},
        {3, 1, "(A003) Camiseta Talle M", "CONT: $ ", "Camiseta algodón", ""},
        {3, 3, "(A003) Camiseta Talle XL", "", "Camiseta algodón", ""},
        {7, 0, "(S001) Servicio de entrega a domicilio", "", "Entrega", ""},
        {99, 0, "", "", "", ""},
    };
    // A price of another list does not qualify; the article still shows, without a price.
    conexion().execute("INSERT INTO PrecioVigente (PViArticulo, PViVariedad, PViTipoPrecio, "
                       "PViCantidad, PViMoneda, "
                       "PViPrecio) VALUES (7, 0, 1, 1, 1, 300)");
    for (const auto &c : casos) {
        // Only the start of the price text is compared, and an empty expected price must leave the
        // whole price empty.
        const DetalleArticulo d = LeerDetalle(conexion(), c.articulo, c.variedad);
        EXPECT_EQ(d.titulo, c.titulo) << c.articulo;
        // The amount's form is the currency's (see PriceLineFollowsTheCurrencyFormat).
        EXPECT_EQ(d.precio.left(c.precio.size()), c.precio) << c.articulo;
        EXPECT_EQ(d.precio.isEmpty(), c.precio.isEmpty()) << c.articulo;
        EXPECT_EQ(d.descripcion, c.descripcion) << c.articulo;
        EXPECT_EQ(d.archivo, c.archivo) << c.articulo;
    }
}

TEST(RutaFoto, LooksInTheTpvFolderThenInTheFolder)
{
    // The TPV subfolder is added whether or not the folder ends in a slash. With an empty folder,
    // an absolute photo path is kept as is, and an empty file name gives an empty path.
    EXPECT_EQ(RutaFoto("/datos/Imagenes", "a.png"), "/datos/Imagenes/TPV/a.png");
    EXPECT_EQ(RutaFoto("/datos/Imagenes/", "a.png"), "/datos/Imagenes/TPV/a.png");
    EXPECT_EQ(RutaFotoAlternativa("/datos/Imagenes/", "a.png"), "/datos/Imagenes/a.png");
    EXPECT_EQ(RutaFoto("", "/fotos/a.png"), "/fotos/a.png");
    EXPECT_EQ(RutaFoto("/datos/Imagenes", ""), "");
}

TEST(LineaPrecio, PriceLineFollowsTheCurrencyFormat)
{
    // The amount uses a comma for decimals and a dot for thousands, and the format sets the
    // decimals shown, so 12.5 with "0.000" gives "12,500". Empty label and symbol still leave the
    // colon and blanks.
    EXPECT_EQ(LineaPrecio("CONT", "$", vb::Variant(1199.9), "#,##0.00"), "CONT: $ 1.199,90");
    EXPECT_EQ(LineaPrecio("PV", "U$S", vb::Variant(12.5), "0.000"), "PV: U$S 12,500");
    EXPECT_EQ(LineaPrecio("", "", vb::Variant(3.0), "#,##0.00"), ":  3,00");
}
