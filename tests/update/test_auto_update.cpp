/*
 * Runs the update plug-in against a local HTTP server that offers, serves and signs an installer,
 * and checks how version numbers are ordered. The fixture registers the routes, starts the server
 * and then points the settings at its address. Tests alter the offer, the served bytes or the
 * signature switch through references into the fake service, whose routes read them at request
 * time. The plug-in is one shared instance that remembers the service's answer, so resetForTesting
 * has to come before a changed offer can be seen.
 */
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/extensions/format_exception.h"
#include "app/shared/plugins/auto_update/auto_update_plugin_linux.h"
#include "app/shared/plugins/auto_update/sem_version.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "tests/api/fake_http_server.h"
#include "tests/update/servico_versoes_fake.h"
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

QByteArray readAll(const QString &path) { return ServicoVersoesFake::ler(path); }

class AutoUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        marker = versoes.chaves.filePath("started");
        // A real shell script whose only effect is to write "ok" to the marker file, so a test can
        // tell from outside whether it ran.
        installer = "#!/bin/sh\necho ok > '" + marker.toUtf8() + "'\n";
        versoes.rotas(fake, installer);
        fake.start();
        // Comes after start because the offer and the settings contain the server's base address.
        versoes.configurar(fake.base());
    }
    // The plug-in, the remote context and the settings outlive the fixture, so they are put back
    // for the next test.
    void TearDown() override { versoes.limpar(); }

    static AutoUpdatePluginLinux &plugin() { return ServicoVersoesFake::plugin(); }

    QStringList leftovers() {
        return QDir(os::Paths::tempDir()).entryList({"atualizacao-*"}, QDir::Dirs);
    }

    ScopedBaseDir base;
    ServicoVersoesFake versoes;
    // Declared after versoes and so destroyed before it: the route handlers keep a pointer to
    // versoes. The references below also need versoes to be constructed first.
    FakeHttpServer fake;
    Json &offer = versoes.offer;
    QByteArray installer;
    QByteArray &served = versoes.servido;
    QString marker;
    std::optional<QString> &stored = versoes.minima;
    std::atomic<bool> &signatureServed = versoes.assinaturaServida;
};

}  // namespace

TEST_F(AutoUpdateTest, SignedInstallerIsVerifiedAndStartedFromItsPrivateFile) {
    std::vector<UpdateProgress> events;
    QString path = plugin().update([&](const UpdateProgress &p) { events.push_back(p); });
    EXPECT_EQ(readAll(path), installer);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    // The installer's directory must be open to its owner alone, so other users cannot swap the
    // file before it starts.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().size, installer.size());
    EXPECT_EQ(events.back().downloaded, installer.size());
    EXPECT_DOUBLE_EQ(events.back().progress, 1.0);
    // The real start: the installer itself leaves its mark.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i) QThread::msleep(10);
    // The loop above gives the script up to 200 × 10 ms = 2 s to run; the newline comes from echo.
    EXPECT_EQ(readAll(marker), "ok\n");
}

TEST_F(AutoUpdateTest, TamperedOrUnsignedInstallerIsRemovedAndNotStarted) {
    bool started = false;
    // Replaces the real start with one that only records the call and reports success.
    plugin().setStarterForTesting([&](const QString &) { return started = true; });
    served = installer;
    // The script ends in a quote and a newline, so size - 2 hits the closing quote. The length
    // stays the same, leaving the signature to reveal the change.
    served[served.size() - 2] = 'X';  // one byte changed
    try {
        plugin().update({});
        // Reached only if update did not throw; FAIL then ends the test.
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
    // The signature route now answers 404, while the installer itself is served unchanged.
    signatureServed = false;
    EXPECT_THROW(plugin().update({}), AppException);
    EXPECT_FALSE(started);
    EXPECT_TRUE(leftovers().isEmpty());

    plugin().resetForTesting();
    // No route exists for this name, so the server answers 404 and its reason phrase ends up in
    // the message.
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
    // Asking for the minimum also saved it through saveVersaoMinima; the last step of this test
    // relies on that.
    EXPECT_EQ(stored, QString("1.0.0"));
    EXPECT_FALSE(plugin().hasToUpdate());
    plugin().latestVersionAvailable();
    size_t asked = 0;
    // The comparison adds 1 for each matching request, so all the questions above must have shared
    // a single one.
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
    // Nothing listens on this port. stored still holds 99.1.0 from the step before, which is why
    // an update stays mandatory although the latest version falls back to 0.0.0.
    os::InstallationSettings::setForTesting("QUELTO_API_URL", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    EXPECT_EQ(plugin().latestVersionAvailable(), "0.0.0");
    EXPECT_FALSE(plugin().needUpdate());
    EXPECT_TRUE(plugin().hasToUpdate());
    EXPECT_THROW(plugin().pathDownload(), ApiException);
}

TEST_F(AutoUpdateTest, OddOffers) {
    // A JSON number instead of a string is still read as the text "3"; it fails only when
    // needUpdate has to parse it as a version.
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
    // A name that climbs out of the download directory must be refused, with no directory left
    // behind.
    offer["windows_app_name"] = "../fora.sh";
    EXPECT_THROW(plugin().update({}), AppException);
    EXPECT_TRUE(leftovers().isEmpty());

    // No configuration record: the minimum cannot be read, nothing is forced.
    plugin().resetForTesting();
    offer["windows_app_name"] = "setup.sh";
    // An empty outer optional stands for a missing record. The fixture's own function always fills
    // the outer one and leaves the inner empty when no minimum is stored.
    RemoteContext::instance().versaoMinima = []() -> std::optional<std::optional<QString>> { return std::nullopt; };
    EXPECT_THROW(plugin().minimumVersionNeeded(), AppException);
    // The same failure that minimumVersionNeeded throws is turned into "not mandatory" here.
    EXPECT_FALSE(plugin().hasToUpdate());
}

TEST(SemVersion, Precedence) {
    auto v = [](const char *t) { return SemVersion::parse(t); };
    EXPECT_TRUE(v("1.0.0-alpha") < v("1.0.0-alpha.1"));
    EXPECT_TRUE(v("1.0.0-alpha.1") < v("1.0.0-alpha.beta"));
    // Numeric parts compare as numbers: 2 is below 11, though as text "11" would sort first. The
    // same holds for 4 and 10 in 16.4.0 and 16.10.0 below.
    EXPECT_TRUE(v("1.0.0-beta.2") < v("1.0.0-beta.11"));
    EXPECT_TRUE(v("1.0.0-rc.1") < v("1.0.0"));
    EXPECT_TRUE(v("16.4.0") < v("16.10.0"));
    // Build metadata after the plus sign does not count in the comparison.
    EXPECT_EQ(v("1.2.3+build.5").compare(v("1.2.3")), 0);
    EXPECT_THROW(v("3"), FormatException);
    // A leading zero is rejected, just as a version with fewer than three parts is.
    EXPECT_THROW(v("01.2.3"), FormatException);
}
