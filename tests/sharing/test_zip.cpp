#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <list>

namespace {

QString writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QString run(const QString &program, const QStringList &args, int *code = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (code) *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An archive written directly with libzip, holding whatever names a hostile sender likes.
QString rawZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries) {
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip reads the buffers at zip_close: they live until then
    std::list<QByteArray> kept;
    for (const auto &[name, bytes] : entries) {
        const QByteArray &copy = kept.emplace_back(bytes);
        zip_source_t *src = zip_source_buffer(z, copy.constData(), zip_uint64_t(copy.size()), 0);
        zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    return path;
}

}  // namespace

TEST(ZipUtils, CreatedArchivesListAndExtractWithUnzip) {
    ScopedBaseDir base;
    QTemporaryDir src;
    QString a = writeFile(src.filePath("relatorio.pdf"), QByteArray(5000, 'a'));
    QString b = writeFile(src.filePath("sub/notas.xml"), "<nfe/>");
    QFileInfo zip = ZipUtils::create("Relatório do dia", {QFileInfo(a), QFileInfo(b)});
    EXPECT_EQ(zip.fileName(), "Relatório do dia.zip");
    EXPECT_EQ(zip.absolutePath(), getCustomTemporaryDirectory().absolutePath());

    int code = -1;
    QString listing = run("unzip", {"-Z1", zip.absoluteFilePath()}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(listing, "relatorio.pdf\nnotas.xml\n");
    QString verbose = run("unzip", {"-v", zip.absoluteFilePath()});
    EXPECT_TRUE(verbose.contains("Defl")) << verbose.toStdString();
    QTemporaryDir out;
    run("unzip", {"-q", zip.absoluteFilePath(), "-d", out.path()}, &code);
    EXPECT_EQ(code, 0);
    QFile x(out.filePath("notas.xml"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "<nfe/>");

    // Whole trees under the folder's own name, sub-folders as entries.
    QFile::setPermissions(b, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFileInfo tree = ZipUtils::createWithDirectory({src.path()}, "backup");
    const QString top = QFileInfo(src.path()).fileName();
    EXPECT_EQ(run("unzip", {"-Z1", tree.absoluteFilePath()}),
              top + "/relatorio.pdf\n" + top + "/sub/\n" + top + "/sub/notas.xml\n");
    EXPECT_TRUE(run("unzip", {"-Z", tree.absoluteFilePath()}).contains("-rwx------"));

    // Our own extraction writes into the temporary folder.
    auto files = ZipUtils::extract(zip);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1].absoluteFilePath(), getCustomTemporaryDirectory().filePath("notas.xml"));
    EXPECT_EQ(files[0].size(), 5000);
}

TEST(ZipUtils, ExtractionRefusesNamesLeavingTheFolder) {
    ScopedBaseDir base;
    QTemporaryDir work;
    QDir target(work.filePath("alvo"));
    QDir().mkpath(target.path());
    for (const QString &bad : {QString("../fora.txt"), QString("a/../../fora.txt"), QString("/tmp/abs.txt"),
                               QString("..\\fora.txt")}) {
        SCOPED_TRACE(bad.toStdString());
        QString zip = rawZip(work.filePath("mau.zip"), {{"ok.txt", "1"}, {bad, "x"}});
        EXPECT_THROW(ZipUtils::extractTo(QFileInfo(zip), target.path()), AppException);
        EXPECT_FALSE(QFile::exists(work.filePath("fora.txt")));
        EXPECT_FALSE(QFile::exists("/tmp/abs.txt") && QFileInfo("/tmp/abs.txt").size() == 1);
    }
    // An entry inside a folder that does not exist fails; folders are not created.
    QString zip = rawZip(work.filePath("pasta.zip"), {{"nova/arquivo.txt", "x"}});
    EXPECT_THROW(ZipUtils::extractTo(QFileInfo(zip), target.path()), AppException);
    EXPECT_FALSE(QDir(target.filePath("nova")).exists());
}
