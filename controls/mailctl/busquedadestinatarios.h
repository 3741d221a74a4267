#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

namespace mailctl {

// The recipient look-ups of the mail composer: a contact category whose contacts with a default
// address all become recipients, or one address of one contact. Only contacts that are not
// deleted and that belong to everyone or to the user are offered. The typed text is bound as a
// LIKE pattern that matches names beginning with the typed words ("*" for any text).
class BuscadorDestinatarios {
public:
    struct Contacto {
        int32_t id = 0;
        QString nombre;
        QString direccion;
    };
    struct Categoria {
        int32_t codigo = 0;
        QString nombre;
    };

    // `dialogs` shows the searches' messages and failures; both are the caller's.
    BuscadorDestinatarios(db::Connection &connection, int16_t usuario,
                          common::DialogService &dialogs);

    // The category the user chose in the chooser; nothing when none was chosen, none matched
    // (said in a message) or the search failed (reported with text 903).
    std::optional<Categoria> SearchCategory(const QString &typed);
    // The contact and address the user chose; nothing when none was chosen or the search failed
    // (reported with text 902).
    std::optional<Contacto> SearchContact(const QString &typed);
    // The contacts of a category with their default address, as the server returns them;
    // nothing when reading them failed (reported with text 903).
    std::optional<std::vector<Contacto>> contactosDeCategoria(int32_t codigo);

private:
    db::Connection &m_connection;
    int16_t m_usuario;
    common::DialogService &m_dialogs;
};

} // namespace mailctl
