#pragma once

#include <QString>

namespace suite {

// Passwords are kept only as salted PBKDF2-SHA256 hashes, in the text form
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". New hashes take 600,000
// iterations; a stored hash is checked with the count it carries, so older ones still verify.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);
// Whether a stored hash was made with fewer iterations than new ones take (or is no such hash):
// it is replaced at the next successful log-in.
bool needsRehash(const QString &stored);

} // namespace suite
