// The restore's file chooser, opened by a click on "Restaurar arquivo local"
// with the program's language set up as at start: Qt's own texts, the sizes
// and dates of the files listed and the kind of a folder read in Portuguese
// whatever the machine's own language is.
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/shared/services/import_file_download/import_file_download_service.h"
#include "runner/startup.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Stands in for the real restore. The test leaves the chooser with Escape, so a call to this
// service means a cancelled choice still went through, and it fails the test.
class NadaRestaurado : public IRestaurarBackupService {
public:
    void restaurarBackup(const QFileInfo &) override { ADD_FAILURE() << "nothing was chosen"; }
};

// Button and label texts carry '&' before their shortcut letter, so "&Abrir" becomes "Abrir". The
// parameter is a copy, so the widget's own text stays as it is.
QString semAtalho(QString s) { return s.remove(QLatin1Char('&')); }

// A file to create and the texts expected for it: modificado and bytes go to the disk, data and
// tamanho are compared with the list.
struct Arquivo {
    const char *nome;
    QDateTime modificado;
    int bytes;
    QString data, tamanho;  // as the list shows them
};

TEST(RestaurarArquivoLocal, TheFileChooserSpeaksPortuguese) {
    QTemporaryDir casa;
    const QByteArray casaAntes = qgetenv("HOME");
    // Set before the chooser opens. The four entries made below in this folder are the ones the
    // list is waited for.
    qputenv("HOME", casa.path().toUtf8());
    runner::installTranslations(*qApp);

    // The sizes cover three units and the decimal comma: 1536 / 1024 is 1,50 KiB, and 3 MiB plus
    // 300 KiB is 3 + 300 / 1024, shown as 3,29 MiB. 4 July tells day first from month first.
    const Arquivo arquivos[] = {
        {"backup_fim_de_ano.db", QDateTime(QDate(2025, 12, 31), QTime(10, 0)), 1536, QStringLiteral("31/12/2025 10:00"),
         QStringLiteral("1,50 KiB")},
        {"backup_ano_novo.db", QDateTime(QDate(2026, 1, 1), QTime(9, 5)), 5, QStringLiteral("01/01/2026 09:05"),
         QStringLiteral("5 bytes")},
        {"backup_grande.db", QDateTime(QDate(2026, 7, 4), QTime(23, 59)), 3 * 1024 * 1024 + 300 * 1024,
         QStringLiteral("04/07/2026 23:59"), QStringLiteral("3,29 MiB")},
    };
    for (const Arquivo &a : arquivos) {
        QFile f(casa.filePath(QString::fromLatin1(a.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(a.bytes, '\0'));
        f.flush();  // a later write would move the time again
        ASSERT_TRUE(f.setFileTime(a.modificado, QFileDevice::FileModificationTime));
    }
    // The fourth entry, and the one row whose kind must read "Pasta".
    ASSERT_TRUE(QDir(casa.path()).mkdir(QStringLiteral("backups antigos")));

    RestaurarBackupPage page(std::make_shared<RestaurarBackupController>(std::make_shared<NadaRestaurado>(),
                                                                         std::make_shared<ImportFileDownloadService>()));
    page.resize(1000, 760);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    QStringList linhas, cabecalhos, botoes, rotulos;
    QMap<QString, QString> tipos;  // the Tipo column by name
    bool aberto = false;
    // Set up before the click, since a modal dialog running its own event loop can hold the click
    // until it closes.
    pela_janela::quando([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, [&](QWidget *m) {
        aberto = true;
        const Guardado dialogo = static_cast<QFileDialog *>(m);
        // Found by the object name Qt gives the detailed list in its own widget dialog. A native
        // dialog would have no such child.
        const Guardado lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
        // Name, size and date of row i. Column 2, the kind, is kept apart in tipos because a
        // file's kind is checked just for not being a folder's.
        const auto linha = [&](int i) {
            QAbstractItemModel *mo = lista->model();
            const QModelIndex raiz = lista->rootIndex();
            return QStringList{mo->index(i, 0, raiz).data().toString(), mo->index(i, 1, raiz).data().toString(),
                               mo->index(i, 3, raiz).data().toString()};
        };
        // The folder is read in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lista && lista->model()->rowCount(lista->rootIndex()) == 4; }, 20000));
        if (lista) {
            for (int i = 0; i < lista->model()->rowCount(lista->rootIndex()); ++i) {
                linhas << linha(i).join(QLatin1Char('|'));
                const QModelIndex raiz = lista->rootIndex();
                tipos[lista->model()->index(i, 0, raiz).data().toString()] = lista->model()->index(i, 2, raiz).data().toString();
            }
            for (int i = 0; i < 4; ++i) cabecalhos << lista->model()->headerData(i, Qt::Horizontal).toString();
            lista->header()->resizeSections(QHeaderView::ResizeToContents);
        }
        for (auto *b : dialogo->findChild<QDialogButtonBox *>()->buttons()) botoes << semAtalho(b->text());
        for (auto *l : dialogo->findChildren<QLabel *>())
            if (l->isVisible()) rotulos << semAtalho(l->text());
        QApplication::processEvents();
        dialogo->grab().save(pastaDeSaida() + QStringLiteral("/restaurar_arquivo_local.png"));
        // Escape closes the chooser without a choice, which ends the wait below.
        pela_janela::tecla(dialogo, Qt::Key_Escape);
    });
    pela_janela::clicar(page.botaoLocal());
    // Both conditions count: before the chooser opens there is no modal widget either, and aberto
    // turns true while it is still up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return aberto && !QApplication::activeModalWidget(); }, 20000));

    // A row is compared as one text, such as "backup_ano_novo.db|5 bytes|01/01/2026 09:05",
    // wherever it stands in the list.
    for (const Arquivo &a : arquivos)
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(a.nome) + QLatin1Char('|') + a.tamanho + QLatin1Char('|') + a.data))
            << a.nome << " in " << linhas.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(cabecalhos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
    EXPECT_EQ(tipos.value(QStringLiteral("backups antigos")), QStringLiteral("Pasta"));
    for (const Arquivo &a : arquivos) EXPECT_NE(tipos.value(QString::fromLatin1(a.nome)), QStringLiteral("Pasta")) << a.nome;
    // The order of the buttons in a QDialogButtonBox follows the platform's style, so it is taken
    // out of the comparison.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Abrir", "Cancelar"}));
    for (const char *r : {"Procurar em:", "Nome do arquivo:", "Arquivos do tipo:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r << " in " << rotulos.join('|').toStdString();

    // Qt's own texts go back to English for the other tests of this program.
    for (auto *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    qputenv("HOME", casaAntes);
}

}  // namespace
