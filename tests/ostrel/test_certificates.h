#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Certificates made by the openssl command line for the tests: a test CA and
// an A1-like end-entity certificate ("NAME:CNPJ"), with PKCS#12 files in the
// encryptions real A1 files use. Made once per test program.
class TestCertificates {
public:
    static const TestCertificates &instance();

    static constexpr const char *kPassword = "senha123";
    static constexpr const char *kCommonName = "EMPRESA TESTE LTDA:12345678000195";

    QString path(const QString &name) const { return dir_.filePath(name); }
    QByteArray bytes(const QString &name) const;

    // Files in the folder: ca.pem, ee.pem, ee.key, and the PKCS#12 files
    // aes.pfx (with the CA), legacy.pfx (RC2-40 + 3DES), des3.pfx (3DES),
    // single.pfx (end-entity only), empty.pfx (empty password), nokey.pfx
    // (certificates only), twocn.pfx and nocn.pfx (self-signed, odd subjects).

    // Runs openssl with the arguments in the folder; fails the test on error.
    QByteArray openssl(const QStringList &arguments, const QByteArray &input = {}) const;

private:
    TestCertificates();
    QTemporaryDir dir_;
};
