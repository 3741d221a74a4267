#pragma once

#include <QString>

namespace suite {

// Passwords are kept only as salted PBKDF2-SHA256 hashes, in the text form
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);

} // namespace suite
