#pragma once

// The version service and the publisher for update tests: a key pair made here
// with the openssl tool, an installer signed with it, and the routes that
// offer, serve and sign it on a local server (plain or HTTPS).
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>
#include <stdexcept>

struct ServicoVersoesFake {
    QTemporaryDir chaves;
    nlohmann::ordered_json offer;
    QByteArray instalador;  // what was signed
    QByteArray servido;     // what the server hands out (change it to tamper)
    std::atomic<bool> assinaturaServida{true};
    std::optional<QString> minima;  // the stored minimum version

    static AutoUpdatePluginLinux &plugin() { return static_cast<AutoUpdatePluginLinux &>(AutoUpdatePlugin::instance()); }

    static QByteArray ler(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Signs `conteudo`, adds the routes to `s` (not started yet) and points the
    // installation's settings at `base` once the caller knows it.
    void rotas(FakeHttpServer &s, const QByteArray &conteudo) {
        openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", chaves.filePath("pub.key")});
        openssl({"pkey", "-in", chaves.filePath("pub.key"), "-pubout", "-out", chaves.filePath("pub.pem")});
        instalador = servido = conteudo;
        QFile f(chaves.filePath("setup.sh"));
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("setup.sh");
        f.write(instalador);
        f.close();
        openssl({"dgst", "-sha256", "-sign", chaves.filePath("pub.key"), "-out", chaves.filePath("setup.sig"),
                 chaves.filePath("setup.sh")});
        s.Get("/public/api/v1/version/app", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(offer.dump(), "application/json");
        });
        s.Get("/files/setup.sh", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(servido.toStdString(), "application/octet-stream");
        });
        s.Get("/files/setup.sh.sig", [this](const httplib::Request &, httplib::Response &res) {
            if (!assinaturaServida) {
                res.status = 404;
                return;
            }
            res.set_content(ler(chaves.filePath("setup.sig")).toStdString(), "application/octet-stream");
        });
    }

    // The offer of version 99.0.0 at `base`, the publisher key and the stored minimum.
    void configurar(const QString &base) {
        offer = nlohmann::ordered_json{{"windows", "99.0.0"},
                                       {"minimum_version", "1.0.0"},
                                       {"windows_path_download", (base + "files/setup.sh").toStdString()},
                                       {"windows_app_name", "setup.sh"}};
        os::InstallationSettings::setForTesting("QUELTO_API_URL", base + "public/api/");
        os::InstallationSettings::setForTesting("UPDATE_PUBLIC_KEY", chaves.filePath("pub.pem"));
        auto &c = RemoteContext::instance();
        c.tokenApi = []() -> std::optional<std::optional<QString>> { return QString("tok"); };
        c.versaoMinima = [this]() -> std::optional<std::optional<QString>> { return minima; };
        c.saveVersaoMinima = [this](const QString &v) {
            minima = v;
            return true;
        };
        QueltoApi::resetTokenForTesting();
        plugin().resetForTesting();
        plugin().setStarterForTesting({});
    }

    void limpar() {
        plugin().resetForTesting();
        plugin().setStarterForTesting({});
        RemoteContext::instance() = RemoteContext();
        os::InstallationSettings::setForTesting("QUELTO_API_URL", std::nullopt);
        os::InstallationSettings::setForTesting("UPDATE_PUBLIC_KEY", std::nullopt);
    }

    static void openssl(const QStringList &args) {
        QProcess p;
        p.start("openssl", args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            throw std::runtime_error("openssl: " + p.readAllStandardError().toStdString());
    }
};
