#include "passwordhash.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <algorithm>

namespace suite {

namespace {
constexpr int kIterations = 600000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// libcrypto's PBKDF2 keeps the HMAC's keyed state between rounds and uses the processor's SHA
// instructions: a log-in waits a fifth of what Qt's digestor takes for the same bytes.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return {}; // matches no stored hash: verifyPassword refuses an empty one
    return key;
}

// Compares without stopping at the first difference, so timing tells nothing about the hash.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
// The iteration count a stored hash was made with; 0 when the text is not such a hash.
int iterationsOf(const QStringList &parts)
{
    if (parts.size() != 4 || parts[0] != kScheme)
        return 0;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    return ok && iterations > 0 ? iterations : 0;
}
} // namespace

QString hashPassword(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool verifyPassword(const QString &password, const QString &stored, int *iterationsSpent)
{
    const QStringList parts = stored.split(u'$');
    const int iterations = iterationsOf(parts);
    bool valid = false;
    if (iterations > 0) {
        const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
        const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
        valid = !expected.isEmpty() && sameBytes(derive(password, salt, iterations), expected);
    }
    // The work the stored hash did not take is done on a throw-away salt; PBKDF2's cost grows
    // with the count, so the two parts together take as long as one new hash.
    const int missing = kIterations - iterations;
    if (missing > 0)
        derive(password, QByteArray(kSaltBytes, '\0'), missing);
    if (iterationsSpent)
        *iterationsSpent = iterations + std::max(missing, 0);
    return valid;
}

bool needsRehash(const QString &stored)
{
    return iterationsOf(stored.split(u'$')) < kIterations;
}

} // namespace suite
