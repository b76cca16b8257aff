/*
 * Creates a test CA and a server certificate signed by it in a temporary folder, then points the
 * TLS_CA_BUNDLE setting at that CA so that the client accepts the server. The server is built but
 * not started: a test adds its routes and calls start(). Destruction stops the server and clears
 * the setting.
 */
#pragma once

// A local HTTPS server trusted through the installation's CA setting: a test
// CA and a certificate for 127.0.0.1 made with the openssl tool.
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

struct FakeHttps {
    QTemporaryDir dir;
    std::unique_ptr<FakeHttpServer> server;

    FakeHttps() {
        auto run = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(30000);
            // Without its certificates no test here can work, so a failing openssl ends the whole
            // run with its error output.
            if (p.exitCode() != 0) qFatal("openssl: %s", p.readAllStandardError().constData());
        };
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Zantrel Test CA", "-keyout",
             "ca.key", "-out", "ca.pem"});
        run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "srv.key", "-out", "srv.csr"});
        QFile ext(dir.filePath("ext.cnf"));
        ext.open(QIODevice::WriteOnly);
        // Clients match an IP address against subjectAltName, so the common name alone would not
        // do.
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
             "-extfile", "ext.cnf", "-out", "srv.pem"});
        server = std::make_unique<FakeHttpServer>(std::make_unique<httplib::SSLServer>(
            dir.filePath("srv.pem").toStdString().c_str(), dir.filePath("srv.key").toStdString().c_str()));
        // The setting names one file, so a second FakeHttps replaces this CA; confiarEmTodos() is
        // for several.
        os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", dir.filePath("ca.pem"));
    }
    ~FakeHttps() {
        server->stop();
        os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", std::nullopt);
    }
    QString base() const { return server->base("https"); }
};

// Several fakes trusted at once: their CA files joined into `destino`.
inline void confiarEmTodos(const QStringList &cas, const QString &destino) {
    QFile bundle(destino);
    if (!bundle.open(QIODevice::WriteOnly)) qFatal("%s", qPrintable(destino));
    for (const QString &ca : cas) {
        QFile f(ca);
        if (!f.open(QIODevice::ReadOnly)) qFatal("%s", qPrintable(ca));
        // PEM certificates can simply follow one another in a file, so joining the contents gives
        // a valid bundle.
        bundle.write(f.readAll());
    }
    bundle.close();
    os::InstallationSettings::setForTesting("TLS_CA_BUNDLE", destino);
}
