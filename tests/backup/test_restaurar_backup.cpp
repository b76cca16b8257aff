/*
 * Checks the restore of a backup over the live database, from the service up to the screens that
 * lead to it. The service tests share a fixture that fills the live database, copies it out
 * through BackupController and hands the copy, often altered, to restaurarBackup; they then read
 * the live database again through SQFLiteHelper. The fixture's callback counts refreshes and can
 * be made to throw. The download test runs the controller against a local HTTPS server with a
 * service that records file names, and the screen tests click through the pages of a whole
 * application.
 */
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/modules/primeiros_passos/submodules/apresentacao_aplicativo/apresentacao_aplicativo_module.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/erro_inicializacao_app_page.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/import_file_download/import_file_download_service.h"
#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "app/shared/utils/restart_app_utils.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/api/fake_https.h"
#include "tests/backup/backup_fixture.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/database_upgrade/upgrade_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/root_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

using namespace backup_test;

namespace {

// A file that cannot be opened reads as empty, the same as one without content.
QByteArray bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dated copies are looked for beside the live file, where a restore leaves the database it
// replaced.
int copiasDeletadas() {
    return QDir(QFileInfo(SQFLiteHelper::getPath()).path())
        .entryList({QStringLiteral("quelto_db_deletado_*.db")}, QDir::Files)
        .size();
}

// First column of the first row, as text, so counts are compared with "0" or "1". The connection
// is asked for on each call, so after a restore the query reaches the database now in place.
QString valor(const QString &sql) {
    return SQFLiteHelper::getDb()->query(sql).value(0).first().toString();
}

// Members are built in this order and destroyed in reverse, so base outlives the service, and the
// counter and hook used by the service's callback exist before it.
struct Restaurar : ::testing::Test {
    ScopedBaseDir base;
    int atualizacoes = 0;
    std::function<void()> aoAtualizar;
    RestaurarBackupService service{std::make_shared<DadosEmpresaRepositoryLocal>(), [this] {
                                       // Counted before the hook runs, so a refresh that throws is
                                       // counted too. The test with two failing refreshes relies
                                       // on this and expects 2.
                                       ++atualizacoes;
                                       if (aoAtualizar) aoAtualizar();
                                   }};

    void SetUp() override {
        // Set before the test first asks for the database, so the hardware serial found after a
        // restore can be compared with a known value.
        SQFLiteHelper::setHardwareSerialProvider([] { return QStringLiteral("SERIAL-DESTA-MAQUINA"); });
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e1', '1', 'Loja')"));
        // Leaves one row in config_nfe. Tests where the live database must survive look for "1"
        // there, while a completed restore of a backup() copy shows "0".
        gravarConfiguracoes(*db);
    }
    // Runs before the fixture's members are destroyed, so the database is closed while base still
    // exists. The serial provider and the online state are static and would otherwise carry over
    // into the next test.
    void TearDown() override {
        SQFLiteHelper::closeDb();
        SQFLiteHelper::setHardwareSerialProvider({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
    }
    // A backup of the live database as the backup screen makes it.
    QString backup(const QString &nome = QStringLiteral("backup_20240305_140709.db")) {
        const QString path = getCustomTemporaryDirectory().filePath(nome);
        BackupController::copiarBanco(path);
        return path;
    }
};

}  // namespace

TEST_F(Restaurar, BackupOfThisInstallationKeepsItsSerialAndCloudRow) {
    // Serial and cloud row are read before the backup, which carries the same serial as the live
    // database. That match is what sets this case apart from the next test.
    const QString serial = valor(QStringLiteral("SELECT serial_aplicativo FROM app_config"));
    const QString base = valor(QStringLiteral("SELECT id_base_centralizada FROM base_centralizada"));
    const QString arquivo = backup();
    // Added after the backup was taken, so the customer tells the two databases apart: 0 customers
    // in the live one afterwards means the backup took over, and 1 in the dated copy means the
    // replaced data was kept.
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c1', 'Depois')"));

    service.restaurarBackup(QFileInfo(arquivo));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cliente")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT serial_aplicativo FROM app_config")), serial);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_base_centralizada FROM base_centralizada")), base);
    // The live database had one such row from SetUp. It does not come back with the backup.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM config_nfe")), QStringLiteral("0"));
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(copiasDeletadas(), 1);
    // The dated copy is the previous database, the customer included.
    const QString copia = QDir(QFileInfo(SQFLiteHelper::getPath()).path())
                              .entryInfoList({QStringLiteral("quelto_db_deletado_*.db")}, QDir::Files)
                              .first()
                              .filePath();
    SqlConnection anterior(copia, false);
    EXPECT_EQ(contar(anterior, "cliente"), 1);
}

TEST_F(Restaurar, BackupOfAnotherInstallationLosesItsCloudIdentity) {
    const QString serial = valor(QStringLiteral("SELECT serial_aplicativo FROM app_config"));
    const QString arquivo = backup();
    {
        // The inner scope closes this connection before the restore reads the file, so both
        // changes are in it by then.
        SqlConnection outra(arquivo, false);
        outra.execute(QStringLiteral("UPDATE app_config SET serial_aplicativo = 'OUTRA', migracao_serial_realizada = 1"));
        outra.execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, id_empresa = 'empresa-outra'"));
    }
    service.restaurarBackup(QFileInfo(arquivo));
    const auto base = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM base_centralizada"));
    ASSERT_EQ(base.size(), 1);
    EXPECT_EQ(base[0].value("ativada").toInt(), 0);
    EXPECT_TRUE(base[0].value("id_empresa").isNull());
    const auto config = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM app_config"));
    ASSERT_EQ(config.size(), 1);
    // The new serial must differ from the backup's and also from the one this installation had
    // before, so neither of the two is taken over.
    EXPECT_NE(config[0].value("serial_aplicativo").toString(), QStringLiteral("OUTRA"));
    EXPECT_NE(config[0].value("serial_aplicativo").toString(), serial);
    EXPECT_EQ(config[0].value("serial_hardware").toString(), QStringLiteral("SERIAL-DESTA-MAQUINA"));
    // The altered copy held 1 here. Reading 0 shows that the value was reset and not carried over
    // with the rest of the row.
    EXPECT_EQ(config[0].value("migracao_serial_realizada").toInt(), 0);
    EXPECT_EQ(atualizacoes, 1);
}

TEST_F(Restaurar, BackupOfAnOlderSchemaIsUpgradedWhenItTakesOver) {
    const QString arquivo = backup();
    {
        SqlConnection antiga(arquivo, false);
        // The tables and the version number are taken back together: a file with the old shape but
        // the current number would give the upgrade no reason to run.
        upgrade::downgradeTo116(antiga);
        antiga.execute(QStringLiteral("PRAGMA user_version = 116"));
    }
    service.restaurarBackup(QFileInfo(arquivo));
    EXPECT_EQ(SQFLiteHelper::getDb()->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM config_dispositivo")), QStringLiteral("1"));
}

// A backup the previous build made (version 117, without the tables that
// landed then), or an older one, restores into a file shaped as a new one,
// with the shop's rows.
TEST_F(Restaurar, BackupOfThePreviousBuildRestoresAsANewFile) {
    // The reference shape comes from the live file before any restore, while it is still the one
    // created for this test.
    const upgrade::Schema novo = upgrade::snapshot(*SQFLiteHelper::getDb());
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c1', 'Bia')"));
    // The model is taken while the customer is present and the live row is deleted right after, so
    // the first restore has to bring 'Bia' back from the file.
    const QString modelo = backup(QStringLiteral("modelo.db"));
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM cliente"));

    for (int versao : {arquivo_anterior::kVersao, 116, 110, 102}) {
        SCOPED_TRACE(versao);
        const QString arquivo = getCustomTemporaryDirectory().filePath(QStringLiteral("backup_%1.db").arg(versao));
        // QFile::copy refuses to overwrite, so a file left under this name has to go first.
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(modelo, arquivo));
        {
            SqlConnection anterior(arquivo, false);
            // Each round reshapes its own copy, so the model stays at the current version for the
            // next one. The scope closes the connection before the restore.
            arquivo_anterior::comoArquivoAnterior(anterior, versao);
        }
        try {
            service.restaurarBackup(QFileInfo(arquivo));
        } catch (const ErroBancoDados &e) {
            // Caught here to print detalhes, the database's own text, beside the message.
            // Otherwise a failure in one version would show little of its cause.
            FAIL() << e.what() << " / " << e.detalhes().toStdString();
        }
        auto db = SQFLiteHelper::getDb();
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        // The shape is compared with the differences listed for that version, which need not be
        // empty. Joined into one text, a mismatch prints the lines that differ.
        EXPECT_EQ(upgrade::differences(novo, upgrade::snapshot(*db)).join(QLatin1Char('\n')).toStdString(),
                  upgrade::knownDifferences(versao).join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM cliente WHERE id_cliente = 'c1'")), QStringLiteral("Bia"));
        EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM dados_empresa")), QStringLiteral("Loja"));
    }
}

namespace {

// A file holding only `tabelas` of a new file (their shape, no row), at the
// current version.
QString soComTabelas(const QString &nome, const QStringList &tabelas) {
    const QString path = getCustomTemporaryDirectory().filePath(nome);
    SqlConnection c(path);
    for (const QString &t : tabelas)
        c.execute(SQFLiteHelper::getDb()
                      ->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {t})
                      .value(0)
                      .value("sql")
                      .toString());
    c.execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion));
    return path;
}

// Garbage over `paginas` pages of `tabela` taken from the middle of its
// leaves; the header and every other page stay sound.
void estragarPaginas(const QString &path, const QString &tabela, int paginas) {
    QList<qlonglong> folhas;
    qlonglong tamanho = 0;
    {
        SqlConnection c(path, false);
        tamanho = c.query(QStringLiteral("PRAGMA page_size")).value(0).first().toLongLong();
        for (const auto &r : c.query(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno"),
                                     {tabela}))
            folhas << r.value("pageno").toLongLong();
    }
    // Keeps the damaged run inside the list. With 3 pages at least 6 leaves are needed, and then
    // indexes 3, 4 and 5 are hit.
    ASSERT_GT(folhas.size(), paginas + 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (int i = 0; i < paginas; ++i) {
        // SQLite numbers pages from 1, so page 5 of a file with 4096-byte pages starts at (5 - 1)
        // * 4096 = 16384.
        f.seek((folhas[folhas.size() / 2 + i] - 1) * tamanho);
        f.write(QByteArray(int(tamanho), '\xA5'));
    }
}

}  // namespace

// Each of these is refused before anything is replaced: the live database,
// its settings and the dated copies stay as they were.
TEST_F(Restaurar, FileThatIsNotAWholeBackupIsRefusedBeforeAnythingIsReplaced) {
    auto db = SQFLiteHelper::getDb();
    // Each name is 8 characters plus 80 hex digits, so 600 rows make over 50,000 bytes. That
    // spreads the table over enough leaves for estragarPaginas.
    db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                               "INSERT INTO cliente (id_cliente, nome) SELECT 'c' || i, 'Cliente ' || hex(randomblob(40)) FROM n"));
    const QString valido = backup();
    // From here the live database has the single customer 'Atual' while the valid backup has 600
    // others, so a replacement would show at once.
    db->execute(QStringLiteral("DELETE FROM cliente"));
    db->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c1', 'Atual')"));

    const auto copia = [&](const QString &nome) {
        const QString path = getCustomTemporaryDirectory().filePath(nome);
        QFile::copy(valido, path);
        return path;
    };
    const QString semEmpresa = copia(QStringLiteral("sem_empresa.db"));
    // The temporary connection closes at the end of the statement, before the file is used again.
    SqlConnection(semEmpresa, false).execute(QStringLiteral("DELETE FROM dados_empresa"));
    const QString estragado = copia(QStringLiteral("estragado.db"));
    estragarPaginas(estragado, QStringLiteral("cliente"), 3);
    // The company still reads: a check of that one table would let it through.
    EXPECT_EQ(SqlConnection(estragado, false).query(QStringLiteral("SELECT nome FROM dados_empresa")).value(0).value("nome"),
              QVariant(QStringLiteral("Loja")));
    const QString texto = getCustomTemporaryDirectory().filePath(QStringLiteral("texto.db"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString nova = copia(QStringLiteral("nova.db"));
    // One version above the one this program knows, in a file that is otherwise a full copy. It is
    // the one case with its own message.
    SqlConnection(nova, false).execute(QStringLiteral("PRAGMA user_version = %1").arg(SQFLiteHelper::kDatabaseVersion + 1));
    // This file and the next have the current version and a company row, so what gets them refused
    // is the tables they lack. The second one shows that adding app_config is not enough either.
    const QString soEmpresa = soComTabelas(QStringLiteral("so_empresa.db"), {QStringLiteral("dados_empresa")});
    SqlConnection(soEmpresa, false).execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e', '1', 'Só')"));
    const QString semVendas = soComTabelas(QStringLiteral("sem_vendas.db"), {QStringLiteral("dados_empresa"), QStringLiteral("app_config")});
    SqlConnection(semVendas, false).execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e', '1', 'Só')"));

    const QString invalido = QStringLiteral("O arquivo é inválido.");
    // mensagem is a part of the text to look for, not the whole. The first case is an untouched
    // copy of the valid backup, so its upper-case ".DB" ending alone is what gets it refused.
    const struct {
        QString arquivo;
        QString mensagem;
    } casos[] = {
        {copia(QStringLiteral("backup.DB")), invalido},
        {semEmpresa, invalido},
        {estragado, invalido},
        {texto, invalido},
        {nova, QStringLiteral("versão mais nova")},
        {soEmpresa, invalido},
        {semVendas, invalido},
    };
    // Closed before the bytes are taken, since an open connection may hold changes that are not
    // yet in the main file. These bytes are the reference for every case.
    SQFLiteHelper::closeDb();
    const QByteArray liveFechado = bytes(SQFLiteHelper::getPath());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            service.restaurarBackup(QFileInfo(c.arquivo));
            ADD_FAILURE() << "must be refused";
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << e.what();
            // That sentence belongs to a failure after the swap, as the next test shows. Here it
            // would claim a replacement that did not take place.
            EXPECT_FALSE(e.message().contains(QStringLiteral("anterior foi mantido"))) << "nothing was replaced";
        }
        // The queries of the previous round opened the database again, so it is closed once more
        // before its file is compared.
        SQFLiteHelper::closeDb();
        EXPECT_EQ(bytes(SQFLiteHelper::getPath()), liveFechado);
        EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM cliente")), QStringLiteral("Atual"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM config_nfe")), QStringLiteral("1"));
        EXPECT_EQ(copiasDeletadas(), 0);
        // The live file must be alone in its folder, so a refused restore leaves no working copy
        // beside it either.
        EXPECT_EQ(QDir(QFileInfo(SQFLiteHelper::getPath()).path()).entryList(QDir::Files),
                  QStringList{SQFLiteHelper::databaseFileName()});
    }
    // No case reached the callback: the refusals come before the refresh.
    EXPECT_EQ(atualizacoes, 0);
}

// A backup that passed every check and fails once in place gives way to the
// previous database, which stays live; the message says so.
TEST_F(Restaurar, FailureAfterTheSwapPutsThePreviousDatabaseBack) {
    const QString arquivo = backup();
    // Not in the backup, so finding 'Atual' after a failed restore proves that the previous
    // database is the live one again.
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c1', 'Atual')"));
    // The callback throws once the backup is in place, first a plain AppException and then a real
    // SQLite error from a missing table. Both must come out as ErroBancoDados, ending in the line
    // that the previous database was kept. detalhes is empty for the first and holds SQLite's text
    // for the second.
    const struct {
        const char *caso;
        std::function<void()> falha;
        QString mensagem;
        QString detalhes;
    } casos[] = {
        {"plain failure", [] { throw AppException(QStringLiteral("Falha ao carregar a sincronização.")); },
         QStringLiteral("Falha ao carregar a sincronização.\nO banco de dados anterior foi mantido."), {}},
        {"database failure", [] { SQFLiteHelper::getDb()->query(QStringLiteral("SELECT * FROM tabela_que_falta")); },
         SQFLiteHelper::mensagemUsuario(DatabaseException(1, QStringLiteral("no such table: tabela_que_falta"))) +
             QStringLiteral("\nO banco de dados anterior foi mantido."),
         QStringLiteral("no such table: tabela_que_falta")},
    };
    // Rounds done so far, which is also the number of dated copies expected: 1 after the first
    // failure, 2 after the second.
    int vez = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        aoAtualizar = c.falha;
        try {
            // Both rounds restore the same file, so a failed restore must leave the backup where
            // it was.
            service.restaurarBackup(QFileInfo(arquivo));
            ADD_FAILURE() << "must fail";
        } catch (const ErroBancoDados &e) {
            EXPECT_EQ(e.message().toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(e.detalhes(), c.detalhes);
        }
        ++vez;
        EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM cliente WHERE id_cliente = 'c1'")), QStringLiteral("Atual"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM config_nfe")), QStringLiteral("1"));
        EXPECT_EQ(copiasDeletadas(), vez);  // the previous file also stays as its dated copy
    }
    EXPECT_EQ(atualizacoes, 2);
}

namespace {

// Records what reaches the restore.
class RestauracaoGravada : public IRestaurarBackupService {
public:
    QStringList arquivos;
    // The name alone is kept, since the test compares how it begins and not the folder it lies in.
    void restaurarBackup(const QFileInfo &arquivo) override { arquivos << arquivo.fileName(); }
};

// Each name gets the same content, so what tells the entries apart is their name. The archive is
// returned as bytes in memory, and the source files go away with the temporary folder.
QByteArray zipCom(const QStringList &nomes, const QByteArray &conteudo) {
    QTemporaryDir dir;
    QList<QFileInfo> files;
    for (const QString &n : nomes) {
        QFile f(dir.filePath(n));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        // Closed so that the buffered content is on the disk before the archive is made from the
        // file.
        f.close();
        files << QFileInfo(f.fileName());
    }
    return bytes(ZipUtils::create(QStringLiteral("pacote"), files).filePath());
}

}  // namespace

TEST_F(Restaurar, DownloadByLinkAnswersEachKindOfReply) {
    const QByteArray db = bytes(backup());
    // Both entries are valid databases and "dados.db" is listed first, yet the test expects the
    // one named as a backup to be restored.
    const QByteArray zip = zipCom({QStringLiteral("dados.db"), QStringLiteral("backup_20240305_140709.db")}, db);
    const QByteArray zipSemDb = zipCom({QStringLiteral("leia.txt")}, "x");
    FakeHttps https;
    const auto responder = [&](const std::string &path, int status, QByteArray body) {
        // The handler runs when a request comes, after responder has returned, so it holds its own
        // copies of status and body.
        https.server->Get(path, [status, body](const httplib::Request &, httplib::Response &res) {
            res.status = status;
            res.set_content(body.toStdString(), "application/octet-stream");
        });
    };
    responder("/db", 200, db);
    responder("/zip", 200, zip);
    responder("/zipsemdb", 200, zipSemDb);
    responder("/png", 200, QByteArray("\x89PNG\r\n\x1a\n0000", 12));
    responder("/vazio", 200, QByteArray());
    responder("/texto", 200, QByteArray("ola mundo"));
    for (int s : {401, 403, 404, 500, 502}) responder("/s" + std::to_string(s), s, "erro");
    https.server->start();
    // Listening for a moment gets a free port from the system. Once it is closed, a connection to
    // that port is refused, which gives a server that cannot be reached without leaving this
    // machine.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString recusado = QStringLiteral("https://127.0.0.1:%1/db").arg(fechado.serverPort());
    fechado.close();

    // Forced on, so the answers do not depend on whether the machine running the tests has a
    // network.
    ConnectivityUtils::setOnlineForTesting(true);
    auto gravada = std::make_shared<RestauracaoGravada>();
    RestaurarBackupController controller(gravada, std::make_shared<ImportFileDownloadService>());
    const QString semPermissao = QStringLiteral("Sem permissão para realizar o download do arquivo.");
    // Each case has either an error or a file name. The name is matched by its start, since a
    // direct download gets a generated one after "download_". Status 500 gives a message about the
    // server, while 502 ends as a cancellation.
    const struct {
        QString link;
        QString erro;      // empty: no error
        QString restaura;  // the file name that reaches the restore
    } casos[] = {
        {https.base() + "db", {}, QStringLiteral("download_")},
        {https.base() + "zip", {}, QStringLiteral("backup_20240305_140709.db")},
        {https.base() + "zipsemdb", QStringLiteral("Nenhum arquivo de backup encontrado no zip."), {}},
        {https.base() + "png", QStringLiteral("Formato .png não permitido para este tipo de operação."), {}},
        {https.base() + "vazio", QStringLiteral("Arquivo inválido vazio."), {}},
        {https.base() + "texto", QStringLiteral("Falha ao realizar o download do arquivo. Verifique o link de download."), {}},
        {https.base() + "s401", semPermissao, {}},
        {https.base() + "s403", semPermissao, {}},
        {https.base() + "s404", QStringLiteral("Link de download inválido ou inexistente."), {}},
        {https.base() + "s500", QStringLiteral("O download não pode ser concluído no momento devido a um problema com o servidor."), {}},
        {https.base() + "s502", QStringLiteral("Operação cancelada."), {}},
        {recusado, QStringLiteral("Não foi possível realizar o download. Verifique sua conexão com a internet."), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.link.toStdString());
        // The recording service is shared by all the cases, so names from the one before must not
        // count here.
        gravada->arquivos.clear();
        QString erro;
        try {
            controller.restaurarBackupDownload(c.link);
        } catch (const OperationCanceledException &) {
            // This catch comes first, so a cancellation gets this fixed text even if it could also
            // be caught as an AppException.
            erro = QStringLiteral("Operação cancelada.");
        } catch (const AppException &e) {
            erro = e.message();
        }
        // When nothing was thrown erro stays empty, which is what the two successful cases expect.
        EXPECT_EQ(erro.toStdString(), c.erro.toStdString());
        if (c.restaura.isEmpty()) {
            EXPECT_TRUE(gravada->arquivos.isEmpty());
        } else {
            ASSERT_EQ(gravada->arquivos.size(), 1);
            EXPECT_TRUE(gravada->arquivos[0].startsWith(c.restaura)) << gravada->arquivos[0].toStdString();
        }
    }
    // Downloads land in the application's own temporary folder.
    EXPECT_FALSE(getCustomTemporaryDirectory().entryList({QStringLiteral("download_*.db")}, QDir::Files).isEmpty());

    // The server is still running, so the error must come from the connectivity state and not from
    // a failed request. TearDown lifts the override.
    ConnectivityUtils::setOnlineForTesting(false);
    try {
        controller.restaurarBackupDownload(https.base() + "db");
        ADD_FAILURE() << "offline";
    } catch (const SemConexaoInternetBaseCentralizada &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sem conexão com a internet."))) << e.what();
    }
}

TEST(TipoDoArquivo, TakenFromItsFirstBytes) {
    // The lengths are given because a literal with a zero byte would otherwise be cut short.
    // SQLite's signature is 15 characters plus that zero: the first case has 16 + 4 = 20 bytes and
    // is a "db", the second stops at 15 and is not recognised.
    const struct {
        QByteArray bytes;
        std::optional<QString> tipo;
    } casos[] = {
        {QByteArray("SQLite format 3\0xxxx", 20), QStringLiteral("db")},
        {QByteArray("SQLite format 3", 15), std::nullopt},
        {QByteArray("\x89PNG", 4), QStringLiteral("png")},
        {QByteArray("\xff\xd8\xff\xe0", 4), QStringLiteral("jpeg")},
        {QByteArray("PK\x03\x04", 4), QStringLiteral("zip")},
        {QByteArray("<?xml version"), QStringLiteral("xml")},
        {QByteArray("abc"), std::nullopt},
    };
    for (const auto &c : casos) EXPECT_EQ(ImportFileDownloadService::_getExt(c.bytes), c.tipo) << c.bytes.toHex().toStdString();
    // Unknown content gives no type, but empty content is an error of its own.
    EXPECT_THROW(ImportFileDownloadService::_getExt({}), AppException);
}

TEST(RestaurarTela, PresentationPageReachesTheScreenWhichRestoresALocalFileAndRestarts) {
    root_app::Root root;
    root.widget->resize(1000, 760);
    root.widget->show();
    // The first screen has to be there before its page can be looked up.
    root_app::esperarPrimeiraTela(root);
    auto *apresentacao = pagina<ApresentacaoAplicativoPage>(root);
    ASSERT_TRUE(apresentacao);

    // A backup of a shop, taken aside; the live file stays without a company.
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e1', '1', 'Loja do Backup')"));
    const QString arquivo = getCustomTemporaryDirectory().filePath(QStringLiteral("backup_20240305_140709.db"));
    BackupController::copiarBanco(arquivo);
    // With the company gone from the live database, the name read at the end can have come from
    // the backup alone.
    db->execute(QStringLiteral("DELETE FROM dados_empresa"));
    // Lets go of this test's hold on the connection before the restore puts another file in its
    // place.
    db.reset();

    QPushButton *restaurar = nullptr;
    for (auto *b : apresentacao->findChildren<QPushButton *>())
        if (b->objectName() == QStringLiteral("restaurarBackup")) restaurar = b;
    ASSERT_TRUE(restaurar);
    pela_janela::clicar(restaurar);
    auto *page = pagina<RestaurarBackupPage>(root);
    ASSERT_TRUE(page);
    root_app::settle();

    // The link is checked only once a restore from it was asked for.
    EXPECT_FALSE(page->erroLink()->isVisible());
    // The link field is still empty, so the click brings up the message for a required field.
    pela_janela::clicar(page->botaoNuvem());
    EXPECT_TRUE(page->erroLink()->isVisible());
    EXPECT_EQ(page->erroLink()->text(), QStringLiteral("Campo obrigatório"));
    pela_janela::clicar(page->campoLink());
    // The text goes through the window to the field that the click focused. The message changes as
    // the link is typed, with no second click on the button.
    pela_janela::digitar(root.widget->window(), QStringLiteral("http://a b"));
    EXPECT_EQ(page->erroLink()->text(), QStringLiteral("Não pode conter espaços em branco."));
    root_app::settle();
    foto(root.widget.get(), QStringLiteral("restaurar_backup_tela"));
    // With an invalid link the click must leave the user on this page.
    pela_janela::clicar(page->botaoNuvem());
    EXPECT_EQ(root.nav().currentPage(), page) << "nothing downloaded";

    int reinicios = 0;
    // Takes the place of the real restart, which would end the test program, and counts the calls.
    // It has to be in place before the restore is started.
    RestartAppUtils::setHandler([&] { ++reinicios; });
    // The chooser is replaced by a function that returns the backup's path at once, so no file
    // dialog has to be driven here.
    RestaurarBackupController::setFileDialogForTesting([arquivo](QWidget *) { return std::optional<QString>(arquivo); });
    // Shared with the callback below, so the text has an owner whenever that runs.
    auto sucesso = std::make_shared<QString>();
    // Waits for the success dialog's button and must be set up before the click that leads to the
    // dialog. The text is read before the button is clicked, as the click closes the dialog.
    pela_janela::quando([] { return static_cast<QWidget *>(botaoDoDialogo("SuccessDialog")); },
                        [sucesso](QWidget *b) {
                            *sucesso = textoDoDialogo(b->window());
                            pela_janela::clicar(b);
                        });
    pela_janela::clicar(page->botaoLocal());
    // The restart is waited for, up to 10 seconds, because it follows the restore and the closing
    // of the success dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reinicios == 1; }, 10000));
    EXPECT_EQ(sucesso->toStdString(), "Backup restaurado com sucesso");
    EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM dados_empresa")), QStringLiteral("Loja do Backup"));
    // Both hooks are static and outlive the test. The restart handler refers to the local
    // reinicios, so it must not stay set after this function returns.
    RestaurarBackupController::setFileDialogForTesting({});
    RestartAppUtils::setHandler({});
}

// A file the program cannot open leaves it on the start-up error page, whose
// "Restaurar Backup" reaches the same screen.
TEST(RestaurarTela, StartUpErrorPageReachesTheScreen) {
    root_app::Root root;
    auto *erro = paginaDeErroDeVersao(root);
    ASSERT_TRUE(erro);
    // Checked first, so a missing button ends the test here and is not passed on to the click.
    ASSERT_TRUE(erro->botao(QStringLiteral("restaurarBackup")));
    pela_janela::clicar(erro->botao(QStringLiteral("restaurarBackup")));
    // Reaching the page is enough here; the restore from it is run in the test above.
    EXPECT_TRUE(pagina<RestaurarBackupPage>(root));
}
