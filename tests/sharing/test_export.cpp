#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/export_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/main_window.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ExportUtils, LocalCopyRejectedXmlAndNoWindow) {
    ScopedBaseDir base;
    QTemporaryDir dir;
    QFile f(dir.filePath("gerado.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("linha");
    f.close();
    QString copy = TxtUtils::copiarParaPasta(QFileInfo(f.fileName()), dir.path(), "Relatório.txt");
    QFile c(copy);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "linha");

    QFileInfo xml = XmlUtils::writeRejectedXml(QStringLiteral("<nfe>ç</nfe>"));
    EXPECT_EQ(xml.absoluteFilePath(), getCustomTemporaryDirectory().filePath("nota_fiscal_rejeitada.xml"));
    QFile x(xml.absoluteFilePath());
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), QByteArray("<nfe>\xc3\xa7</nfe>"));

    os::setMainWindow(nullptr);
    if (!os::mainWindow()) {
        try {
            TxtUtils::exportar(QFileInfo(f.fileName()), "x");
            FAIL();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), "Não foi possível obter o contexto para solicitação do modo de compartilhamento.");
        }
        EXPECT_THROW(PdfUtils::exportar(QFileInfo(f.fileName()), "x"), AppException);
    }
}
