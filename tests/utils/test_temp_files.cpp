#include "app/shared/extensions/directory_extension.h"
#include "app/shared/extensions/file_extension.h"
#include "app/shared/extensions/file_system_entity_extension.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "app/shared/utils/restart_app_utils.h"
#include "app/shared/utils/rotinas_utils.h"
#include "platform/os/paths.h"

#include "tests/utils/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a file of `size` bytes last modified `age` ago.
QString makeFile(const QString &path, qint64 ageSeconds, int size = 4) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    f.close();
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    f.close();
    return path;
}

constexpr qint64 kDay = 86400;

// A base folder whose own path holds the words the housekeeping looks for in names.
class HousekeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = root_.path() + "/backup deletado/zantrel";
        os::Paths::setBaseDirForTesting(base_);
        temp_ = getCustomTemporaryDirectory().path();
        db_ = os::Paths::databaseDir();
        RotinasUtils::setPontosRestauracaoProvider(nullptr);
    }
    void TearDown() override {
        RotinasUtils::setPontosRestauracaoProvider(nullptr);
        os::Paths::setBaseDirForTesting(previous_);
    }
    QString previous_ = os::Paths::baseDir();
    QTemporaryDir root_;
    QString base_, temp_, db_;
};

}  // namespace

TEST(FileExtensions, NamesExtensionsAndPicks) {
    EXPECT_EQ(FileExtension::nameWithoutExtension("/a/b.c/quelto_db.db"), "quelto_db");
    EXPECT_EQ(FileExtension::nameWithoutExtension("/a/quelto_db_deletado_2024-03-05T14-07-09.123456.db"),
              "quelto_db_deletado_2024-03-05T14-07-09");
    EXPECT_EQ(FileExtension::nameWithoutExtension("sem_extensao"), "sem_extensao");
    EXPECT_TRUE(FileSystemEntityExtension::isOfExtension("/x/RELATORIO.PDF", ".pdf"));
    EXPECT_FALSE(FileSystemEntityExtension::isOfExtension("/x.pdf/arquivo", ".pdf"));
    EXPECT_FALSE(FileSystemEntityExtension::isOfExtension("/x/arquivo.pdf.zip", ".pdf"));
    EXPECT_TRUE(FileSystemEntityExtension::nameContains("/x/Backup_1.db", "backup"));
    EXPECT_FALSE(FileSystemEntityExtension::nameContains("/backup/dados.db", "backup"));

    QTemporaryDir dir;
    const QString a = makeFile(dir.path() + "/a.txt", 3 * kDay, 10);
    const QString b = makeFile(dir.path() + "/b.txt", 1 * kDay, 30);
    const QString c = makeFile(dir.path() + "/c.txt", 5 * kDay, 30);
    const QList<QFileInfo> files{QFileInfo(a), QFileInfo(b), QFileInfo(c)};
    EXPECT_EQ(ListFileExtension::mostRecent(files)->filePath(), b);
    EXPECT_EQ(ListFileExtension::biggest(files)->filePath(), b);  // first on a tie
    EXPECT_FALSE(ListFileExtension::mostRecent({}).has_value());
    EXPECT_FALSE(ListFileExtension::biggest({}).has_value());
    EXPECT_EQ(FileExtension::daysSinceLastModified(QFileInfo(a)), 3);

    const QString copy = dir.path() + "/copia.txt";
    makeFile(copy, 0, 100);
    FileExtension::copyFromOtherFile(copy, b);
    EXPECT_EQ(QFileInfo(copy).size(), 30);
    EXPECT_THROW(FileExtension::copyFromOtherFile(copy, dir.path() + "/nao_existe"), AppException);
}

TEST(FileExtensions, BuscarArquivos) {
    QTemporaryDir dir;
    const QString root = dir.path();
    makeFile(root + "/backup_1.db", 0);
    makeFile(root + "/sub/backup_2.zip", 0);
    makeFile(root + "/sub/dados.zip", 0);
    makeFile(root + "/backup/dados.db", 0);  // only its folder says backup
    makeFile(root + "/nota.xml", 0);
    auto names = [](const QList<QFileInfo> &files) {
        QStringList out;
        for (const auto &f : files) out << f.fileName();
        return out;
    };
    EXPECT_EQ(names(DirectoryExtension::buscarArquivos(root, {".db", ".zip"}, "backup")),
              (QStringList{"backup_1.db", "backup_2.zip"}));
    QStringList all = names(DirectoryExtension::buscarArquivos(root));
    all.sort();
    EXPECT_EQ(all, (QStringList{"backup_1.db", "backup_2.zip", "dados.db", "dados.zip", "nota.xml"}));
    QStringList zips = names(DirectoryExtension::buscarArquivos(root, {".zip"}));
    zips.sort();
    EXPECT_EQ(zips, (QStringList{"backup_2.zip", "dados.zip"}));
    EXPECT_EQ(DirectoryExtension::buscarArquivos(root, {}, "nota").size(), 1);
    EXPECT_TRUE(DirectoryExtension::buscarArquivos(root + "/nao_existe").isEmpty());
}

TEST_F(HousekeepingTest, TemporaryFolderIsUnderTheBaseFolder) {
    EXPECT_EQ(QDir(temp_).absolutePath(), QDir(base_ + "/temp").absolutePath());
    EXPECT_TRUE(QFileInfo(temp_).isDir());
}

TEST_F(HousekeepingTest, OldTemporaryFilesGo) {
    const QString fresh = makeFile(temp_ + "/relatorio_novo.pdf", 9 * kDay + 23 * 3600);
    const QString old = makeFile(temp_ + "/relatorio_velho.pdf", 10 * kDay + 60);
    const QString nested = makeFile(temp_ + "/xml/nota.xml", 12 * kDay);
    const QString zip = makeFile(temp_ + "/dados.zip", 3 * kDay);
    deleteTempFilesExcess();
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(nested));
    EXPECT_TRUE(QFile::exists(zip));
}

TEST_F(HousekeepingTest, StartUpRoutine) {
    // Temporary folder: backup copies go whatever their age; other files only when old.
    const QString backup = makeFile(temp_ + "/backup_20240305_140709.db", 0);
    const QString unpacked = makeFile(temp_ + "/restaurar/backup_1.db", 60);
    const QString dados = makeFile(temp_ + "/dados.zip", 2 * kDay);
    const QString notes = makeFile(temp_ + "/backup_notas.txt", 0);
    // Database folder: every database set aside and the newest backup stay.
    const QString live = makeFile(db_ + "/quelto_db.db", 0);
    const QString settings = makeFile(db_ + "/preferencias.json", 30 * kDay);
    const QString del1 = makeFile(db_ + "/quelto_db_deletado_2024-03-01T10-00-00.000.db", 3 * kDay);
    const QString del2 = makeFile(db_ + "/quelto_db_deletado_2024-03-02T10-00-00.000.db", 2 * kDay);
    const QString del3 = makeFile(db_ + "/quelto_db_deletado_2024-03-03T10-00-00.000.db", 1 * kDay);
    const QString bak1 = makeFile(db_ + "/copia_backup_antiga.db", 4 * kDay);
    const QString bak2 = makeFile(db_ + "/copia_backup_nova.db", 1 * kDay);
    // Restore points: 2, 5 and 20 days old with growing sizes, plus the current one.
    const QString points = db_ + "/backup_ativacao_cloud";
    const QString p2 = makeFile(points + "/ponto_2.db", 2 * kDay, 10);
    const QString p5 = makeFile(points + "/ponto_5.db", 5 * kDay, 30);
    const QString p20 = makeFile(points + "/ponto_20.db", 20 * kDay, 50);
    const QString current = makeFile(points + "/quelto_db.db", 25 * kDay, 5);
    RotinasUtils::setPontosRestauracaoProvider([points] { return QDir(points).entryInfoList(QDir::Files); });

    QStringList progress;
    RotinasUtils::limparArquivosTemporarios([&](const QString &t) { progress << t; });

    for (const QString &kept : {dados, notes, live, settings, del1, del2, del3, bak2, p2, p5, current})
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    for (const QString &gone : {backup, unpacked, bak1, p20})
        EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();

    // 2 temp backups + 1 backup + 2 restore points (p20, current) = 5 counted,
    // the live-database name is then spared.
    QStringList expected{QString::fromUtf8("Limpando arquivos temporários..."), "Verificando backups..."};
    for (int i = 1; i <= 4; ++i) expected << QString::fromUtf8("Deletando arquivos temporários %1 de 5...").arg(i);
    EXPECT_EQ(progress, expected);
}

// A first download cut short leaves its restore point under the plain name
// until it is resumed: however old or small, the housekeeping keeps it, or a
// cancel of the resumed download would find none (or a copy of the emptied
// file) to go back to.
TEST_F(HousekeepingTest, TheRestorePointOfADownloadUnderWayIsKept) {
    const QString points = db_ + "/backup_ativacao_cloud";
    const QString emCurso = makeFile(points + "/ponto_restauracao.db", 12 * kDay, 5);
    const QString maior = makeFile(points + "/ponto_restauracao_20240302_100000.db", 2 * kDay, 50);
    const QString recente = makeFile(points + "/ponto_restauracao_20240303_100000.db", 1 * kDay, 10);
    const QString antigo = makeFile(points + "/ponto_restauracao_20240201_100000.db", 30 * kDay, 100);
    RotinasUtils::setPontosRestauracaoProvider([points] { return QDir(points).entryInfoList(QDir::Files); });

    RotinasUtils::limparArquivosTemporarios(nullptr);
    for (const QString &kept : {emCurso, maior, recente}) EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    EXPECT_FALSE(QFile::exists(antigo));
}

// A restore stopped part-way (the program killed) leaves its prepared copy
// with its journal and half-written copies behind: the next start removes
// them, and a half-written copy of the previous database never takes the
// place of the newest complete one.
TEST_F(HousekeepingTest, StartRemovesWhatAnInterruptedRestoreLeft) {
    const QString live = makeFile(db_ + "/quelto_db.db", 0, 100);
    const QString anterior = makeFile(db_ + "/quelto_db_deletado_2024-03-03T10-00-00.000.db", 2 * kDay, 100);
    const QStringList sobras{
        makeFile(db_ + "/quelto_db.db.restaurando", 60, 100),
        makeFile(db_ + "/quelto_db.db.restaurando-journal", 60, 50),
        makeFile(db_ + "/quelto_db_deletado_2024-03-05T14-07-09.123456.db.tmp", 30, 40),
        makeFile(db_ + "/quelto_db.db.tmp", 30, 40),
    };
    // Names alike that are not a restore's.
    const QString outro = makeFile(db_ + "/notas.tmp", 0);
    const QString ponto = makeFile(db_ + "/backup_ativacao_cloud/quelto_db.db.tmp", 0);

    RotinasUtils::limparArquivosTemporarios(nullptr);
    for (const QString &gone : sobras) EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    for (const QString &kept : {live, anterior, outro, ponto}) EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    EXPECT_EQ(QFileInfo(live).size(), 100);
}

// A database set aside beside the live one may be all that is left of the
// shop's data: the damaged file a repair kept, the file the reset of the
// start-up error page set aside (it would not open) and the one a restore
// set aside after it (the reset's empty file). None is thinned out, however
// old or many, journals with them; a copy of one cut short still goes.
TEST_F(HousekeepingTest, EveryDatabaseSetAsideStays) {
    const QString live = makeFile(db_ + "/quelto_db.db", 0);
    const QStringList guardados{
        makeFile(db_ + "/quelto_db_corrompido_deletado_2024-03-01T10-00-00.000.db", 30 * kDay),
        makeFile(db_ + "/quelto_db_corrompido_deletado_2024-03-01T10-00-00.000.db-journal", 30 * kDay),
        makeFile(db_ + "/quelto_db_deletado_2024-03-02T10-00-00.000.db", 20 * kDay),
        makeFile(db_ + "/quelto_db_deletado_2024-03-02T10-00-00.000.db-journal", 20 * kDay),
        makeFile(db_ + "/quelto_db_deletado_2024-03-02T10-05-00.000.db", 20 * kDay),
        makeFile(db_ + "/quelto_db_deletado_2024-03-03T10-00-00.000.db", 1 * kDay),
    };
    const QStringList parciais{
        makeFile(db_ + "/quelto_db_corrompido_deletado_2024-03-04T10-00-00.000.db.tmp", 60),
        makeFile(db_ + "/quelto_db_deletado_2024-03-04T10-00-00.000.db.tmp", 60),
    };

    for (int inicio = 0; inicio < 2; ++inicio) {
        RotinasUtils::limparArquivosTemporarios(nullptr);
        EXPECT_TRUE(QFile::exists(live));
        for (const QString &kept : guardados) EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
        for (const QString &gone : parciais) EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    }
}

TEST_F(HousekeepingTest, NeverThrows) {
    RotinasUtils::setPontosRestauracaoProvider([]() -> QList<QFileInfo> { throw std::runtime_error("falhou"); });
    QStringList progress;
    EXPECT_NO_THROW(RotinasUtils::limparArquivosTemporarios([&](const QString &t) { progress << t; }));
    EXPECT_EQ(progress.size(), 2);
    EXPECT_NO_THROW(RotinasUtils::limparArquivosTemporarios(nullptr));
}

TEST(RestartAppUtils, RunsTheRegisteredHandler) {
    int calls = 0;
    RestartAppUtils::setHandler([&] { ++calls; });
    RestartAppUtils::restart();
    EXPECT_EQ(calls, 1);
    RestartAppUtils::setHandler(nullptr);
    EXPECT_NO_THROW(RestartAppUtils::restart());
}
