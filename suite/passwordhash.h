#pragma once

#include <QString>

namespace suite {

// Passwords are kept only as salted PBKDF2-SHA256 hashes, in the text form
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". New hashes take 600,000
// iterations; a stored hash is checked with the count it carries, so older ones still verify.
QString hashPassword(const QString &password);
// Every check, right or wrong, costs at least the work of a new hash: an older hash is topped up
// with the iterations it lacks and a text that is no hash (an unknown user, an empty password
// column) costs all of them, so a failed log-in takes as long whether the user exists and however
// the hash is stored. `iterationsSpent`, when given, receives the iterations the check ran.
bool verifyPassword(const QString &password, const QString &stored, int *iterationsSpent = nullptr);
// Whether a stored hash was made with fewer iterations than new ones take (or is no such hash):
// it is replaced at the next successful log-in.
bool needsRehash(const QString &stored);

} // namespace suite
