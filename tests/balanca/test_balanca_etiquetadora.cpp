/*
 * Tests the label scale settings: the product files written for the scale models, the stored
 * settings row, the product flags and the page with its sample label. The file tests compare the
 * output with golden files byte by byte. The storage tests run the real service on a temporary
 * database, with fakes on the cloud side that count or record calls. The controller and page tests
 * swap the whole service for an in-memory fake. Online state and the cloud sync query are
 * process-wide, so the fixture puts them back after a test.
 */
#include "app/modules/administrativo/balanca_etiquetadora_config/config_balanca_etiquetadora_controller.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/pages/config_balanca_etiquetadora_page.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/pages/etiqueta_exemplo_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "tests/balanca/shots.h"
#include "tests/components/dialog_driver.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "app/modules/produto/services/produto_service.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Modelo = EnumModeloBalancaEtiquetadora;
using Modo = EnumModoUtilizacaoBalancaEtiquetadora;
using Service = ConfigBalancaEtiquetadoraService;

// Without an id, the scale code serves as one: code 123 gets the id "123". The number of decimals
// decides how the product is sold in the files: 0 is by unit and 3 is by weight in these tests.
ProdutoDto produto(int codigo, const QString &descricao, double preco, int casas, const QString &id = {}) {
    ProdutoDto p;
    p.fields.id = id.isEmpty() ? QString::number(codigo) : id;
    p.codigoProdutoBalancaEtiquetadora = codigo;
    p.descricao = descricao;
    p.precoVenda = preco;
    p.prodUnidade.numeroCasasDecimais = casas;
    return p;
}
// The product behind the golden files; changing a value here breaks the comparison with them.
ProdutoDto paoFrances() { return produto(123, QString::fromUtf8("Pão francês"), 12.5, 3); }

// A file that cannot be opened reads as empty bytes.
QByteArray ler(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
QByteArray golden(const char *name) {
    // ZANTREL_SOURCE_DIR must be defined by the build as a string literal, since it is joined to
    // the path by literal concatenation.
    return ler(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/balanca/golden/") + QLatin1String(name));
}

// A cloud side that accepts every record and counts creations and updates apart, so a test can
// tell which way a save went.
class FakeSinc : public IConfigBalancaEtiquetadoraSincService {
public:
    ConfigBalancaEtiquetadoraDto post(const ConfigBalancaEtiquetadoraDto &r) override { return answer(r, posts); }
    ConfigBalancaEtiquetadoraDto put(const ConfigBalancaEtiquetadoraDto &r) override { return answer(r, puts); }
    int posts = 0, puts = 0;

private:
    // Takes the record by value, so the caller's record keeps its fields while the returned one
    // has been through generateInitialFields().
    ConfigBalancaEtiquetadoraDto answer(ConfigBalancaEtiquetadoraDto r, int &count) {
        ++count;
        r.fields.generateInitialFields();
        return r;
    }
};

class BalancaEtiquetadoraTest : public ::testing::Test {
protected:
    // pasta_ is just a path at this point; the test with the planted link makes the folder itself.
    // Connectivity is forced on so that the result does not depend on the network of the machine.
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        pasta_ = dir_->path() + QStringLiteral("/temp");
        ConnectivityUtils::setOnlineForTesting(true);
    }
    void TearDown() override {
        SQFLiteHelper::closeDb();
        // Without this, a test that switched sync on would send the saves of later tests to the
        // cloud.
        BaseDtoFields::setCloudSyncActiveQuery({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        dir_.reset();
    }
    // Passes no product service, so the test that saves product flags builds its own Service
    // instead.
    Service service(std::shared_ptr<FakeSinc> sinc = nullptr) {
        return Service(std::make_shared<ConfigBalancaEtiquetadoraRepositoryLocal>(), std::move(sinc), nullptr, pasta_);
    }
    std::unique_ptr<ScopedBaseDir> dir_;
    QString pasta_;
};

TEST_F(BalancaEtiquetadoraTest, FilesOfTheWorkedExampleMatchTheScaleLayouts) {
    Service s = service();
    struct Caso {
        Modelo modelo;
        std::optional<int> versao;
        const char *nome;
        const char *golden;
    };
    // Three cases share one golden file: two of the models take no version and must write the same
    // bytes as the versioned model does in version 6.
    for (const Caso &c : {Caso{Modelo::toledo, 5, "ITENSMGV.TXT", "toledo_mgv5.txt"},
                          Caso{Modelo::toledo, 6, "ITENSMGV.TXT", "toledo_mgv6.txt"},
                          Caso{Modelo::upx, std::nullopt, "ITENSMGV.TXT", "toledo_mgv6.txt"},
                          Caso{Modelo::elgin, std::nullopt, "ITENSMGV.TXT", "toledo_mgv6.txt"},
                          Caso{Modelo::filizola, std::nullopt, "CADTXT.TXT", "filizola.txt"},
                          Caso{Modelo::urano, std::nullopt, "Produtos.TXT", "urano.txt"}}) {
        SCOPED_TRACE(c.golden);
        const QString path = s.exportarProdutos({paoFrances()}, c.modelo, c.versao);
        EXPECT_EQ(path, pasta_ + QLatin1Char('/') + QLatin1String(c.nome));
        EXPECT_EQ(ler(path), golden(c.golden));
    }
    // Two products: one record each, in order, each ending in a line feed.
    const QString path = s.exportarProdutos({paoFrances(), produto(7, QStringLiteral("Bolo"), 20, 0)}, Modelo::filizola, {});
    // The second record starts with code 7 padded to 000007, then U because the product has 0
    // decimals. Its price of 20 appears as the cents 2000 inside the closing run of digits.
    EXPECT_EQ(ler(path), golden("filizola.txt") + "000007UBolo                  0002000000\n");
}

TEST_F(BalancaEtiquetadoraTest, FieldRulesAndOverflow) {
    EXPECT_EQ(Service::limparDescricao(QString::fromUtf8("Açúcar")), QStringLiteral("Acucar"));
    // Accented letters lose their accent, while the euro sign has no plain form and is dropped.
    // The space after it stays.
    EXPECT_EQ(Service::limparDescricao(QString::fromUtf8("Café 1€ ÃÉ")), QStringLiteral("Cafe 1 AE"));

    // 9999.99 is 999999 cents, the largest price that fits six digits. The description is longer
    // than its field, so the Toledo layout keeps the first 25 characters.
    const ProdutoDto unidade = produto(5, QStringLiteral("Uma descricao bem maior que o campo todo"), 9999.99, 0);
    const QString toledo = Service::exportarToledo(6, unidade);
    EXPECT_EQ(toledo.mid(2, 1), QStringLiteral("1"));
    EXPECT_EQ(toledo.mid(9, 6), QStringLiteral("999999"));
    EXPECT_EQ(toledo.mid(18, 25), QStringLiteral("Uma descricao bem maior q"));
    EXPECT_EQ(Service::exportarFilizola(unidade).mid(6, 1), QStringLiteral("U"));
    EXPECT_EQ(Service::exportarUranoOuElgin(unidade).mid(6, 1), QStringLiteral("6"));

    // 10000.00 is 1000000 cents, one digit more than the field. The price is written whole instead
    // of being cut, so whatever follows it moves one place to the right.
    const QString grande = Service::exportarToledo(6, produto(5, QStringLiteral("X"), 10000.00, 3));
    EXPECT_EQ(grande.mid(9, 7), QStringLiteral("1000000"));
    EXPECT_EQ(grande.size(), 157);
    EXPECT_EQ(Service::exportarToledo(5, produto(5, QStringLiteral("X"), 1, 3)).size(), 150);

    // The price field is nine characters wide and right-aligned, with a decimal comma: 0.5 becomes
    // five spaces and 0,50.
    EXPECT_EQ(Service::exportarUranoOuElgin(produto(5, QStringLiteral("X"), 0.5, 3)).mid(28, 9), QStringLiteral("     0,50"));
    // 1234567,89 has ten characters, so the field keeps the first nine and drops the last digit.
    // Unlike the widened price above, this keeps the record at 43 characters.
    EXPECT_EQ(Service::exportarUranoOuElgin(produto(5, QStringLiteral("X"), 1234567.89, 3)).mid(28, 9),
              QStringLiteral("1234567,8"));
    EXPECT_EQ(Service::exportarUranoOuElgin(produto(5, QStringLiteral("X"), 1234567.89, 3)).size(), 43);
}

// The version is checked before any output, so a refused export leaves no file in the folder.
TEST_F(BalancaEtiquetadoraTest, ToledoWithoutVersionWritesNothing) {
    Service s = service();
    try {
        s.exportarProdutos({paoFrances()}, Modelo::toledo, std::nullopt);
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A versão da balança Toledo não foi selecionada."));
    }
    EXPECT_FALSE(QFileInfo::exists(pasta_ + QStringLiteral("/ITENSMGV.TXT")));
}

// A link waits under the name of the export file and points to a file outside the folder. The
// export has to put a regular file in place of the link and leave the target's content as it was.
TEST_F(BalancaEtiquetadoraTest, PlantedLinkIsReplacedNotFollowed) {
    QDir().mkpath(pasta_);
    const QString alvo = dir_->path() + QStringLiteral("/alheio.txt");
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nao mexa");
    }
    ASSERT_TRUE(QFile::link(alvo, pasta_ + QStringLiteral("/CADTXT.TXT")));
    Service s = service();
    const QString path = s.exportarProdutos({paoFrances()}, Modelo::filizola, {});
    EXPECT_EQ(ler(alvo), QByteArray("nao mexa"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ler(path), golden("filizola.txt"));
    // Others may neither read nor write the exported file, and the group may not read it.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
}

TEST_F(BalancaEtiquetadoraTest, SettingsRowStoreRulesAndCloudFirst) {
    auto sinc = std::make_shared<FakeSinc>();
    Service s = service(sinc);
    EXPECT_FALSE(s.getFirst());
    auto store = ConfigBalancaEtiquetadoraStoreFactory::padrao();
    EXPECT_FALSE(store->habilitadoBalancaEtiquetadora.value());
    EXPECT_EQ(store->casasDecimais.value(), 2);
    EXPECT_EQ(store->modeloBalancaEtiquetadora.value(), Modelo::filizola);
    EXPECT_EQ(store->modoUtilizacao.value(), Modo::Valor);
    EXPECT_EQ(store->toledoVersao.value(), 6);

    // The mode drives the decimals: weight uses 3 and value uses 2. Switching the scale off also
    // returns the mode to value, so the mode has to be chosen again after switching it on.
    store->setHabilitadoBalancaEtiquetadora(true);
    store->setModoUtilizacao(Modo::Peso);
    EXPECT_EQ(store->casasDecimais.value(), 3);
    store->setHabilitadoBalancaEtiquetadora(false);
    EXPECT_EQ(store->modoUtilizacao.value(), Modo::Valor);
    EXPECT_EQ(store->casasDecimais.value(), 2);
    store->setHabilitadoBalancaEtiquetadora(true);
    store->setModoUtilizacao(Modo::Peso);
    store->setModeloBalancaEtiquetadora(Modelo::urano);

    // Local only while sync is off; through the cloud while it is on.
    auto salvo = s.saveOrUpdate(store->toDto());
    EXPECT_EQ(sinc->posts, 0);
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    salvo.modeloBalancaEtiquetadora = Modelo::toledo;
    s.saveOrUpdate(salvo);
    EXPECT_EQ(sinc->puts, 1);
    const auto lido = s.getFirst();
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->modeloBalancaEtiquetadora, Modelo::toledo);
    EXPECT_EQ(lido->casasDecimais, 3);
    EXPECT_EQ(lido->modoUtilizacao, Modo::Peso);
    EXPECT_TRUE(lido->habilitadoBalancaEtiquetadora);
    EXPECT_EQ(ConfigBalancaEtiquetadoraStoreFactory::fromDto(*lido)->toledoVersao.value(), 6);

    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE config_balanca_etiquetadora SET modelo_balanca_etiquetadora = 9"));
    // An unknown model code makes the read throw instead of falling back to a default model.
    EXPECT_ANY_THROW(s.getFirst());
}

// The products' cloud side: answers a patch with the products as they would
// stand after it.
class ProdutosNuvem : public IProdutoSincService {
public:
    // post and put count the products sent one by one; the test expects that count to stay at 0.
    ProdutoDto post(const ProdutoDto &p) override {
        ++escritas;
        return p;
    }
    ProdutoDto put(const ProdutoDto &p) override {
        ++escritas;
        return p;
    }
    // Records the patch but does not apply it. The answer is built from resposta, so a test has to
    // fill that before it saves with sync on.
    std::vector<ProdutoContract> updatePatch(const JsonPatchDocument &d) override {
        patches.push_back(d.toJson());
        std::vector<ProdutoContract> out;
        for (const ProdutoDto &p : resposta) out.emplace_back(p, QString());
        return out;
    }
    int escritas = 0;
    std::vector<nlohmann::ordered_json> patches;
    std::vector<ProdutoDto> resposta;
};

// The scale flag of three products is stored all or nothing: the second
// failing leaves the first as it was; with sync on the three go in one patch.
TEST_F(BalancaEtiquetadoraTest, TheProductsFlagsAreStoredAllOrNothing) {
    auto db = SQFLiteHelper::getDb();
    ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Padaria"),
                                    {{"p1", "Pao frances", "", 12.5}, {"p2", "Sonho", "", 4}, {"p3", "Broa", "", 6}}));
    // Gives the three products a scale code, copied from their product code.
    db->execute(QStringLiteral("UPDATE produto SET codigo_produto_balanca_etiquetadora = codigo_produto"));
    auto nuvem = std::make_shared<ProdutosNuvem>();
    auto produtos = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), nuvem);
    Service s(std::make_shared<ConfigBalancaEtiquetadoraRepositoryLocal>(), nullptr, produtos, pasta_);
    // Reads the products afresh on each call and sets the flag in memory only; nothing is stored
    // until the service saves them.
    auto ligados = [&] {
        std::vector<ProdutoDto> v = produtos->getByListIds({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        for (auto &p : v) p.codigoProdutoBalancaEtiquetadoraHabilitado = true;
        return v;
    };
    // Reads the column straight from the table, past the service, so it shows what was really
    // stored.
    auto flag = [&](const char *id) {
        return db->query(QStringLiteral("SELECT codigo_produto_balanca_etiquetadora_habilitado FROM produto WHERE id_produto = ?"),
                         {QString::fromLatin1(id)})
            .first()
            .first()
            .toInt();
    };
    // RAISE(ABORT) undoes the failing statement but not earlier ones in the same transaction. With
    // one UPDATE per product, p1 can therefore be 0 afterwards only if the whole transaction is
    // rolled back.
    db->execute(QStringLiteral("CREATE TRIGGER falha_no_segundo BEFORE UPDATE ON produto WHEN new.id_produto = 'p2' "
                               "BEGIN SELECT RAISE(ABORT, 'falha no segundo'); END"));
    EXPECT_THROW(s.salvarProdutosBalancaEtiquetadora(ligados()), std::exception);
    EXPECT_EQ(flag("p1"), 0) << "the first product is unchanged";
    EXPECT_EQ(flag("p3"), 0);
    db->execute(QStringLiteral("DROP TRIGGER falha_no_segundo"));
    // The same save passes once the trigger is gone, which shows that the failed attempt left
    // nothing behind that blocks a retry.
    s.salvarProdutosBalancaEtiquetadora(ligados());
    EXPECT_EQ(flag("p1") + flag("p2") + flag("p3"), 3);
    // Sync is still off, so neither save has reached the cloud.
    EXPECT_TRUE(nuvem->patches.empty());

    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    std::vector<ProdutoDto> desligados = ligados();
    for (auto &p : desligados) p.codigoProdutoBalancaEtiquetadoraHabilitado = false;
    // Set before the save, since the fake answers the patch with these products.
    nuvem->resposta = desligados;
    s.salvarProdutosBalancaEtiquetadora(desligados);
    ASSERT_EQ(nuvem->patches.size(), 1u);
    EXPECT_EQ(nuvem->patches[0]["Ids"], nlohmann::ordered_json::array({"p1", "p2", "p3"}));
    const auto &operacoes = nuvem->patches[0]["JsonPatchDocument"];
    ASSERT_EQ(operacoes.size(), 3u) << nuvem->patches[0].dump();
    for (size_t i = 0; i < operacoes.size(); ++i) {
        // The path starts with the product's position in Ids, not its id: "1/..." is the second
        // entry, p2.
        EXPECT_EQ(operacoes[i]["path"], std::to_string(i) + "/CodigoProdutoBalancaEtiquetadoraHabilitado");
        EXPECT_EQ(operacoes[i]["value"], false);
    }
    EXPECT_EQ(nuvem->escritas, 0) << "no product went on its own";
    // The flags were all 1 before, so a sum of 0 shows that the local rows were updated along with
    // the cloud.
    EXPECT_EQ(flag("p1") + flag("p2") + flag("p3"), 0);
}

// An in-memory service for the controller and page tests. banco plays the product table, while
// salvos, exportados, modelo and versao keep the arguments of the last call for the test to check.
class FakeService : public IConfigBalancaEtiquetadoraService {
public:
    std::optional<ConfigBalancaEtiquetadoraDto> getFirst() const override { return std::nullopt; }
    ConfigBalancaEtiquetadoraDto saveOrUpdate(ConfigBalancaEtiquetadoraDto r) override { return r; }
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override {
        std::vector<ProdutoDto> v;
        for (const auto &p : banco)
            if (p.codigoProdutoBalancaEtiquetadoraHabilitado) v.push_back(p);
        return v;
    }
    // Keeps the list exactly as it came, then copies each product over the entry in banco with the
    // same id. A product whose id is not in banco is not added.
    void salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &ps) override {
        salvos = ps;
        for (const auto &p : ps)
            for (auto &b : banco)
                if (b.fields.id == p.fields.id) b = p;
    }
    // Writes no file; the fixed path lets the test see what the controller passes on.
    QString exportarProdutos(const std::vector<ProdutoDto> &ps, Modelo m, std::optional<int> v) override {
        exportados = ps;
        modelo = m;
        versao = v;
        return QStringLiteral("/pasta/privada/ITENSMGV.TXT");
    }
    std::vector<ProdutoDto> banco, salvos, exportados;
    Modelo modelo = Modelo::filizola;
    std::optional<int> versao;
};

// Answers the product selection with a prepared result, where an empty optional means that the
// user cancelled. It also notes the title and how many products were already selected.
class FakeSeletor : public ISeletorProdutosBalancaEtiquetadora {
public:
    std::optional<std::vector<ProdutoDto>> selecionar(const QString &titulo, const QString &,
                                                      const std::vector<ProdutoDto> &selecionados) override {
        this->titulo = titulo;
        recebidos = selecionados.size();
        return resposta;
    }
    QString titulo;
    size_t recebidos = 0;
    std::optional<std::vector<ProdutoDto>> resposta;
};

TEST_F(BalancaEtiquetadoraTest, SelectionWritesOnlyChangedRowsAndExportHandsTheFileOver) {
    auto service = std::make_shared<FakeService>();
    ProdutoDto a = produto(1, QStringLiteral("A"), 1, 3), b = produto(2, QStringLiteral("B"), 2, 3),
               c = produto(3, QStringLiteral("C"), 3, 3);
    a.codigoProdutoBalancaEtiquetadoraHabilitado = b.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    service->banco = {a, b, c};
    auto seletor = std::make_shared<FakeSeletor>();
    QString exportado;
    // The last callback receives the exported file and its name; joining the two with a bar lets
    // one comparison check both.
    ConfigBalancaEtiquetadoraController controller(service, seletor, [] {},
                                                   [&](const QFileInfo &f, const QString &nome) { exportado = f.filePath() + "|" + nome; });
    controller.load();
    // Only a and b carry the flag, so c is loaded neither into the list nor into the selection.
    EXPECT_EQ(controller.produtos.value().size(), 2u);

    seletor->resposta = std::vector<ProdutoDto>{a, c};  // b dropped, c added, a unchanged
    EXPECT_TRUE(controller.selecionarProdutosParaExportacao());
    EXPECT_EQ(seletor->titulo, QStringLiteral("Balança etiquetadora"));
    EXPECT_EQ(seletor->recebidos, 2u);
    // Two rows and not three, as a was selected before and after. The added product comes first
    // with its flag on, then the dropped one with its flag off.
    ASSERT_EQ(service->salvos.size(), 2u);
    EXPECT_EQ(service->salvos[0].fields.id, QStringLiteral("3"));
    EXPECT_TRUE(service->salvos[0].codigoProdutoBalancaEtiquetadoraHabilitado);
    EXPECT_EQ(service->salvos[1].fields.id, QStringLiteral("2"));
    EXPECT_FALSE(service->salvos[1].codigoProdutoBalancaEtiquetadoraHabilitado);
    EXPECT_EQ(controller.produtos.value().size(), 2u);

    // A cancelled selection returns false and saves nothing, which differs from choosing an empty
    // list.
    seletor->resposta.reset();
    service->salvos.clear();
    EXPECT_FALSE(controller.selecionarProdutosParaExportacao());
    EXPECT_TRUE(service->salvos.empty());

    controller.balancaEtiquetadoraConfigStore->setModeloBalancaEtiquetadora(Modelo::toledo);
    controller.balancaEtiquetadoraConfigStore->setToledoVersao(5);
    controller.exportarProdutos();
    EXPECT_EQ(exportado, QStringLiteral("/pasta/privada/ITENSMGV.TXT|ITENSMGV.TXT"));
    EXPECT_EQ(service->modelo, Modelo::toledo);
    EXPECT_EQ(service->versao, 5);
    EXPECT_EQ(service->exportados.size(), 2u);
    // The flag that marks an export in progress must be off again once the export has ended.
    EXPECT_FALSE(controller.balancaEtiquetadoraConfigStore->gerandoArquivo.value());

    try {
        controller.deleteRecord();
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível excluir a configuração do código do produto."));
    }
}

// The string holds one character per module, 1 for a bar. An EAN-13 code has 3 + 42 + 5 + 42 + 3 =
// 95 modules, so the centre guard starts at 3 + 42 = 45. The final 6 is the check digit: the odd
// places add up to 4, the even ones to 10, and 4 + 3 * 10 = 34 needs 6 to reach 40.
TEST(EtiquetaExemplo, BarsOfTheExampleCode) {
    const QString m = EtiquetaExemploWidget::barras(QStringLiteral("2000100016046"));
    EXPECT_EQ(m.size(), 95);
    EXPECT_TRUE(m.startsWith(QStringLiteral("101")));
    EXPECT_EQ(m.mid(45, 5), QStringLiteral("01010"));
    EXPECT_TRUE(m.endsWith(QStringLiteral("1010000101")));  // last digit 6 in R code, then the guard
}

TEST_F(BalancaEtiquetadoraTest, PageFollowsTheSwitchModeAndModel) {
    auto service = std::make_shared<FakeService>();
    ProdutoDto a = produto(1, QStringLiteral("A"), 1, 3);
    a.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    // No selector is passed, so this test must not open the product selection.
    auto controller = std::make_shared<ConfigBalancaEtiquetadoraController>(service, nullptr, [] {},
                                                                            [](const QFileInfo &, const QString &) {});
    ConfigBalancaEtiquetadoraPage page(controller);
    page.resize(720, 640);
    page.show();
    // The page loads its settings after it is shown, so the widgets are checked only when loading
    // has ended.
    testing_ui::waitFor([&] { return !controller->loading.value(); });
    QTest::qWait(50);
    page.grab().save(shotPath("balanca_etiquetadora_padrao"));
    EXPECT_FALSE(page.habilitar()->isChecked());
    EXPECT_TRUE(page.valor()->isChecked());
    EXPECT_FALSE(page.peso()->isEnabled());
    EXPECT_FALSE(page.exportar()->isEnabled());
    EXPECT_EQ(page.modelo()->combo()->currentText(), QStringLiteral("Filizola"));
    EXPECT_TRUE(page.produtos()->text().endsWith(QStringLiteral("Nenhum produto selecionado.")));

    // The switch comes first: the weight button is disabled until the scale is switched on.
    page.habilitar()->click();
    page.peso()->click();
    EXPECT_EQ(controller->balancaEtiquetadoraConfigStore->casasDecimais.value(), 3);
    EXPECT_EQ(page.exemplo()->legendaValor(), QStringLiteral("Peso do produto"));
    const int toledo = page.modelo()->combo()->findText(QStringLiteral("Toledo"));
    page.modelo()->combo()->setCurrentIndex(toledo);
    // Selecting by code does not emit activated, so the signal is sent by hand to make the page
    // react as it does to a user.
    emit page.modelo()->combo()->activated(toledo);
    // Picking the versioned model on the page selects version 5, although a new store starts with
    // 6.
    EXPECT_TRUE(page.mgv5()->isChecked());
    EXPECT_FALSE(page.mgv5()->isHidden());
    EXPECT_TRUE(controller->formChanged);
    page.grab().save(shotPath("balanca_etiquetadora_toledo"));
    const int upx = page.modelo()->combo()->findText(QStringLiteral("UPX"));
    page.modelo()->combo()->setCurrentIndex(upx);
    emit page.modelo()->combo()->activated(upx);
    EXPECT_TRUE(page.mgv5()->isHidden());
    EXPECT_FALSE(page.notaMgv6()->isHidden());
    // A model without versions clears the version, so an export cannot carry over the one chosen
    // for the previous model.
    EXPECT_FALSE(controller->balancaEtiquetadoraConfigStore->toledoVersao.value());

    // No products: asked first, "VOLTAR" ends there without touching the service.
    QString pergunta;
    testing_ui::whenModal([&](QWidget *d) {
        d->grab().save(shotPath("balanca_etiquetadora_sem_produtos"));
        pergunta = textosDe(d);
        // Compares in upper case, so the button is found however its label is capitalised.
        // Clicking it closes the question, and the export ends there.
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->text().toUpper() == QStringLiteral("VOLTAR")) b->click();
    });
    // The text is checked straight after this click, so the question has to be answered before
    // click() returns. That is why the handler is armed above.
    page.exportar()->click();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Nenhum produto selecionado."))) << pergunta.toStdString();
    EXPECT_TRUE(service->exportados.empty());

    // Switching off drops the weight mode, in the store and on the buttons alike.
    page.habilitar()->click();
    EXPECT_EQ(controller->balancaEtiquetadoraConfigStore->modoUtilizacao.value(), Modo::Valor);
    EXPECT_TRUE(page.valor()->isChecked());
}

}  // namespace
