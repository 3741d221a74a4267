#include "clsseguridad.h"

#include "clsutilidades.h"
#include "db/owntransaction.h"
#include "passwordhash.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString kAllLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// A session token outlives its launch only by the time a program needs to start.
constexpr int kSegundosToken = 120;

// The session of the process. Components create the users component once per call (the document
// libraries ask rights that way), so the log-in is kept here, not in an instance.
struct SesionProceso {
    common::UsuarioSesion user;
    bool administrator = false;
    // Random, fixed at log-in: the tokens the session hands out carry it, and its end removes them.
    QString id;
};

SesionProceso &sesionProceso()
{
    static SesionProceso sesion;
    return sesion;
}

QString textoAleatorio(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(data.data()), bytes / 4);
    return QString::fromLatin1(
        data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Tokens are random enough that a plain hash keeps them: no salt or stretching is needed to stop
// a guess, and the hash is the key a started program looks its token up by.
QString hashToken(const QString &token)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void abrirSesion(const common::UsuarioSesion &user, bool administrator)
{
    sesionProceso() = {user, administrator, textoAleatorio(24)};
}

// Ends the process's session; the tokens it handed out go with it.
void terminarSesion(db::Connection &connection)
{
    const QString id = sesionProceso().id;
    sesionProceso() = {};
    if (id.isEmpty())
        return;
    try {
        const vb::Variant session(id);
        connection.execute(QStringLiteral("DELETE FROM sisTokensSesion WHERE TSeSesion = ?"),
                           {&session, 1});
    } catch (const vb::Error &) {
        // The session is over in any case; a token left behind still dies at its own time.
    }
}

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

// Replaces a hash made with fewer iterations than new ones take. The log-in does not depend on
// it: a database that is busy or read-only keeps the old hash until a later log-in.
void rehash(db::Connection &connection, int32_t userId, const QString &password)
{
    try {
        const vb::Variant values[] = {vb::Variant(suite::hashPassword(password)), vb::Variant(userId)};
        connection.execute(QStringLiteral("UPDATE sisUsuarios SET UsuClave = ? WHERE UsuID = ?"), values);
    } catch (const vb::Error &) {
    }
}

} // namespace

uint8_t clsSeguridad::IniciarSesion(db::Connection &connection, const QString &, const QString &userNameOrNumber,
                                    const QString &password)
{
    terminarSesion(connection);
    try {
        const std::optional<StoredUser> found = findByNameOrNumber(connection, userNameOrNumber);
        // An unknown user costs a full hash check too (see verifyPassword), so the timing does
        // not tell users apart.
        const bool valid = suite::verifyPassword(password, found ? found->hash : QString());
        if (!found || !found->active || !valid)
            return 0;
        if (suite::needsRehash(found->hash))
            rehash(connection, found->user.id, password);
        abrirSesion(found->user, found->administrator);
        return 1;
    } catch (const vb::Error &) {
        return 0;
    }
}

common::UsuarioSesion clsSeguridad::UsuarioActual(db::Connection &, const QString &)
{
    return sesionProceso().user;
}

void clsSeguridad::CerrarSesion(db::Connection &connection, const QString &)
{
    terminarSesion(connection);
}

QString clsSeguridad::EmitirTokenSesion(db::Connection &connection, const QString &)
{
    const SesionProceso &sesion = sesionProceso();
    if (sesion.user.id <= 0)
        return {};
    const QString token = textoAleatorio(32);
    const vb::Variant values[]
        = {vb::Variant(hashToken(token)), vb::Variant(sesion.id), vb::Variant(sesion.user.id),
           vb::Variant(vb::DateAdd(QStringLiteral("s"), kSegundosToken, vb::Now()))};
    connection.execute(
        QStringLiteral("INSERT INTO sisTokensSesion (TSeHash, TSeSesion, TSeUsuario, TSeVence) "
                       "VALUES (?, ?, ?, ?)"),
        values);
    return token;
}

uint8_t clsSeguridad::IniciarSesionConToken(db::Connection &connection, const QString &,
                                            const QString &token)
{
    try {
        const vb::Variant hash(hashToken(token.trimmed()));
        auto rs = connection.openResultset(
            QStringLiteral("SELECT TSeUsuario, TSeVence FROM sisTokensSesion WHERE TSeHash = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&hash, 1});
        const bool known = !rs->eof();
        const vb::Variant userId = known ? rs->value(0) : vb::Variant();
        const vb::Date expires = known ? vb::CDate(rs->value(1)) : vb::Date{};
        rs->close();
        // Spent before anything else: of two programs holding one token only the one whose delete
        // takes the row goes on. Only then may the session open so far end, with its own tokens.
        const bool spent
            = known
              && connection.execute(QStringLiteral("DELETE FROM sisTokensSesion WHERE TSeHash = ?"),
                                    {&hash, 1})
                     == 1;
        terminarSesion(connection);
        if (!spent || expires.serial < vb::Now().serial)
            return 0;
        const std::optional<StoredUser> found
            = findUser(connection, QStringLiteral("UsuID = ?"), userId);
        if (!found || !found->active)
            return 0;
        abrirSesion(found->user, found->administrator);
        return 1;
    } catch (const vb::Error &) {
        sesionProceso() = {};
        return 0;
    }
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
    const SesionProceso &sesion = sesionProceso();
    if (sesion.user.id <= 0)
        return isSingleUser(connection) ? kAllLetters : QString();
    if (sesion.administrator)
        return kAllLetters;
    const vb::Variant values[]
        = {vb::Variant(sesion.user.id), vb::Variant(object.trimmed()), vb::Variant(companyId)};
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
        QStringLiteral(
            "SELECT u.UsuID, u.UsuNombre, u.UsuAdministrador, p.PerLetras FROM sisUsuarios u "
            "LEFT JOIN sisPermisos p ON p.PerIDUsuario = u.UsuID AND p.PerObjeto = ? "
            "AND (p.PerIDEmpresa = ? OR p.PerIDEmpresa = 0) "
            "WHERE u.UsuActivo = 1 ORDER BY u.UsuNombre, u.UsuID"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, values);
    QStringList entries;
    for (; !rs->eof(); rs->moveNext()) {
        const bool holds
            = vb::CBool(rs->value(2))
              || (!rs->value(3).isNull() && vb::CStr(rs->value(3)).toUpper().contains(wanted));
        // A user holding the letter both in the company and in every company comes once.
        const QString entry
            = QString::number(vb::CLng(rs->value(0))) + u'|' + vb::CStr(rs->value(1)).trimmed();
        if (holds && !entries.contains(entry))
            entries << entry;
    }
    return entries.join(u'\r');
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
    db::OwnTransaction transaction(connection);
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
