/*
 * Tests the encryption of texts under a key taken from the installation settings. Tests on the
 * EncryptTest fixture run with a fixed key, which makes results comparable with the openssl
 * program; the EncryptShipped tests reload the settings and start from the key found there. The
 * setting is shared between tests, so whoever replaces it puts the old value back.
 */
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/utils/logger.h"
#include "platform/os/installation_settings.h"
#include "tests/support/temp_dir.h"

#include "tests/utils/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QByteArray kTestKey = "0123456789abcdefghijABCDEFGHIJ+-";

// Keeps the configured key while a test runs on kTestKey. SetUp must read the old value before
// replacing it, because TearDown restores from shipped_ alone, even when a test sets another key
// in between.
class EncryptTest : public ::testing::Test {
protected:
    void SetUp() override {
        shipped_ = os::InstallationSettings::value(Encrypt::kKeySetting);
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kTestKey));
    }
    void TearDown() override { os::InstallationSettings::setForTesting(Encrypt::kKeySetting, shipped_); }
    std::optional<QString> shipped_;
};

// The same encryption done by the openssl command line: PKCS#7 padding by hand,
// then AES-256-CTR from a zero counter.
QString opensslReference(const QByteArray &plain, const QByteArray &key) {
    QByteArray padded = plain;
    // The pad length is 1 to 16, never 0: 8 bytes get 8 more, while 16 bytes get a full block of
    // 16, as PKCS#7 demands.
    const int pad = 16 - padded.size() % 16;
    padded.append(QByteArray(pad, char(pad)));
    QProcess p;
    // -nopad because the padding is already in the data; -A keeps the Base64 on one line, as a
    // line break would spoil the comparison.
    p.start("openssl", {"enc", "-aes-256-ctr", "-nosalt", "-nopad", "-K", QString::fromLatin1(key.toHex()), "-iv",
                        QString(32, u'0'), "-base64", "-A"});
    if (!p.waitForStarted()) return "openssl missing";
    p.write(padded);
    // openssl reads its input to the end, so with the channel open it would keep waiting until the
    // ten-second limit below.
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST_F(EncryptTest, MatchesTheOpensslCommandLine) {
    for (const char *text : {"senha123", "1234567890abcdef", "Ação São João çãõé ü ñ 🙂",
                             "a much longer password that spans several counter blocks of sixteen bytes"}) {
        const QString plain = QString::fromUtf8(text);
        EXPECT_EQ(Encrypt::encrypt(plain), opensslReference(plain.toUtf8(), kTestKey)) << text;
    }
}

TEST_F(EncryptTest, RoundTripAndDeterminism) {
    for (const char *text : {"a", "senha", "Ação São João çãõé", "1234567890abcdef", "🙂 emoji"}) {
        const QString plain = QString::fromUtf8(text);
        const QString encrypted = Encrypt::encrypt(plain);
        EXPECT_NE(encrypted, plain);
        EXPECT_EQ(Encrypt::decrypt(encrypted), plain) << text;
        EXPECT_EQ(Encrypt::encrypt(plain), encrypted);  // the login compares these
    }
    EXPECT_EQ(Encrypt::encrypt(""), "");
    EXPECT_EQ(Encrypt::decrypt(""), "");
    // Up to 15 bytes: one block (24 Base64 characters); exactly 16: a whole padding block more.
    EXPECT_EQ(Encrypt::encrypt("123456789012345").size(), 24);
    EXPECT_EQ(QByteArray::fromBase64(Encrypt::encrypt("1234567890123456").toLatin1()).size(), 32);
}

TEST_F(EncryptTest, FailuresReachTheCaller) {
    const QString encrypted = Encrypt::encrypt("senha");
    EXPECT_THROW(Encrypt::decrypt("não é base64!"), AppException);
    EXPECT_THROW(Encrypt::decrypt("YWJj"), AppException);  // not whole blocks
    EXPECT_THROW(Encrypt::decrypt(encrypted, QByteArray(32, 'x')), AppException);
    QByteArray damaged = QByteArray::fromBase64(encrypted.toLatin1());
    // In counter mode a flipped ciphertext bit flips the same plaintext bit. "senha" has 5 bytes
    // and 11 of padding, so the last byte turns from 11 (0x0B) into 43 (0x2B), which is no
    // possible pad length.
    damaged[15] = char(damaged[15] ^ 0x20);
    EXPECT_THROW(Encrypt::decrypt(QString::fromLatin1(damaged.toBase64())), AppException);

    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("curta"));
    EXPECT_THROW(Encrypt::encrypt("senha"), AppException);
    EXPECT_EQ(Encrypt::encrypt(""), "");
}

TEST(EncryptShipped, InstallationCarriesAKey) {
    os::InstallationSettings::reload();
    const auto key = os::InstallationSettings::value(Encrypt::kKeySetting);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->toUtf8().size(), 32);
    EXPECT_EQ(Encrypt::decrypt(Encrypt::encrypt("senha")), "senha");
}

// The shipped placeholder key is reported in the daily log at start-up; a key
// of the installation's own is not.
TEST(EncryptShipped, PlaceholderKeyIsWarnedInTheDailyLog) {
    ScopedBaseDir base;
    os::InstallationSettings::reload();
    // Reads the files in the log folder afresh on each call, so the checks don't depend on the
    // log's file name.
    const auto logText = [] {
        QString text;
        for (const QFileInfo &f : QDir(Logger::loadLogsPath()).entryInfoList(QDir::Files)) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
        }
        return text;
    };
    EXPECT_TRUE(Encrypt::warnIfShippedKey());
    EXPECT_TRUE(logText().contains(QStringLiteral("Aviso: a chave de criptografia dos dados (DATA_ENCRYPTION_KEY)")));
    // The warning may name the setting but must not write the key itself into the log.
    EXPECT_FALSE(logText().contains(*os::InstallationSettings::value(Encrypt::kKeySetting)));

    const auto shipped = os::InstallationSettings::value(Encrypt::kKeySetting);
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kTestKey));
    // The earlier warning must be gone from disk, or the search for "Aviso" below would find it.
    QDir(Logger::loadLogsPath()).removeRecursively();
    EXPECT_FALSE(Encrypt::warnIfShippedKey());
    EXPECT_FALSE(logText().contains(QStringLiteral("Aviso")));
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, shipped);
}
