// The automatic-weighing app's settings on a real database file; the cloud
// side through a fake of its sync service.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"
#include "app/modules/pesagem_automatica/pages/pesagem_automatica_page.h"
#include "app/modules/pesagem_automatica/pesagem_automatica_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/balanca/shots.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/list/default_list.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/clique_janela.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QListView>
#include <QToolButton>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Plays the cloud side by returning the record unchanged, as if accepted, and keeps each call with
// its verb in order. The tests read enviados to tell a first save (POST) from a later one (PUT),
// or to see that nothing was sent.
class SincConfig : public IPesagemAutomaticaConfigSincService {
public:
    PesagemAutomaticaConfigDto post(const PesagemAutomaticaConfigDto &r) override { return answer(r, "POST"); }
    PesagemAutomaticaConfigDto put(const PesagemAutomaticaConfigDto &r) override { return answer(r, "PUT"); }
    std::vector<std::pair<std::string, PesagemAutomaticaConfigDto>> enviados;

private:
    PesagemAutomaticaConfigDto answer(PesagemAutomaticaConfigDto r, const char *m) {
        enviados.emplace_back(m, r);
        return r;
    }
};

// Fills the controller's constructor for tests that never link a device. Linking throws, so a test
// that strayed into it would notice, and the list of links is always empty.
class SemVinculacao : public IPesagemAutomaticaService {
public:
    PesagemAutomaticaVinculacaoDto vincularPesagemAutomatica(const QString &) override { throw AppException(QStringLiteral("x")); }
    std::vector<PesagemAutomaticaVinculacaoDto> getAll() const override { return {}; }
    PesagemAutomaticaVinculacaoDto saveOrUpdate(PesagemAutomaticaVinculacaoDto r) override { return r; }
    void deleteRecord(PesagemAutomaticaVinculacaoDto) override {}
};

class PesagemAutomaticaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the database is opened and dropped after it is closed, so the directory
        // outlives the open file.
        dir_ = std::make_unique<ScopedBaseDir>();
        os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, QString(32, 'c'));
        os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QString(16, 'i'));
        // Online state and cloud sync are both forced on, so a save takes the path through the
        // sync fake whatever the network of the machine running the tests.
        ConnectivityUtils::setOnlineForTesting(true);
        BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
        ErrorDialog::setBeeper([] {});
        db_ = SQFLiteHelper::getDb();
        // Takes whichever unit, group and subgroup the new database already holds. The unit of the
        // stored row does not matter here, because these tests hand the controller the in-memory
        // products, whose decimals are set by produto().
        const QString unidade = um(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade LIMIT 1"));
        const QString grupo = um(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo LIMIT 1"));
        const QString subgrupo = um(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1"));
        int codigo = 1;
        // Iterates over pointers so that the generated id is written back into the fixture's own
        // products; the ids passed to the controller then match the rows inserted here.
        for (auto *p : {&kg1, &kg2, &un}) {
            p->fields.id = generateUuidV1();
            db_->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_grupo, "
                                        "id_prod_subgrupo, origem_mercadoria, codigo_produto) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                         {*p->fields.id, p->descricao, unidade, grupo, subgrupo, codigo++});
        }
        // One service is shared by every controller a test creates, so a later controller reads
        // what an earlier one saved.
        config = std::make_shared<PesagemAutomaticaConfigService>(std::make_shared<PesagemAutomaticaConfigRepository>(), sinc);
    }
    void TearDown() override {
        // These hooks are process-wide, so each one set in SetUp is undone here, or it would carry
        // over into other tests of the same program.
        ErrorDialog::setBeeper({});
        BaseDtoFields::setCloudSyncActiveQuery({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, std::nullopt);
        os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
        // The order matters: this handle is released first, then the helper closes the database,
        // and only then does the directory go.
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // Returns the first column of the first row as text. The query must yield a row, since first()
    // needs one; COUNT(*) always does.
    QString um(const QString &sql) { return db_->query(sql).first().first().toString(); }
    // The number of decimals decides which slot accepts the product: 3 makes it one sold by "Kg",
    // 0 one sold by "Unidade".
    static ProdutoDto produto(const char *descricao, int casas) {
        ProdutoDto p;
        p.descricao = QString::fromUtf8(descricao);
        p.prodUnidade.numeroCasasDecimais = casas;
        return p;
    }
    // Without a selector a test sets products through aplicarProduto directly. The closing
    // callback increments fechou, so the tests can tell a finished save from a refused one; it
    // captures the fixture, which must still be alive when the controller closes.
    std::shared_ptr<PesagemAutomaticaController> novoController(PesagemAutomaticaController::SeletorProduto seletor = {}) {
        return std::make_shared<PesagemAutomaticaController>(std::make_shared<SemVinculacao>(), config, std::move(seletor),
                                                             [this] { ++fechou; });
    }
    // Turns a refusal into its message. An empty result means that f ran through; exceptions of
    // other types are not caught and fail the test.
    static QString erro(const std::function<void()> &f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    // Keeps the store's order, which the tests compare exactly. Products marked as deleted are
    // left out unless asked for, and then carry a suffix so that a mark shows up in the
    // comparison.
    std::vector<QString> produtos(const PesagemAutomaticaController &c, bool comDeletados = false) {
        std::vector<QString> out;
        for (const auto &p : c.configStore->produtos.value())
            if (comDeletados || !p->base.isDeleted())
                out.push_back(p->descricaoProduto + (p->base.isDeleted() ? QStringLiteral(" (deletado)") : QString()));
        return out;
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<SincConfig> sinc = std::make_shared<SincConfig>();
    std::shared_ptr<PesagemAutomaticaConfigService> config;
    // Two products by weight allow one to replace the other in the same slot; the third fits only
    // the slot for units.
    ProdutoDto kg1 = produto("Bufê a kg", 3), kg2 = produto("Bufê a kg noite", 3), un = produto("Bufê Livre", 0);
    int fechou = 0;
};

TEST_F(PesagemAutomaticaTest, SlotsKeepOneLiveProductAndStoredOnesComeBackDeleted) {
    auto c = novoController();
    c->load();
    EXPECT_TRUE(c->configStore->senha.value().isEmpty());
    EXPECT_FALSE(c->configStore->produtoBuffetLivreHabilitado.value());
    EXPECT_TRUE(c->configStore->produtos.value().empty());

    // Units that do not fit their slot change nothing.
    EXPECT_EQ(erro([&] { c->aplicarProduto(true, un); }), QStringLiteral("O produto selecionado deverá ser do tipo \"Kg\"."));
    EXPECT_EQ(erro([&] { c->aplicarProduto(false, kg1); }),
              QStringLiteral("O produto selecionado deverá ser do tipo \"Unidade\"."));
    EXPECT_TRUE(c->configStore->produtos.value().empty());
    // With a valid password set, the missing product is the only thing left for the save to
    // refuse.
    c->setSenha(QStringLiteral("0420"));
    EXPECT_EQ(erro([&] { c->save(); }), QStringLiteral("Selecione um produto para salvar a configuração."));
    // A refused save must also clear the loading flag, or the page would stay busy, and it must
    // leave both the cloud and the table untouched.
    EXPECT_FALSE(c->loading.value());
    EXPECT_TRUE(sinc->enviados.empty());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM config_pesagem_automatica")), QStringLiteral("0"));

    // A then B before saving: A was never stored, only B stays.
    c->aplicarProduto(true, kg1);
    c->aplicarProduto(true, kg2);
    // The first argument chooses the slot: true is the main product by weight, false the buffet
    // product. Filling one leaves the other as it was.
    c->aplicarProduto(false, un);
    EXPECT_EQ(produtos(*c), (std::vector<QString>{QStringLiteral("Bufê a kg noite"), QStringLiteral("Bufê Livre")}));
    EXPECT_TRUE(c->formChanged);
    c->configStore->setProdutoBuffetLivreHabilitado(true);
    // The text form of the store must not reveal the password.
    EXPECT_FALSE(c->configStore->toString().contains(QStringLiteral("0420")));
    c->save();
    // One call in total: the refused save above did not close the page, this one did.
    EXPECT_EQ(fechou, 1);
    ASSERT_EQ(sinc->enviados.size(), 1u);
    EXPECT_EQ(sinc->enviados[0].first, "POST");
    const QString coluna = um(QStringLiteral("SELECT senha FROM config_pesagem_automatica"));
    // The column holds the password encrypted. One 16-byte AES block, enough for four characters
    // with padding, takes 24 characters in Base64.
    EXPECT_EQ(coluna.size(), 24);
    EXPECT_NE(coluna, QStringLiteral("0420"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM pesagem_automatica_produto")), QStringLiteral("2"));

    // Stored B replaced by A marks B deleted; back to B clears it and drops the unsaved A.
    auto d = novoController();
    // A fresh controller has an empty store, so the values below come from the database and the
    // password has been decrypted on the way.
    d->load();
    EXPECT_EQ(d->configStore->senha.value(), QStringLiteral("0420"));
    EXPECT_TRUE(d->configStore->produtoBuffetLivreHabilitado.value());
    EXPECT_EQ(produtos(*d), (std::vector<QString>{QStringLiteral("Bufê a kg noite"), QStringLiteral("Bufê Livre")}));
    d->aplicarProduto(true, kg1);
    // The replaced product keeps its place and only gains the mark, while the new one is appended
    // after the untouched buffet product.
    EXPECT_EQ(produtos(*d, true), (std::vector<QString>{QStringLiteral("Bufê a kg noite (deletado)"), QStringLiteral("Bufê Livre"),
                                                        QStringLiteral("Bufê a kg")}));
    d->aplicarProduto(true, kg2);
    EXPECT_EQ(produtos(*d, true), (std::vector<QString>{QStringLiteral("Bufê a kg noite"), QStringLiteral("Bufê Livre")}));
    // Replaces it once more, so that the save carries a stored product marked as deleted together
    // with a new one.
    d->aplicarProduto(true, kg1);
    d->save();
    ASSERT_EQ(sinc->enviados.size(), 2u);
    // The settings record already exists, so the second save updates it instead of creating
    // another.
    EXPECT_EQ(sinc->enviados[1].first, "PUT");

    // Read back: the replaced product is a deleted row, the page shows only live ones.
    const auto lido = config->getFirst();
    ASSERT_TRUE(lido);
    // Three rows: the replaced product, the buffet product and the new main one. Deletion is a
    // mark on the row, so the count does not drop.
    ASSERT_EQ(lido->produtos.size(), 3u);
    int deletados = 0;
    for (const auto &p : lido->produtos) {
        // Adds 1 for a deleted row and 0 for a live one.
        deletados += p.fields.isDeleted();
        EXPECT_EQ(p.idPesagemAutomaticaConfig, lido->fields.id);
    }
    EXPECT_EQ(deletados, 1);
    auto e = novoController();
    e->load();
    // Two rows now belong to the main slot, and produtoVivo must pass over the deleted one.
    EXPECT_EQ(e->configStore->produtoVivo(true)->descricaoProduto, QStringLiteral("Bufê a kg"));
}

TEST_F(PesagemAutomaticaTest, PasswordRules) {
    // An empty result means the password is valid. A lone space counts as missing and gets the
    // required-field text instead of the length text.
    EXPECT_EQ(PesagemAutomaticaController::validarSenha(QStringLiteral(" ")), QStringLiteral("Campo obrigatório"));
    // The first three are too short; 12a4 has the right length but contains a letter.
    for (const char *s : {"1", "12", "123", "12a4"})
        EXPECT_EQ(PesagemAutomaticaController::validarSenha(QString::fromLatin1(s)),
                  QStringLiteral("Senha deve ter de 4 digítos numéricos"))
            << s;
    // The leading zero counts as a digit, so the password has to be handled as text and not as a
    // number.
    EXPECT_FALSE(PesagemAutomaticaController::validarSenha(QStringLiteral("0420")));
}

TEST_F(PesagemAutomaticaTest, PageChoosesProductsByTapsAndShowsRefusals) {
    std::optional<ProdutoDto> escolha;
    // Stands in for the product list: it answers at once with whatever escolha holds at the time
    // of the click, so each step sets escolha first and then clicks.
    auto c = novoController([&](std::function<void(std::optional<ProdutoDto>)> r) { r(escolha); });
    PesagemAutomaticaPage page(c);
    page.resize(480, 640);
    page.show();
    testing_ui::waitFor([&] { return !c->loading.value(); });
    EXPECT_TRUE(page.produtoPrincipal()->text().contains(QStringLiteral("Selecione um produto")));
    // The buffet slot stays disabled until its checkbox is ticked.
    EXPECT_FALSE(page.buffetLivre()->isEnabled());

    escolha = kg1;
    QTest::mouseClick(page.produtoPrincipal(), Qt::LeftButton);
    EXPECT_TRUE(page.produtoPrincipal()->text().contains(QStringLiteral("Bufê a kg")));
    page.habilitarBuffet()->click();
    EXPECT_TRUE(page.buffetLivre()->isEnabled());
    EXPECT_TRUE(c->configStore->produtoBuffetLivreHabilitado.value());

    QString mostrado;
    // Registered before the click, because the refusal appears in a modal dialog that has to be
    // read and closed while the click is still being handled. Pressing its buttons closes it, and
    // mostrado keeps the text for the check afterwards.
    testing_ui::whenModal([&](QWidget *d) {
        mostrado = textosDe(d);
        for (auto *b : d->findChildren<QPushButton *>()) b->click();
    });
    // A product by weight offered to the slot for units, which must refuse it.
    escolha = kg2;
    QTest::mouseClick(page.buffetLivre(), Qt::LeftButton);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("O produto selecionado deverá ser do tipo \"Unidade\".")));
    escolha = un;
    QTest::mouseClick(page.buffetLivre(), Qt::LeftButton);
    EXPECT_TRUE(page.buffetLivre()->text().contains(QStringLiteral("Buffet Livre\nBufê Livre")));
    page.habilitarBuffet()->click();  // off again: the product stays in the settings
    EXPECT_FALSE(page.buffetLivre()->isEnabled());
    EXPECT_TRUE(c->configStore->produtoVivo(false));
    page.habilitarBuffet()->click();
    // Lets pending events and repaints run before the picture is taken.
    QTest::qWait(20);
    page.grab().save(shotPath("pesagem_automatica"));

    // The help dialog needs its own handler, again set before it opens. This one presses only the
    // button named OK.
    testing_ui::whenModal([&](QWidget *d) {
        mostrado = textosDe(d);
        d->grab().save(shotPath("pesagem_automatica_ajuda"));
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->objectName() == QStringLiteral("OK")) b->click();
    });
    PesagemAutomaticaPage::ajuda(&page);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("• Informar o código de vinculação gerado pelo aplicativo."))) << mostrado.toStdString();
}

// The page in the program: the product tapped in the product list fills the
// slot, and one save writes the settings row and its product row.
TEST(PesagemAutomaticaNoPrograma, TheProductTappedInTheListFillsTheSlotAndTheSaveWritesBothTables) {
    // Runs without the fixture and its fakes: the services come from AppModule, so only the keys,
    // the beeper and the database are prepared here. Being declared first, the directory is
    // destroyed last.
    ScopedBaseDir base;
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, QString(32, 'c'));
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QString(16, 'i'));
    ErrorDialog::setBeeper([] {});
    auto db = SQFLiteHelper::getDb();
    auto um = [&](const QString &sql) { return db->query(sql).first().first().toString(); };
    const QString idKg = generateUuidV1();
    // Here the unit has to be KG, unlike in the fixture: the program loads the product from the
    // database, and the main slot accepts only products sold by weight.
    db->execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_grupo, "
                               "id_prod_subgrupo, origem_mercadoria, codigo_produto) VALUES (?, ?, 'Bufê a kg', ?, ?, ?, 0, 1)"),
                {idKg, dateTimeToIso(QDateTime::currentDateTime()),
                 um(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'KG'")),
                 um(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo LIMIT 1")),
                 um(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo LIMIT 1"))});
    {
        // The inner block destroys the whole program window before the tables are read and the
        // database is closed.
        AppWidget app([] { return std::make_shared<AppModule>(); });
        app.resize(900, 700);
        app.show();
        auto &nav = app.navigator();
        // The program starts at "/" and leaves it by itself; the settings page is pushed only
        // after that move, so that the start does not navigate over it.
        ASSERT_TRUE(testing_ui::waitFor([&] { return nav.currentPath() != QLatin1String("/"); }, 10000));
        const QString rota = QStringLiteral("/configuracoes/pesagem_automatica_config/");
        ASSERT_TRUE(nav.push(rota));
        const Guardado page = qobject_cast<PesagemAutomaticaPage *>(nav.currentPage());
        ASSERT_TRUE(page);
        ASSERT_TRUE(testing_ui::waitFor([&] { return page->produtoPrincipal()->isVisible(); }));
        EXPECT_TRUE(page->produtoPrincipal()->text().contains(QStringLiteral("Selecione um produto")));

        clicarNaJanela(page->produtoPrincipal());
        ASSERT_TRUE(testing_ui::waitFor([&] { return nav.currentPath() == QLatin1String("/produto/buscar"); }));
        const Guardado lista = nav.currentPage()->findChild<DefaultList *>();
        ASSERT_TRUE(lista);
        const Guardado<QListView> linhas = lista->rowList();
        int linha = -1;
        // The list fills while events run, so the search is repeated until the product is among
        // the records shown and the view is visible. The position in shownRecords is used below as
        // the row of the model, so both must keep the same order.
        ASSERT_TRUE(testing_ui::waitFor([&] {
            const auto registros = lista->shownRecords();
            for (int i = 0; i < int(registros.size()); ++i)
                if (auto *p = dynamic_cast<const ProdutoDto *>(registros[i].get()); p && p->descricao == QStringLiteral("Bufê a kg"))
                    linha = i;
            return linha >= 0 && linhas->isVisible();
        }));
        // visualRect is given in viewport coordinates, which is why the click goes to the viewport
        // and not to the list view itself.
        clicarNaJanela(linhas->viewport(), linhas->visualRect(linhas->model()->index(linha, 0)).center());
        // Choosing a row must close the list and return to the same settings page, whose button
        // then shows the product.
        ASSERT_TRUE(testing_ui::waitFor([&] { return nav.currentPath() == rota; }));
        ASSERT_TRUE(page->produtoPrincipal()->text().contains(QStringLiteral("Bufê a kg"))) << page->produtoPrincipal()->text().toStdString();

        // Key events go to the edit inside the password field, which needs the focus first.
        page->senha()->edit()->setFocus();
        QTest::keyClicks(page->senha()->edit(), QStringLiteral("1234"));
        QTest::qWait(20);
        app.grab().save(shotPath("pesagem_automatica_no_programa"));
        auto *salvar = page->findChild<QToolButton *>(QStringLiteral("Btn salvar"));
        ASSERT_TRUE(salvar);
        clicarNaJanela(salvar);
        // Leaving the route is the sign that the save went through; the tables are checked only
        // after it.
        ASSERT_TRUE(testing_ui::waitFor([&] { return nav.currentPath() != rota; })) << "the page closes after the save";
    }
    EXPECT_EQ(db->query(QStringLiteral("SELECT COUNT(*) FROM config_pesagem_automatica")).first().first().toInt(), 1);
    const auto produtos = db->query(QStringLiteral("SELECT id_produto_vendido, produto_principal FROM pesagem_automatica_produto"));
    // A single product row, because the buffet slot was never filled.
    ASSERT_EQ(produtos.size(), 1);
    EXPECT_EQ(produtos[0].value(QStringLiteral("id_produto_vendido")).toString(), idKg);
    // 1 marks the product of the main slot, the one that was tapped.
    EXPECT_EQ(produtos[0].value(QStringLiteral("produto_principal")).toInt(), 1);
    // Same order as in the fixture: the local handle goes first, then the helper closes the
    // database.
    db.reset();
    SQFLiteHelper::closeDb();
    ErrorDialog::setBeeper({});
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, std::nullopt);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
}

}  // namespace
