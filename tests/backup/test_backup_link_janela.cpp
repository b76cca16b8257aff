// The backup sent for a download link from the backup screen, by clicks
// through the program's window, the storage answering 2 s late: the window's
// loop turns and a progress is on screen from the choice on; the link is
// shown when the storage takes the file, and a refusal ends in Portuguese. A
// PDF sent for a link from a button of the window shows its progress alike.
#include "app/modules/backup/backup_page.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/services/export_utils.h"
#include "platform/os/installation_settings.h"
#include "platform/os/main_window.h"
#include "tests/api/fake_http_server.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/root_app.h"
#include "tests/support/vigia_nuvem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace backup_test;

TEST(BackupLink, TheUploadWaitsForTheStorageWithTheWindowTurning) {
    struct Caso {
        const char *nome;
        int status;
        QString desfecho;  // what the program shows at the end
    };
    const Caso casos[] = {
        {"taken 2 s late", 204, QStringLiteral("AwsDownloadDialog SuccessDialog: Backup realizado com sucesso.")},
        {"refused 2 s late", 500,
         QStringLiteral("ErrorDialog: Ops! Não foi possível gerar o link de download: o armazenamento em nuvem respondeu 500.")},
    };
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(0, 0, 1000, 740)));
    os::setMainWindow(root.widget.get());
    RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Loja", "1", 987, ""}; };
    FakeHttpServer armazenamento;
    std::atomic<int> status{204}, chegadas{0}, girou{0}, comProgresso{0};
    nuvem_lenta::Pulso vigia;
    armazenamento.Post("/", [&](const httplib::Request &, httplib::Response &res) {
        ++chegadas;
        const int antes = vigia.voltas;
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        if (vigia.voltas >= antes + 5) ++girou;
        if (vigia.progresso) ++comProgresso;
        res.status = status;
    });
    armazenamento.start();
    using os::InstallationSettings;
    InstallationSettings::setForTesting("AWS_BUCKET_URL", armazenamento.base());
    InstallationSettings::setForTesting("AWS_BUCKET_NAME", "zantrel-docs");
    InstallationSettings::setForTesting("AWS_REGION", "sa-east-1");
    InstallationSettings::setForTesting("AWS_ACCESS_KEY_ID", "AKIAIOSFODNN7EXAMPLE");
    InstallationSettings::setForTesting("AWS_SECRET_ACCESS_KEY", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
    ASSERT_TRUE(root.nav().push(QStringLiteral("/configuracoes/backup/")));
    Guardado<BackupPage> page = pagina<BackupPage>(root);
    ASSERT_TRUE(page);

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        status = caso.status;
        const int antes = chegadas;
        // "Link de download" chosen on the sheet, once it is up.
        pela_janela::quando(
            [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *aws = w->findChild<QWidget *>(QStringLiteral("share aws")); aws && aws->isVisible()) return aws;
                return static_cast<QWidget *>(nullptr);
            },
            [&](QWidget *aws) {
                vigia.zerar();
                pela_janela::clicar(aws);
            });
        // The link's dialog, closed by FECHAR; then the outcome, read and closed by its OK.
        QString desfecho;
        bool fim = false;
        QTimer fechar;
        fechar.setInterval(20);
        QObject::connect(&fechar, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *link = qobject_cast<AwsDownloadDialog *>(w); link && link->isVisible() && link->isActiveWindow()) {
                    if (desfecho.isEmpty()) {
                        desfecho = QStringLiteral("AwsDownloadDialog ");
                        foto(link, QStringLiteral("backup_link"));
                    }
                    if (auto *b = link->findChild<QWidget *>(QStringLiteral("fechar"))) pela_janela::clicar(b);
                    return;
                }
            for (const char *c : {"SuccessDialog", "ErrorDialog"})
                if (QPushButton *ok = botaoDoDialogo(c); ok && !fim) {
                    fim = true;
                    desfecho += QString::fromLatin1(c) + QStringLiteral(": ") + textoDoDialogo(ok->window());
                    pela_janela::clicar(ok);
                    return;
                }
        });
        fechar.start();
        pela_janela::clicar(page->botaoBackup());
        ASSERT_TRUE(QTest::qWaitFor([&] { return fim; }, espera(30000)));
        fechar.stop();
        EXPECT_EQ(desfecho.toStdString(), caso.desfecho.toStdString());
        EXPECT_EQ(chegadas - antes, 1);
        EXPECT_EQ(girou.load(), chegadas.load()) << "the window stood still while the storage held the file";
        EXPECT_EQ(comProgresso.load(), chegadas.load()) << "no progress on screen while the storage held the file";
        EXPECT_LT(vigia.maiorParadaMs, espera(500));
        ASSERT_TRUE(vigia.progressoEmMs);
        EXPECT_LE(*vigia.progressoEmMs, espera(200)) << "the progress came late";
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, espera(5000)));
    }
    os::setMainWindow(nullptr);
    RemoteContext::instance() = RemoteContext();
}

// A PDF sent for a download link from a button of the window (as a report's
// export does), the storage answering 2 s late: "Gerando link..." is on screen
// at once and the window turns until the link's dialog.
TEST(BackupLink, APdfSentForALinkShowsItsProgressAtOnce) {
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(0, 0, 1000, 740)));
    os::setMainWindow(root.widget.get());
    RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Loja", "1", 987, ""}; };
    FakeHttpServer armazenamento;
    std::atomic<int> chegadas{0}, girou{0}, comProgresso{0};
    std::atomic<bool> textoCerto{false};
    nuvem_lenta::Pulso vigia;
    armazenamento.Post("/", [&](const httplib::Request &, httplib::Response &res) {
        ++chegadas;
        const int antes = vigia.voltas;
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        if (vigia.voltas >= antes + 5) ++girou;
        if (vigia.progresso) ++comProgresso;
        res.status = 204;
    });
    armazenamento.start();
    using os::InstallationSettings;
    InstallationSettings::setForTesting("AWS_BUCKET_URL", armazenamento.base());
    InstallationSettings::setForTesting("AWS_BUCKET_NAME", "zantrel-docs");
    InstallationSettings::setForTesting("AWS_REGION", "sa-east-1");
    InstallationSettings::setForTesting("AWS_ACCESS_KEY_ID", "AKIAIOSFODNN7EXAMPLE");
    InstallationSettings::setForTesting("AWS_SECRET_ACCESS_KEY", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
    const QString caminho = pastaDeSaida() + QStringLiteral("/relatorio.pdf");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    Guardado<QPushButton> exportar = new QPushButton(QStringLiteral("Exportar"), root.widget.get());
    exportar->setGeometry(20, 20, 160, 40);
    exportar->show();
    QString erro;
    QObject::connect(exportar.data(), &QPushButton::clicked, [&] {
        try {
            PdfUtils::exportar(QFileInfo(caminho), QStringLiteral("Vendas por Produto"));
        } catch (const std::exception &e) {
            erro = exceptionText(e);
        }
    });
    pela_janela::quando(
        [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *aws = w->findChild<QWidget *>(QStringLiteral("share aws")); aws && aws->isVisible()) return aws;
            return static_cast<QWidget *>(nullptr);
        },
        [&](QWidget *aws) {
            vigia.zerar();
            pela_janela::clicar(aws);
        });
    bool link = false;
    QTimer fechar;
    fechar.setInterval(20);
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<LoadingDialog *>(QApplication::activeModalWidget()))
            if (d->controller()->message() == QLatin1String("Gerando link...")) textoCerto = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<AwsDownloadDialog *>(w); l && l->isVisible() && l->isActiveWindow()) {
                link = true;
                if (auto *b = l->findChild<QWidget *>(QStringLiteral("fechar"))) pela_janela::clicar(b);
            }
    });
    fechar.start();
    pela_janela::clicar(exportar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link && !QApplication::activeModalWidget(); }, espera(30000))) << erro.toStdString();
    fechar.stop();
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(chegadas.load(), 1);
    EXPECT_TRUE(textoCerto) << "the progress reads \"Gerando link...\"";
    EXPECT_EQ(girou.load(), 1) << "the window stood still while the storage held the file";
    EXPECT_EQ(comProgresso.load(), 1) << "no progress on screen while the storage held the file";
    ASSERT_TRUE(vigia.progressoEmMs);
    EXPECT_LE(*vigia.progressoEmMs, espera(200)) << "the progress came late";
    os::setMainWindow(nullptr);
    RemoteContext::instance() = RemoteContext();
}
