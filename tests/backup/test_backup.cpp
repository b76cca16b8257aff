#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/backup_page.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/root_app.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace backup_test;
using root_app::Root;
using root_app::settle;

TEST(Backup, CopyIsConsistentWhileAWriterInsertsAndLeavesTheSettingsBehind) {
    ScopedBaseDir base;
    auto db = SQFLiteHelper::getDb();
    gravarConfiguracoes(*db);
    db->execute(QStringLiteral("CREATE TABLE contagem (n INTEGER)"));

    std::atomic<bool> parar{false};
    std::atomic<int> escritos{0};
    std::thread escritor([&] {
        while (!parar) {
            db->transaction([&](Transaction &t) {
                t.execute(QStringLiteral("INSERT INTO contagem VALUES (?)"), {escritos.load()});
                t.execute(QStringLiteral("INSERT INTO contagem VALUES (?)"), {escritos.load()});
            });
            ++escritos;
        }
    });
    while (escritos < 50) std::this_thread::yield();
    const QString path = getCustomTemporaryDirectory().filePath(BackupController::nomeArquivo(QDateTime::currentDateTime()));
    BackupController::copiarBanco(path);
    parar = true;
    escritor.join();

    SqlConnection copia(path, false);
    EXPECT_EQ(copia.query(QStringLiteral("PRAGMA integrity_check")).value(0).first().toString(), QStringLiteral("ok"));
    EXPECT_EQ(contar(copia, "config_nfe"), 0);
    EXPECT_EQ(contar(copia, "impressora_config"), 0);
    const qlonglong linhas = contar(copia, "contagem");
    EXPECT_EQ(linhas % 2, 0) << "a transaction cut in half";
    EXPECT_GE(linhas, 100);
    EXPECT_EQ(contar(copia, "cidade"), contar(*db, "cidade"));
    EXPECT_EQ(copia.userVersion(), SQFLiteHelper::kDatabaseVersion);
    EXPECT_EQ(contar(*db, "config_nfe"), 1);
    EXPECT_EQ(contar(*db, "impressora_config"), 1);
    SQFLiteHelper::closeDb();
}

TEST(Backup, CopyIsNamedAfterTheMomentItIsTaken) {
    EXPECT_EQ(BackupController::nomeArquivo(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("backup_20240305_140709.db"));
}

namespace {

// Answers the save dialog with `destino` (or a cancel).
struct Roteiro {
    std::optional<QString> destino;
    explicit Roteiro(std::optional<QString> d) : destino(std::move(d)) {
        SharePluginFilePicker::setSaveDialogForTesting([this](QWidget *, const QString &) { return destino; });
    }
    ~Roteiro() { SharePluginFilePicker::setSaveDialogForTesting({}); }
};

QWidget *sheetAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *so = w->findChild<QWidget *>(QStringLiteral("share so")); so && so->isVisible()) return so;
    return nullptr;
}

// Clicks the outcome dialog's button when it shows; answers its class.
std::shared_ptr<QString> fecharDesfecho() {
    auto classe = std::make_shared<QString>();
    pela_janela::quando([] {
        for (const char *c : {"SuccessDialog", "ErrorDialog"})
            if (QPushButton *b = botaoDoDialogo(c)) return static_cast<QWidget *>(b);
        return static_cast<QWidget *>(nullptr);
    },
                        [classe](QWidget *b) {
                            *classe = QString::fromLatin1(b->window()->metaObject()->className());
                            *classe += QStringLiteral(": ") + textoDoDialogo(b->window());
                            pela_janela::clicar(b);
                        });
    return classe;
}

// "Fazer backup" pressed, the local mode chosen and the save dialog answered
// with `destino` (none: cancelled): what the outcome dialog said.
QString fazerBackup(Guardado<BackupPage> page, std::optional<QString> destino) {
    Roteiro roteiro(std::move(destino));
    pela_janela::quando(sheetAberto, [](QWidget *so) { pela_janela::clicar(so); });
    auto desfecho = fecharDesfecho();
    pela_janela::clicar(page->botaoBackup());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desfecho->isEmpty(); }, 10000));
    return *desfecho;
}

}  // namespace

TEST(Backup, SettingsHubReachesTheScreenWhichSavesTheCopyWhereTheUserChooses) {
    Root root;
    root.widget->resize(1000, 760);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    gravarConfiguracoes(*SQFLiteHelper::getDb());
    root.nav().push(QStringLiteral("/configuracoes/"));
    auto *hub = pagina<ConfiguracoesPage>(root);
    ASSERT_TRUE(hub);
    // The hub lays its items out again once its flags load: take the one shown.
    const auto itemBackup = [hub]() -> menu::MenuItemWidget * {
        for (auto *w : hub->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == QStringLiteral("Backup") && w->isVisible()) return w;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemBackup() != nullptr; }, 3000));
    settle();
    QPointer<menu::MenuItemWidget> item = itemBackup();
    ASSERT_TRUE(item);
    for (QWidget *w = item->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(item);
    settle();
    ASSERT_TRUE(item);
    pela_janela::clicar(item);
    auto *page = pagina<BackupPage>(root);
    ASSERT_TRUE(page);
    settle();
    foto(root.widget.get(), QStringLiteral("backup_tela"));
    EXPECT_EQ(page->botaoBackup()->text(), QStringLiteral("Fazer backup"));

    // Saved to a folder of the user's choice.
    QTemporaryDir destino;
    const QString alvo = destino.filePath(QStringLiteral("meu_backup.db"));
    EXPECT_EQ(fazerBackup(page, alvo).toStdString(), "SuccessDialog: Backup realizado com sucesso.");
    {
        SqlConnection salvo(alvo, false);
        EXPECT_EQ(contar(salvo, "config_nfe"), 0);
        EXPECT_EQ(contar(salvo, "dados_empresa"), contar(*SQFLiteHelper::getDb(), "dados_empresa"));
    }
    // The save dialog cancelled: not done, and the copy stays in the temporary folder.
    const QString cancelado = fazerBackup(page, std::nullopt);
    EXPECT_TRUE(cancelado.startsWith(QStringLiteral("ErrorDialog: ")) && cancelado.endsWith(QStringLiteral("Backup não efetuado.")))
        << cancelado.toStdString();
    static const QRegularExpression nome(QStringLiteral("^backup_\\d{8}_\\d{6}\\.db$"));
    bool copia = false;
    for (const QString &f : getCustomTemporaryDirectory().entryList(QDir::Files)) copia = copia || nome.match(f).hasMatch();
    EXPECT_TRUE(copia);
    EXPECT_EQ(contar(*SQFLiteHelper::getDb(), "config_nfe"), 1);
}

// The start-up error page of a file the program cannot open (a newer
// version): its "Fazer Backup" saves that very file, untouched but for the
// settings a backup never carries.
TEST(Backup, StartUpErrorPageBacksUpTheFileTheProgramCouldNotOpen) {
    Root root;
    {
        auto db = SQFLiteHelper::getDb();
        gravarConfiguracoes(*db);
        db->execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e1', '1', 'Loja')"));
    }
    auto *erro = paginaDeErroDeVersao(root);
    ASSERT_TRUE(erro);
    ASSERT_TRUE(erro->botao(QStringLiteral("fazerBackup")));
    pela_janela::clicar(erro->botao(QStringLiteral("fazerBackup")));
    auto *page = pagina<BackupPage>(root);
    ASSERT_TRUE(page);
    settle();
    foto(root.widget.get(), QStringLiteral("backup_da_tela_de_erro"));

    QTemporaryDir destino;
    const QString alvo = destino.filePath(QStringLiteral("backup_118.db"));
    EXPECT_EQ(fazerBackup(page, alvo).toStdString(), "SuccessDialog: Backup realizado com sucesso.");
    SqlConnection salvo(alvo, false, true);
    EXPECT_EQ(salvo.userVersion(), SQFLiteHelper::kDatabaseVersion + 1);
    EXPECT_EQ(contar(salvo, "dados_empresa"), 1);
    EXPECT_EQ(contar(salvo, "config_nfe"), 0);
    EXPECT_EQ(contar(salvo, "impressora_config"), 0);
    // The file itself stays as it was, still refused.
    SqlConnection live(SQFLiteHelper::getPath(), false, true);
    EXPECT_EQ(live.userVersion(), SQFLiteHelper::kDatabaseVersion + 1);
    EXPECT_EQ(contar(live, "config_nfe"), 1);
}
