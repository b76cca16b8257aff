// Config → "Dados da empresa" in the program's own root over a real file, a
// fresh one and one as an earlier build left it: the stored address shows in
// its fields, and a save that changed only the IE keeps it.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_page.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Keeps processing events while it waits and returns as soon as the condition holds, so the limit
// of 20 seconds is spent in full only on a failure.
bool esperar(const std::function<bool()> &condicao, int ms = 20000) { return QTest::qWaitFor(condicao, ms); }

class DadosEmpresaTela : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        // Set ahead of the first database access and withdrawn with nullopt in TearDown, so the
        // test key doesn't carry over to other tests.
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        base_ = std::make_unique<ScopedBaseDir>();
        {
            // The inner block drops this handle before the file may be closed and reopened below.
            auto db = SQFLiteHelper::getDb();
            db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
            ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Teste")));
        }
        if (GetParam()) {
            // The shared connection is closed first so that the separate one works on the file
            // alone. That one ends with this block, before the application opens the file again
            // and meets it in its earlier form.
            SQFLiteHelper::closeDb();
            SqlConnection arquivo(SQFLiteHelper::getPath());
            arquivo_anterior::comoArquivoAnterior(arquivo);
        }
        // Created after the database is prepared, because the application reads the file while it
        // starts.
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1100, 800);
        widget_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
        // Start-up gets 60 seconds instead of the usual 20, since it includes opening the database
        // and, for the second parameter, bringing an earlier file up to date.
        ASSERT_TRUE(esperar([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, 60000))
            << nav().currentPath().toStdString();
    }
    void TearDown() override {
        // The order matters: the widgets go first while their database is still there, then the
        // connection is closed, and the base directory is released last.
        widget_.reset();
        SQFLiteHelper::closeDb();
        base_.reset();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
        ErrorDialog::setBeeper({});
    }
    modular::Navigator &nav() { return widget_->navigator(); }
    // Asked for anew at each use, because navigation replaces the current page and a kept pointer
    // would refer to the old one.
    QWidget *pagina() { return nav().currentPage(); }

    // The settings hub's entry of that title, clicked where it shows.
    void itemDoHub(const QString &titulo) {
        Guardado<menu::MenuItemWidget> item = nullptr;
        ASSERT_TRUE(esperar([&] {
            // Cleared on each pass so that an item found in an earlier pass isn't taken for a
            // current match. The title alone is not enough: the item must also be visible to be
            // clicked.
            item = nullptr;
            for (auto *w : pagina()->findChildren<menu::MenuItemWidget *>())
                if (w->item().title == titulo && w->isVisible()) item = w;
            return item != nullptr;
        }));
        // Climbs through the parents and lets each enclosing scroll area bring the item into view,
        // since the click lands on a position in the window.
        for (QWidget *w = item->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(item);
        // Lets the scrolling take effect before the click position is used.
        QApplication::processEvents();
        pela_janela::clicar(item);
    }

    std::unique_ptr<ScopedBaseDir> base_;
    std::unique_ptr<AppWidget> widget_;
};

TEST_P(DadosEmpresaTela, TheStoredAddressShowsAndASaveOfTheIeKeepsIt) {
    Guardado<QWidget> config = nullptr;
    ASSERT_TRUE(esperar([&] { return (config = pagina()->findChild<QWidget *>(QStringLiteral("BtnConfig"))) && config->isVisible(); }));
    QTest::qWait(450);  // the dashboard's tiles take no tap right after it opens
    pela_janela::clicar(config);
    ASSERT_TRUE(esperar([&] { return nav().currentPath().startsWith(QLatin1String("/configuracoes")); }));
    // Kept so that the return to this path can later show that the save closed the page.
    const QString hub = nav().currentPath();
    itemDoHub(QStringLiteral("Dados da empresa"));
    Guardado<DadosEmpresaPage> page = nullptr;
    ASSERT_TRUE(esperar([&] {
        // The cast gives null while another page is current. Waiting for loading to end as well
        // keeps the fields from being read before the record has filled them.
        page = qobject_cast<DadosEmpresaPage *>(pagina());
        return page && page->isVisible() && !page->controller().loading.value();
    })) << nav().currentPath().toStdString();
    QTest::qWait(100);
    EnderecoWidget *e = page->endereco();
    // Holds the texts as they are before any edit. The comparisons below are not fatal, so one run
    // reports each wrong field by its label.
    struct Campo {
        const char *rotulo;
        QString texto, esperado;
    };
    const std::vector<Campo> campos{{"CEP", e->cep()->text(), QStringLiteral("80020-310")},
                                    {"Logradouro", e->logradouro()->text(), QStringLiteral("Rua XV de Novembro")},
                                    {"Número", e->numero()->text(), QStringLiteral("1000")},
                                    {"Bairro", e->bairro()->text(), QStringLiteral("Centro")},
                                    {"Cidade", e->cidade()->text(), QStringLiteral("Curitiba-PR")},
                                    {"IE", page->campo(QStringLiteral("inscricaoEstadual"))->text(), QStringLiteral("9012345678")}};
    for (const Campo &c : campos) EXPECT_EQ(c.texto, c.esperado) << c.rotulo;
    // The parameter becomes 0 or 1 in the file name, so the two runs don't overwrite each other's
    // picture.
    const QImage tela = screenshot::save(widget_.get(), pastaDeSaida() + QStringLiteral("/dados_empresa_endereco_") +
                                                            QString::number(GetParam()) + QStringLiteral(".png"));
    // A field can hold the right text and still not paint it, so the picture is checked as well as
    // text().
    EXPECT_TRUE(screenshot::textDrawn(widget_.get(), tela, QStringLiteral("Rua XV de Novembro")));

    // Only the IE changes: typed over the old one, then the app bar's save.
    const Guardado<QLineEdit> ie = page->campo(QStringLiteral("inscricaoEstadual"))->edit();
    for (QWidget *w = ie->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(ie);
    QApplication::processEvents();
    // The click gives the field the focus; the key press that follows goes to the window, which
    // passes it on to the focused widget.
    pela_janela::clicar(ie);
    // Selects the old number so that typing replaces it; otherwise its digits would stay in the
    // field beside the new ones.
    QTest::keyClick(ie->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    pela_janela::digitar(ie, QStringLiteral("1234567890"));
    pela_janela::clicar(page->scaffold()->saveButton());
    // Both conditions are needed: the page must have returned to the hub, and no dialog may be
    // left open over it.
    ASSERT_TRUE(esperar([&] { return nav().currentPath() == hub && !QApplication::activeModalWidget(); }))
        << nav().currentPath().toStdString();

    // Reads the row directly instead of through the form. The LEFT JOIN keeps the company row even
    // if its city id matches nothing; the code would then be NULL, read as 0, and fail on its own
    // line below.
    const auto linhas = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT e.inscricao_estadual, e.logradouro, e.numero, e.cep, e.bairro, c.codigo_cidade "
                       "FROM dados_empresa e LEFT JOIN cidade c ON c.id_cidade = e.id_cidade WHERE e.data_hora_deletado IS NULL"));
    // One active row shows that the save updated the record and did not add a second. Being fatal,
    // it also guards first().
    ASSERT_EQ(linhas.size(), 1);
    const auto &r = linhas.first();
    EXPECT_EQ(r.value("inscricao_estadual").toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(r.value("logradouro").toString(), QStringLiteral("Rua XV de Novembro"));
    EXPECT_EQ(r.value("numero").toString(), QStringLiteral("1000"));
    EXPECT_EQ(r.value("cep").toString(), QStringLiteral("80020-310"));
    EXPECT_EQ(r.value("bairro").toString(), QStringLiteral("Centro"));
    // Comparing the code from the joined table shows that the stored id still leads to the same
    // city row, which a check for a non-empty id would not.
    EXPECT_EQ(r.value("codigo_cidade").toInt(), 4106902);
}

// The generator turns the parameter into the test's suffix: false becomes "novo", the fresh file,
// and true becomes "anterior".
INSTANTIATE_TEST_SUITE_P(Arquivos, DadosEmpresaTela, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "anterior" : "novo"; });

}  // namespace
