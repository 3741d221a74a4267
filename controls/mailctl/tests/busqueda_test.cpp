/*
 * Tests BuscadorDestinatarios against a fresh DemoDb per test, with FakeDialogs recording every
 * box. When a chooser window is shown, the callback given to whenShown picks a row and accepts it,
 * or rejects. A result of exactly one row is chosen without the window, so no callback runs. The
 * tests check which rows the SQL offers for different users and typed words, which value comes
 * back, and that failures are reported and return nothing.
 */
#include "demodb.h"
#include "fakedialogs.h"

#include "mailctl/busquedadestinatarios.h"
#include "suite/frmseleccionlista.h"
#include "suite/tests/modalform.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using mailctl::BuscadorDestinatarios;

// Shorthand for registering what to do with a shown frmSeleccionLista form.
const auto whenShown = &modalform::whenShown<suite::frmSeleccionLista>;

// Sorts the ids because contactosDeCategoria returns rows in the server's order.
std::vector<int32_t> ids(const std::vector<BuscadorDestinatarios::Contacto> &contactos)
{
    std::vector<int32_t> out;
    for (const auto &contacto : contactos)
        out.push_back(contacto.id);
    std::sort(out.begin(), out.end());
    return out;
}

class Searches : public testing::Test {
protected:
    // Users 1 and 2 share the demo data but see different owned contacts.
    BuscadorDestinatarios buscador(int16_t usuario) { return {demo.connection, usuario, dialogs}; }

    mailtest::DemoDb demo;
    mailtest::FakeDialogs dialogs;
};

TEST_F(Searches, CategoriesOfferOnlyThoseWithAVisibleContactWithADefaultAddress)
{
    // Starting at -1 makes a callback that never ran show up as a failure.
    int rows = -1;
    whenShown([&rows](suite::frmSeleccionLista &form) {
        rows = form.table()->rowCount();
        // With rows ordered by ClaNombre, row 1 of the two is "Proveedores", code 2.
        form.table()->setCurrentCell(1, 1);
        form.accept();
    });
    // "Bancos" has a contact, but no default address.
    const auto chosen = buscador(1).SearchCategory(QStringLiteral("*e"));
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->codigo, 2);
    EXPECT_EQ(chosen->nombre, "Proveedores");

    // No offered category matches "banc", so the search returns nothing and shows one info box.
    EXPECT_FALSE(buscador(1).SearchCategory(QStringLiteral("banc")).has_value());
    // The quote is bound inside the pattern: it matches nothing and raises no error, giving the
    // second info box.
    EXPECT_FALSE(buscador(1).SearchCategory(QStringLiteral("cli'")).has_value());
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_EQ(dialogs.infos[0].prompt,
              "No se encontraron categorías para el filtro ingresado donde los "
              "contactos posean correo.");
    EXPECT_EQ(dialogs.infos[0].buttons, 64);
    EXPECT_EQ(dialogs.infos[0].title, "Mail");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Searches, ContactsAreListedOncePerAddressAndTheChosenOneIsReturned)
{
    int rows = -1;
    whenShown([&rows](suite::frmSeleccionLista &form) {
        rows = form.table()->rowCount();
        // Selects the third of the rows, which belongs to contact 202.
        form.table()->setCurrentCell(2, 1);
        form.accept();
    });
    // "Martínez Hermanos" is deleted; Ana Martínez has three addresses.
    const auto chosen = buscador(1).SearchContact(QStringLiteral(" mart "));
    // Three rows remain, one for each address of the one undeleted match.
    EXPECT_EQ(rows, 3);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, 202);
    EXPECT_EQ(chosen->nombre, "Martínez, Ana");

    // Rejecting the window returns nothing, and the contact search shows no message either way.
    whenShown([](suite::frmSeleccionLista &form) { form.reject(); });
    EXPECT_FALSE(buscador(1).SearchContact(QStringLiteral("mart")).has_value());
    EXPECT_TRUE(dialogs.infos.isEmpty()) << "the contact search is silent";
}

TEST_F(Searches, TypedWordsQuotesAndOwnersDecideWhatMatches)
{
    // One row is chosen without the window.
    const auto two = buscador(1).SearchContact(QStringLiteral("alm estrella"));
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->direccion, "ventas@laestrella.com.uy");
    // The quote in "o'b" matches the stored O'Brien name as an ordinary character.
    const auto quoted = buscador(1).SearchContact(QStringLiteral("o'b"));
    ASSERT_TRUE(quoted.has_value());
    EXPECT_EQ(quoted->id, 300);
    // A leading "*" lets the match start anywhere in the name.
    const auto anywhere = buscador(1).SearchContact(QStringLiteral("*brien"));
    ASSERT_TRUE(anywhere.has_value());
    EXPECT_EQ(anywhere->id, 300);
    // "o_b" does not match O'Brien, so "_" is not taken as any one character.
    EXPECT_FALSE(buscador(1).SearchContact(QStringLiteral("o_b")).has_value());

    // Contact 204 is owned by user 2, so user 1 finds nothing and user 2 finds it.
    EXPECT_FALSE(buscador(1).SearchContact(QStringLiteral("transp")).has_value());
    const auto owned = buscador(2).SearchContact(QStringLiteral("transp"));
    ASSERT_TRUE(owned.has_value());
    EXPECT_EQ(owned->id, 204);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Searches, ACategorysContactsAreTheVisibleOnesWithTheirDefaultAddress)
{
    const auto clientes = buscador(1).contactosDeCategoria(1);
    ASSERT_TRUE(clientes.has_value());
    EXPECT_EQ(ids(*clientes), (std::vector<int32_t>{201, 202}));
    for (const auto &contacto : *clientes) {
        if (contacto.id == 202) {
            EXPECT_EQ(contacto.direccion, "ana.martinez@correo.uy");
        }
    }
    // User 2 also sees owned contact 204 in category 2.
    EXPECT_EQ(ids(*buscador(1).contactosDeCategoria(2)), (std::vector<int32_t>{203, 300}));
    EXPECT_EQ(ids(*buscador(2).contactosDeCategoria(2)), (std::vector<int32_t>{203, 204, 300}));
    // Category 3 yields an empty vector, not a failure.
    EXPECT_TRUE(buscador(1).contactosDeCategoria(3)->empty());
}

TEST_F(Searches, AFailureIsReportedAndFindsNothing)
{
    // A Connection that was never opened makes every query throw.
    db::Connection closed;
    BuscadorDestinatarios broken(closed, 1, dialogs);
    EXPECT_FALSE(broken.contactosDeCategoria(1).has_value());
    EXPECT_FALSE(broken.SearchCategory(QStringLiteral("c")).has_value());
    EXPECT_FALSE(broken.SearchContact(QStringLiteral("c")).has_value());
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_EQ(dialogs.errors[0].prompt, "Error al buscar la categoría.");
    // The fake joins the empty title and kTituloMail with "|".
    EXPECT_EQ(dialogs.errors[0].title, "|Mail");
    EXPECT_TRUE(dialogs.errors[0].detail.startsWith(QStringLiteral("40011 - ")))
        << dialogs.errors[0].detail.toStdString();
    // SearchCategory and contactosDeCategoria share text 903.
    EXPECT_EQ(dialogs.errors[1].prompt, "Error al buscar la categoría.");
    EXPECT_EQ(dialogs.errors[2].prompt, "Error al buscar el contacto.");
}

} // namespace
