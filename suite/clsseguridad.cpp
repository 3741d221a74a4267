#include "clsseguridad.h"

#include "clsutilidades.h"
#include "owntransaction.h"
#include "passwordhash.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace {

const QString kAllLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

struct StoredUser {
    common::UsuarioSesion user;
    QString hash;
    bool administrator = false;
    bool active = false;
};

std::optional<StoredUser> findUser(db::Connection &connection, const QString &where, const vb::Variant &key)
{
    auto rs = connection.openResultset(
        QStringLiteral("SELECT UsuID, UsuNumero, UsuNombre, UsuClave, UsuAdministrador, UsuActivo "
                       "FROM sisUsuarios WHERE ") + where,
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&key, 1});
    if (rs->eof())
        return std::nullopt;
    StoredUser u;
    u.user.id = vb::CLng(rs->value(0));
    u.user.numero = vb::CInt(rs->value(1));
    u.user.nombre = vb::CStr(rs->value(2));
    u.hash = rs->value(3).isNull() ? QString() : vb::CStr(rs->value(3));
    u.administrator = vb::CBool(rs->value(4));
    u.active = vb::CBool(rs->value(5));
    return u;
}

// A single-user installation asks nobody to log in: its one operator is the workstation's owner.
bool isSingleUser(db::Connection &connection)
{
    const vb::Variant name(QStringLiteral("sis_multiusuario"));
    auto rs = connection.openResultset(
        QStringLiteral("SELECT ParValor FROM genParametros WHERE Lower(LTrim(RTrim(ParNombre))) = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&name, 1});
    return rs->eof() || rs->value(0).isNull() || vb::CLng(rs->value(0)) != 1;
}

std::optional<StoredUser> findByNameOrNumber(db::Connection &connection, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (auto byName = findUser(connection, QStringLiteral("UsuNombre = ?"), vb::Variant(text)))
        return byName;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number > 0 && number <= 32767)
        return findUser(connection, QStringLiteral("UsuNumero = ?"), vb::Variant(int16_t(number)));
    return std::nullopt;
}

} // namespace

uint8_t clsSeguridad::IniciarSesion(db::Connection &connection, const QString &, const QString &userNameOrNumber,
                                    const QString &password)
{
    m_user = {};
    m_administrator = false;
    try {
        const std::optional<StoredUser> found = findByNameOrNumber(connection, userNameOrNumber);
        // An unknown user costs a hash check too, so the timing does not tell users apart.
        static const QString decoy = suite::hashPassword(QStringLiteral("decoy"));
        const QString hash = found ? found->hash : decoy;
        const bool valid = suite::verifyPassword(password, hash);
        if (!found || !found->active || !valid)
            return 0;
        m_user = found->user;
        m_administrator = found->administrator;
        return 1;
    } catch (const vb::Error &) {
        return 0;
    }
}

common::UsuarioSesion clsSeguridad::UsuarioActual(db::Connection &, const QString &)
{
    return m_user;
}

void clsSeguridad::CerrarSesion(const QString &)
{
    m_user = {};
    m_administrator = false;
}

uint8_t clsSeguridad::CambiarClave(db::Connection &connection, const QString &, int32_t userId,
                                   const QString &oldPassword, const QString &newPassword)
{
    m_passwordError.clear();
    try {
        const std::optional<StoredUser> found = findUser(connection, QStringLiteral("UsuID = ?"), vb::Variant(userId));
        if (!found)
            return kUsuarioDesconocido;
        if (!suite::verifyPassword(oldPassword, found->hash))
            return kClaveIncorrecta;
        if (newPassword.isEmpty()) {
            m_passwordError = QStringLiteral("La clave nueva está vacía.");
            return kErrorClave;
        }
        const vb::Variant values[] = {vb::Variant(suite::hashPassword(newPassword)), vb::Variant(userId)};
        connection.execute(QStringLiteral("UPDATE sisUsuarios SET UsuClave = ? WHERE UsuID = ?"), values);
        return kClaveCambiada;
    } catch (const vb::Error &error) {
        m_passwordError = error.description();
        return kErrorClave;
    }
}

QString clsSeguridad::Permisos(db::Connection &connection, const QString &, const QString &object, int32_t companyId)
{
    if (m_user.id <= 0)
        return isSingleUser(connection) ? kAllLetters : QString();
    if (m_administrator)
        return kAllLetters;
    const vb::Variant values[] = {vb::Variant(m_user.id), vb::Variant(object.trimmed()), vb::Variant(companyId)};
    auto rs = connection.openResultset(
        QStringLiteral("SELECT PerLetras FROM sisPermisos WHERE PerIDUsuario = ? AND PerObjeto = ? "
                       "AND (PerIDEmpresa = ? OR PerIDEmpresa = 0)"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, values);
    QString letters;
    for (; !rs->eof(); rs->moveNext()) {
        for (QChar c : vb::CStr(rs->value(0)).toUpper()) {
            if (c.isLetter() && !letters.contains(c))
                letters += c;
        }
    }
    return letters;
}

QString clsSeguridad::UsuariosConPermiso(db::Connection &connection, const QString &, const QString &object,
                                         int32_t companyId, const QString &letter)
{
    const QString wanted = letter.trimmed().left(1).toUpper();
    if (wanted.isEmpty())
        return {};
    const vb::Variant values[] = {vb::Variant(object.trimmed()), vb::Variant(companyId)};
    auto rs = connection.openResultset(
        QStringLiteral("SELECT u.UsuNombre, u.UsuAdministrador, p.PerLetras FROM sisUsuarios u "
                       "LEFT JOIN sisPermisos p ON p.PerIDUsuario = u.UsuID AND p.PerObjeto = ? "
                       "AND (p.PerIDEmpresa = ? OR p.PerIDEmpresa = 0) "
                       "WHERE u.UsuActivo = 1 ORDER BY u.UsuNombre"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, values);
    QStringList names;
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = vb::CStr(rs->value(0));
        const bool holds = vb::CBool(rs->value(1))
                           || (!rs->value(2).isNull() && vb::CStr(rs->value(2)).toUpper().contains(wanted));
        if (holds && !names.contains(name))
            names << name;
    }
    return names.join(u'\r');
}

int32_t clsSeguridad::CrearUsuario(db::Connection &connection, const QString &name, const QString &password,
                                   bool administrator)
{
    clsUtilidades utilidades;
    const int32_t id = utilidades.TableCounter(connection, QStringLiteral("sisUsuarios"));
    if (id < 0)
        throw vb::Error(8000, QStringLiteral("Resultado de la función get_TableCounter = -1"),
                        QStringLiteral("clsUtilidades"));
    const vb::Variant values[] = {vb::Variant(id), vb::Variant(int16_t(id)), vb::Variant(name.trimmed()),
                                  vb::Variant(suite::hashPassword(password)), vb::Variant(administrator)};
    connection.execute(QStringLiteral("INSERT INTO sisUsuarios (UsuID, UsuNumero, UsuNombre, UsuClave, "
                                      "UsuAdministrador, UsuActivo) VALUES (?, ?, ?, ?, ?, 1)"),
                       values);
    return id;
}

void clsSeguridad::OtorgarPermisos(db::Connection &connection, int32_t userId, const QString &object,
                                   int32_t companyId, const QString &letters)
{
    // The old letters go only together with the new ones coming in.
    suite::OwnTransaction transaction(connection);
    const vb::Variant keys[] = {vb::Variant(userId), vb::Variant(object), vb::Variant(companyId)};
    connection.execute(QStringLiteral("DELETE FROM sisPermisos WHERE PerIDUsuario = ? AND PerObjeto = ? "
                                      "AND PerIDEmpresa = ?"),
                       keys);
    const vb::Variant values[] = {keys[0], keys[1], keys[2], vb::Variant(letters.toUpper())};
    connection.execute(QStringLiteral("INSERT INTO sisPermisos (PerIDUsuario, PerObjeto, PerIDEmpresa, PerLetras) "
                                      "VALUES (?, ?, ?, ?)"),
                       values);
    transaction.commit();
}
