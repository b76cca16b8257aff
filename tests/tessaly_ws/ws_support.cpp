/*
 * Builds the signing certificate and signer from the shared test certificates, and checks XML text
 * by handing it to the command-line tools xmllint and xmlsec1. Both checkers write the text with
 * tempFile, start the tool through run, remove the file and answer an empty string when the exit
 * code is 0. run also uses tempFile, for the log that collects the tool's output.
 */
#include "tests/tessaly_ws/ws_support.h"

#include "tests/support/esquemas_nfe.h"

#include <QFile>
#include <QTemporaryFile>

#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace ws {

ostrel::Certificate certificate() {
    const TestCertificates &c = TestCertificates::instance();
    const QString ee = QString::fromLatin1(c.bytes("ee.pem"));
    return ostrel::Certificate(c.bytes("aes.pfx"), QString::fromLatin1(TestCertificates::kPassword),
                               QString::fromLatin1(TestCertificates::kCommonName), ee,
                               ee + QString::fromLatin1(c.bytes("ca.pem")), QString::fromLatin1(c.bytes("ee.key")),
                               QStringLiteral("2030-01-01T00:00:00.000"));
}

CertificateSigner::CertificateSigner(const QString &referenceTag) : helper_(referenceTag, certificate(), true) {}

tessaly::xml::Node CertificateSigner::sign(xmlNode *element) const {
    // doc owns the signed tree only during this call, so the root is copied deep (the 1) and
    // without an owning document (nullptr) before it is handed out.
    const glavin::XmlDocPtr doc = helper_.sign(element);
    return tessaly::xml::Node(xmlDocCopyNode(xmlDocGetRootElement(doc.get()), nullptr, 1));
}

// posix_spawn rather than QProcess: the fake tax authority calls this from
// its own server threads, which have no Qt event loop.
int run(const QString &program, const QStringList &arguments, QString *output) {
    const QString log = tempFile({}, QStringLiteral(".log"));
    std::vector<std::string> args{program.toStdString()};
    for (const QString &a : arguments) args.push_back(a.toStdString());
    // These pointers lead into the strings of args, so args must be complete before this loop and
    // stay untouched until the spawn. The null pointer marks the end of the list.
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string logPath = log.toStdString();
    // The order matters: descriptor 1 is opened on the log first, then 2 is made a duplicate of
    // it, so output and errors share one file and one write position.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int status = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) waitpid(pid, &status, 0);
    QFile file(log);
    if (output && file.open(QIODevice::ReadOnly)) *output = QString::fromUtf8(file.readAll());
    file.close();
    QFile::remove(log);
    // The spawn result is tested first because status is still 0 after a failed spawn, which would
    // read as a normal exit with code 0. A child that exits with 3 gives 3; one killed by a signal
    // gives -1.
    if (spawned != 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

QString tempFile(const QByteArray &content, const QString &suffix) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    QTemporaryFile file(QStringLiteral("%1/ws_XXXXXX%2").arg(TestCertificates::instance().path(QString()), suffix));
    // Without this the destructor would delete the file on return; whoever receives the name has
    // to remove it.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    file.write(content);
    file.close();
    return file.fileName();
}

QString schemaErrors(const QByteArray &xml, const QString &schemaFile) {
    // Missing schemas come back as an error text, so a check that could not run does not pass as
    // valid.
    if (const QString falta = faltaEsquemasNFe(); !falta.isEmpty()) return falta;
    const QString file = tempFile(xml);
    QString out;
    const int rc = run(QStringLiteral("xmllint"),
                       {"--noout", "--nonet", "--schema", pastaEsquemasNFe() + QLatin1Char('/') + schemaFile, file}, &out);
    QFile::remove(file);
    return rc == 0 ? QString() : out;
}

QString signatureErrors(const QByteArray &xml, const QString &idElement) {
    const QString file = tempFile(xml);
    QString out;
    // The --id-attr:Id option makes xmlsec1 treat Id on idElement as an XML ID, which the
    // signature's reference needs to find the signed element.
    const int rc = run(QStringLiteral("xmlsec1"),
                       {"--verify", "--trusted-pem", TestCertificates::instance().path("ca.pem"), "--id-attr:Id",
                        idElement, file},
                       &out);
    QFile::remove(file);
    return rc == 0 ? QString() : out;
}

}  // namespace ws
