#include "tests/ostrel/test_certificates.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

const TestCertificates &TestCertificates::instance() {
    static const TestCertificates certificates;
    return certificates;
}

QByteArray TestCertificates::bytes(const QString &name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test file " + name.toStdString());
    return file.readAll();
}

QByteArray TestCertificates::openssl(const QStringList &arguments, const QByteArray &input) const {
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error("openssl " + arguments.join(' ').toStdString() + " failed: " +
                                 process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput();
}

namespace {

void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

TestCertificates::TestCertificates() {
    const QString pass = QStringLiteral("pass:") + kPassword;
    writeFile(path("ee.ext"), "basicConstraints=CA:FALSE\n"
                              "keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment\n"
                              "extendedKeyUsage=clientAuth,emailProtection\n");
    // Subjects in the encoding older issuers use (PrintableString, not UTF8String).
    writeFile(path("printable.cnf"), "[req]\ndistinguished_name=dn\nstring_mask=default\n[dn]\n");

    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "3650",
             "-subj", "/C=BR/O=ICP-Teste/CN=AC TESTE RAIZ"});
    openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "ee.key", "-out", "ee.csr", "-subj",
             QStringLiteral("/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=") + kCommonName});
    openssl({"x509", "-req", "-in", "ee.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial", "1001", "-days", "365",
             "-extfile", "ee.ext", "-out", "ee.pem"});

    const QStringList exportEe = {"pkcs12", "-export", "-in", "ee.pem", "-inkey", "ee.key", "-name", "empresa teste"};
    openssl(exportEe + QStringList{"-certfile", "ca.pem", "-passout", pass, "-out", "aes.pfx"});
    openssl(exportEe + QStringList{"-certfile", "ca.pem", "-legacy", "-passout", pass, "-out", "legacy.pfx"});
    openssl(exportEe + QStringList{"-certfile", "ca.pem", "-keypbe", "PBE-SHA1-3DES", "-certpbe", "PBE-SHA1-3DES",
                                   "-macalg", "sha1", "-passout", pass, "-out", "des3.pfx"});
    openssl(exportEe + QStringList{"-passout", pass, "-out", "single.pfx"});
    openssl(exportEe + QStringList{"-passout", "pass:", "-out", "empty.pfx"});
    openssl({"pkcs12", "-export", "-nokeys", "-in", "ee.pem", "-certfile", "ca.pem", "-passout", pass, "-out",
             "nokey.pfx"});

    openssl({"req", "-config", "printable.cnf", "-x509", "-key", "ee.key", "-days", "30", "-utf8",
             "-subj", "/O=PRIMEIRA/CN=PRIMEIRO/CN=CAFÉ SÃO JOÃO", "-out", "twocn.pem"});
    openssl({"pkcs12", "-export", "-in", "twocn.pem", "-inkey", "ee.key", "-passout", pass, "-out", "twocn.pfx"});
    openssl({"req", "-config", "printable.cnf", "-x509", "-key", "ee.key", "-days", "30", "-subj", "/O=SEM NOME/C=BR",
             "-out", "nocn.pem"});
    openssl({"pkcs12", "-export", "-in", "nocn.pem", "-inkey", "ee.key", "-passout", pass, "-out", "nocn.pfx"});
}
