#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/extensions/format_exception.h"
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"
#include "app/shared/plugins/auto_update/sem_version.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

#include <sys/stat.h>

using Json = nlohmann::ordered_json;

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AutoUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Publisher key pair and the installer's detached signature, by the openssl command line.
        run({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", keys.filePath("pub.key")});
        run({"pkey", "-in", keys.filePath("pub.key"), "-pubout", "-out", keys.filePath("pub.pem")});
        marker = keys.filePath("started");
        installer = "#!/bin/sh\necho ok > '" + marker.toUtf8() + "'\n";
        QFile f(keys.filePath("setup.sh"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(installer);
        f.close();
        run({"dgst", "-sha256", "-sign", keys.filePath("pub.key"), "-out", keys.filePath("setup.sig"),
             keys.filePath("setup.sh")});
        served = installer;

        fake.Get("/public/api/v1/version/app", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(offer.dump(), "application/json");
        });
        fake.Get("/files/setup.sh", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(served.toStdString(), "application/octet-stream");
        });
        fake.Get("/files/setup.sh.sig", [this](const httplib::Request &, httplib::Response &res) {
            if (!signatureServed) {
                res.status = 404;
                return;
            }
            res.set_content(readAll(keys.filePath("setup.sig")).toStdString(), "application/octet-stream");
        });
        fake.start();
        offer = Json{{"windows", "99.0.0"},
                     {"minimum_version", "1.0.0"},
                     {"windows_path_download", (fake.base() + "files/setup.sh").toStdString()},
                     {"windows_app_name", "setup.sh"}};
        os::InstallationSettings::setForTesting("QUELTO_API_URL", fake.base() + "public/api/");
        os::InstallationSettings::setForTesting("UPDATE_PUBLIC_KEY", keys.filePath("pub.pem"));
        auto &c = RemoteContext::instance();
        c.tokenApi = []() -> std::optional<std::optional<QString>> { return QString("tok"); };
        c.versaoMinima = [this]() -> std::optional<std::optional<QString>> { return stored; };
        c.saveVersaoMinima = [this](const QString &v) {
            stored = v;
            return true;
        };
        QueltoApi::resetTokenForTesting();
        plugin().resetForTesting();
        plugin().setStarterForTesting({});
    }
    void TearDown() override {
        plugin().resetForTesting();
        plugin().setStarterForTesting({});
        RemoteContext::instance() = RemoteContext();
    }

    static AutoUpdatePluginLinux &plugin() { return static_cast<AutoUpdatePluginLinux &>(AutoUpdatePlugin::instance()); }

    void run(const QStringList &args) {
        QProcess p;
        p.start("openssl", args);
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    QStringList leftovers() {
        return QDir(os::Paths::tempDir()).entryList({"atualizacao-*"}, QDir::Dirs);
    }

    ScopedBaseDir base;
    QTemporaryDir keys;
    FakeHttpServer fake;
    Json offer;
    QByteArray installer, served;
    QString marker;
    std::optional<QString> stored;
    std::atomic<bool> signatureServed{true};
};

}  // namespace

TEST_F(AutoUpdateTest, SignedInstallerIsVerifiedAndStartedFromItsPrivateFile) {
    std::vector<UpdateProgress> events;
    QString path = plugin().update([&](const UpdateProgress &p) { events.push_back(p); });
    EXPECT_EQ(readAll(path), installer);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().size, installer.size());
    EXPECT_EQ(events.back().downloaded, installer.size());
    EXPECT_DOUBLE_EQ(events.back().progress, 1.0);
    // The real start: the installer itself leaves its mark.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i) QThread::msleep(10);
    EXPECT_EQ(readAll(marker), "ok\n");
}

TEST_F(AutoUpdateTest, TamperedOrUnsignedInstallerIsRemovedAndNotStarted) {
    bool started = false;
    plugin().setStarterForTesting([&](const QString &) { return started = true; });
    served = installer;
    served[served.size() - 2] = 'X';  // one byte changed
    try {
        plugin().update({});
        FAIL();
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().contains("assinatura")) << e.message().toStdString();
    }
    EXPECT_FALSE(started);
    EXPECT_TRUE(leftovers().isEmpty());

    os::InstallationSettings::setForTesting("UPDATE_PUBLIC_KEY", QString());
    EXPECT_THROW(plugin().update({}), AppException);
    EXPECT_FALSE(started);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(AutoUpdateTest, UnsignedInstallerAndMissingFile) {
    bool started = false;
    plugin().setStarterForTesting([&](const QString &) { return started = true; });
    signatureServed = false;
    EXPECT_THROW(plugin().update({}), AppException);
    EXPECT_FALSE(started);
    EXPECT_TRUE(leftovers().isEmpty());

    plugin().resetForTesting();
    offer["windows_path_download"] = (fake.base() + "files/nada.sh").toStdString();
    try {
        plugin().update({});
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Response error: Not Found");
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(AutoUpdateTest, VersionOfferAndMinimum) {
    EXPECT_EQ(plugin().latestVersionAvailable(), "99.0.0");
    EXPECT_TRUE(plugin().needUpdate());
    EXPECT_EQ(plugin().minimumVersionNeeded(), QString("1.0.0"));
    EXPECT_EQ(stored, QString("1.0.0"));
    EXPECT_FALSE(plugin().hasToUpdate());
    plugin().latestVersionAvailable();
    size_t asked = 0;
    for (const auto &r : fake.requests()) asked += r.path == "/public/api/v1/version/app";
    EXPECT_EQ(asked, 1u);  // asked once per run

    plugin().resetForTesting();
    offer["minimum_version"] = os::appVersion().toStdString();
    EXPECT_FALSE(plugin().hasToUpdate());  // equal minimum: no obligation
    plugin().resetForTesting();
    offer["minimum_version"] = "99.1.0";
    EXPECT_TRUE(plugin().hasToUpdate());

    // Service unreachable: no offer, and the stored minimum still applies.
    plugin().resetForTesting();
    os::InstallationSettings::setForTesting("QUELTO_API_URL", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    EXPECT_EQ(plugin().latestVersionAvailable(), "0.0.0");
    EXPECT_FALSE(plugin().needUpdate());
    EXPECT_TRUE(plugin().hasToUpdate());
    EXPECT_THROW(plugin().pathDownload(), ApiException);
}

TEST_F(AutoUpdateTest, OddOffers) {
    offer["windows"] = 3;
    EXPECT_EQ(plugin().latestVersionAvailable(), "3");
    EXPECT_THROW(plugin().needUpdate(), FormatException);

    plugin().resetForTesting();
    offer["windows_app_name"] = "";
    try {
        plugin().update({});
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Não foi possível carregar o nome do arquivo de download.");
    }
    plugin().resetForTesting();
    offer["windows_app_name"] = "../fora.sh";
    EXPECT_THROW(plugin().update({}), AppException);
    EXPECT_TRUE(leftovers().isEmpty());

    // No configuration record: the minimum cannot be read, nothing is forced.
    plugin().resetForTesting();
    offer["windows_app_name"] = "setup.sh";
    RemoteContext::instance().versaoMinima = []() -> std::optional<std::optional<QString>> { return std::nullopt; };
    EXPECT_THROW(plugin().minimumVersionNeeded(), AppException);
    EXPECT_FALSE(plugin().hasToUpdate());
}

TEST(SemVersion, Precedence) {
    auto v = [](const char *t) { return SemVersion::parse(t); };
    EXPECT_TRUE(v("1.0.0-alpha") < v("1.0.0-alpha.1"));
    EXPECT_TRUE(v("1.0.0-alpha.1") < v("1.0.0-alpha.beta"));
    EXPECT_TRUE(v("1.0.0-beta.2") < v("1.0.0-beta.11"));
    EXPECT_TRUE(v("1.0.0-rc.1") < v("1.0.0"));
    EXPECT_TRUE(v("16.4.0") < v("16.10.0"));
    EXPECT_EQ(v("1.2.3+build.5").compare(v("1.2.3")), 0);
    EXPECT_THROW(v("3"), FormatException);
    EXPECT_THROW(v("01.2.3"), FormatException);
}
