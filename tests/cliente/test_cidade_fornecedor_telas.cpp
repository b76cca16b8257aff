/*
 * Drives the city and supplier screens through real widgets and checks what reaches the local
 * database. The fixture holds one service for each register, and the controllers and pages are
 * built on those services, so a save made through a form can be read back directly. Forms are
 * typed into with QTest and saved through the scaffold's saveProcedure, and they report closing
 * through a callback that counts. The list tests check the filter on fetched records first and
 * then show the page, whose loading and filtering have to be waited for.
 */
#include "app/modules/cidade/pages/cidade_paginas.h"
#include "app/modules/fornecedor/pages/fornecedor_paginas.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/endereco/endereco_widget.h"
#include "app/shared/components/form/contato_fields.h"
#include "app/shared/extensions/string_extensions.h"
#include "tests/cliente/telas_support.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace telas;
using cadastro_cidade::CidadeCadastroController;
using cadastro_cidade::CidadeCadastroPage;
using cadastro_cidade::CidadeBuscaPage;
using ListaCidades = cadastro_cidade::CidadeBuscaController;

class TelasCadastros : public CadastrosFixture {
public:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // An empty beeper keeps error dialogs silent during the run.
        ErrorDialog::setBeeper([] {});
    }
    // Both services are created with the fixture object, before SetUp runs, so their constructors
    // cannot rely on anything SetUp prepares.
    std::shared_ptr<CidadeService> cidades_ = std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>());
    std::shared_ptr<FornecedorService> fornecedores_ =
        std::make_shared<FornecedorService>(std::make_shared<FornecedorRepositoryLocal>());
};

TEST_F(TelasCadastros, NewCityWithAnUntouchedStateIsStoredWithAC) {
    int fechou = 0;
    auto lista = std::make_shared<ListaCidades>(cidades_);
    std::vector<std::pair<QString, bool>> avisos;
    // Each notification is kept as a pair of city name and deleted flag, so the test can check
    // both how many arrived and what they said.
    lista->setOnDataChanged([&](const RecordPtr &r, bool deleted) {
        avisos.push_back({*dynamic_cast<const CidadeDto &>(*r).descricao, deleted});
    });
    auto c = std::make_shared<CidadeCadastroController>(cidades_, lista, [&] { ++fechou; });
    CidadeCadastroPage page(c, std::nullopt);
    page.resize(600, 500);
    page.show();
    // Six digits are one short of the code's seven, so the save is refused and the field shows its
    // message.
    QTest::keyClicks(page.codigo()->edit(), QStringLiteral("123456"));
    QTest::keyClicks(page.descricao()->edit(), QStringLiteral("Vila Nova"));
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.codigo()->errorText(), QStringLiteral("Código IBGE inválido"));
    QTest::keyClicks(page.codigo()->edit(), QStringLiteral("78"));  // the eighth digit is not taken
    EXPECT_EQ(page.codigo()->text(), QStringLiteral("1234567"));
    screenshot(&page, QStringLiteral("cidade_cadastro"));
    ASSERT_TRUE(page.scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 1);
    // Read through a separate repository object, so the value comes from the table and not from
    // the form's own state.
    const auto salva = CidadeRepositoryLocal().getByCodigoCidade(1234567);
    ASSERT_TRUE(salva);
    EXPECT_EQ(salva->siglaEstado, QStringLiteral("AC"));
    // Exactly one notice: the refused attempt told the list nothing, and the successful one
    // reported a record that was not deleted.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], std::make_pair(QStringLiteral("Vila Nova"), false));

    // A city in use by a customer cannot go; the message reaches the user.
    ClienteDto cli = cliente(QStringLiteral("Ana"));
    // The address points at the city just stored, and that reference is what blocks the deletion
    // below.
    cli.clienteEnderecos = {endereco(QStringLiteral("Casa"), *salva)};
    ClienteRepositoryLocal().save(cli);
    auto outro = std::make_shared<CidadeCadastroController>(cidades_, lista, [] {});
    // The controller gets its city directly, without a page, because only deleteRecord is under
    // test.
    outro->cidade = CidadeStore::fromDto(*salva);
    EXPECT_EQ(falha([&] { outro->deleteRecord(); }), QStringLiteral("Há cliente(s) utilizando esta cidade."));
}

TEST_F(TelasCadastros, CityListSearchesNameAndState) {
    ListaCidades c(cidades_);
    // The register is fetched once, and where() then filters that same set for each search text.
    const Records todas = c.fetch();
    EXPECT_GT(todas.size(), 5000);
    const auto nomes = [&](const QString &busca) {
        QStringList out;
        for (const auto &r : c.where(todas, busca)) out << *dynamic_cast<const CidadeDto &>(*r).descricao;
        return out;
    };
    EXPECT_TRUE(nomes(QStringLiteral("sao paulo")).contains(QStringLiteral("São Paulo")));
    const auto sp = c.where(todas, QStringLiteral("sp"));
    EXPECT_TRUE(std::all_of(sp.begin(), sp.end(), [](const RecordPtr &r) {
        const auto &d = dynamic_cast<const CidadeDto &>(*r);
        // A hit on "sp" may come from the state or from letters inside the name, so both are
        // accepted; the name is compared without accents and in lower case.
        return d.siglaEstado == QStringLiteral("SP") || ext::removerAcentos(*d.descricao).toLower().contains("sp");
    }));
    EXPECT_GT(sp.size(), 600);

    CidadeBuscaPage page(std::make_shared<ListaCidades>(cidades_), false, false);
    page.resize(500, 600);
    page.show();
    // The page loads its records after being shown, so the search bar is looked at only once the
    // list has left the loading state.
    ASSERT_TRUE(waitFor([&] { return page.lista()->bodyState() != DefaultList::BodyState::loading; }));
    EXPECT_TRUE(page.lista()->searchBar()->searchAppBar()->isOpen()) << "the list opens searching";
    QTest::keyClicks(page.lista()->searchBar()->searchAppBar()->field(), QStringLiteral("campinas"));
    // Filtering finishes some time after the last key, so the screenshot waits for it.
    ASSERT_TRUE(waitFor([&] { return !page.lista()->isFiltering(); }));
    screenshot(&page, QStringLiteral("cidade_busca"));
}

TEST_F(TelasCadastros, SupplierFormStoresDigitsAndWritesNothingWhenUnchanged) {
    int fechou = 0;
    auto lista = std::make_shared<FornecedorBuscaController>(fornecedores_);
    // The supplier controller also takes the city service, although no city is chosen in this
    // test.
    auto c = std::make_shared<FornecedorCadastroController>(fornecedores_, cidades_, lista, [&] { ++fechou; });
    FornecedorCadastroPage page(c, std::nullopt);
    page.resize(700, 900);
    page.show();
    QTest::keyClicks(page.nomeFantasia()->edit(), QStringLiteral("Distribuidora"));
    QTest::keyClicks(page.razaoSocial()->edit(), QStringLiteral("Distribuidora Ltda"));
    // The last check digit is wrong: 82 where 81 is valid.
    QTest::keyClicks(page.cpfCnpj()->edit(), QStringLiteral("11222333000182"));
    // Thirteen digits, 1.000.000.000.000, is just above the allowed maximum of twelve nines.
    QTest::keyClicks(page.ie()->edit(), QStringLiteral("1000000000000"));
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.cpfCnpj()->errorText(), QStringLiteral("CPF/CNPJ inválido"));
    EXPECT_EQ(page.ie()->errorText(), QStringLiteral("O valor máximo é 999.999.999.999"));
    screenshot(&page, QStringLiteral("fornecedor_cadastro_erros"));
    // Replacing only the last digit turns ...0182 into the valid ...0181.
    QTest::keyClick(page.cpfCnpj()->edit(), Qt::Key_Backspace);
    QTest::keyClicks(page.cpfCnpj()->edit(), QStringLiteral("1"));
    // Dropping one zero leaves 100000000000, twelve digits and within the limit.
    QTest::keyClick(page.ie()->edit(), Qt::Key_Backspace);
    ASSERT_TRUE(page.scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 1);
    const auto salvos = fornecedores_->getAll();
    ASSERT_EQ(salvos.size(), 1u);
    // The field shows a mask, but the table holds bare digits.
    EXPECT_EQ(salvos[0].cpfCnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(salvos[0].inscricaoEstadual, QStringLiteral("100000000000"));
    // With no city chosen the column stays NULL, not an empty text.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT id_cidade FROM fornecedor")).isNull());

    // Opened again and saved untouched: nothing is written, the page closes.
    auto d = std::make_shared<FornecedorCadastroController>(fornecedores_, cidades_, lista, [&] { ++fechou; });
    FornecedorCadastroPage denovo(d, salvos[0]);
    denovo.show();
    // The stored digits are masked again on opening; that reformatting must not count as a change
    // made by the user.
    EXPECT_EQ(denovo.cpfCnpj()->text(), QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(denovo.scaffold()->saveProcedure());
    EXPECT_EQ(fechou, 2);
    // An equal change time is the proof that the second save wrote nothing, since closing alone
    // would look the same either way.
    EXPECT_EQ(fornecedores_->getById(salvos[0].fields.id)->fields.dataHoraUltimaAlteracao,
              salvos[0].fields.dataHoraUltimaAlteracao);
}

TEST_F(TelasCadastros, SupplierListSearchesEveryWord) {
    // The two suppliers share the digits 333, one in its CNPJ and the other in its telephone, so a
    // search by number alone could not tell them apart.
    FornecedorDto a(BaseDtoFields{}, QStringLiteral("Alfa Comércio Ltda"), QStringLiteral("Alfa"), QStringLiteral("11222333000181"));
    FornecedorDto b(BaseDtoFields{}, QStringLiteral("Beta Alimentos SA"), QStringLiteral("Beta Ração"), QStringLiteral("12345678909"),
                    std::nullopt, QStringLiteral("(11) 3333-4444"));
    fornecedores_->saveOrUpdate(a);
    fornecedores_->saveOrUpdate(b);
    FornecedorBuscaController c(fornecedores_);
    const Records todos = c.fetch();
    const auto nomes = [&](const QString &busca) {
        QStringList out;
        for (const auto &r : c.where(todos, busca)) out << dynamic_cast<const FornecedorDto &>(*r).nomeFantasia;
        return out;
    };
    EXPECT_EQ(nomes(QString()), (QStringList{"Alfa", "Beta Ração"}));
    // Every word must match, though not in the same field: "alfa" is in the name and "333" in the
    // CNPJ 11222333000181. Beta has 3333 in its telephone but no "alfa".
    EXPECT_EQ(nomes(QStringLiteral("alfa 333")), QStringList{"Alfa"});
    EXPECT_EQ(nomes(QStringLiteral("racao")), QStringList{"Beta Ração"});
    // "alimentos" is found in the company name and "3333-" in the telephone as written, hyphen
    // included.
    EXPECT_EQ(nomes(QStringLiteral("alimentos 3333-")), QStringList{"Beta Ração"});
    EXPECT_TRUE(nomes(QStringLiteral("alfa 999")).isEmpty());

    FornecedorBuscaPage page(std::make_shared<FornecedorBuscaController>(fornecedores_), false);
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.lista()->bodyState() != DefaultList::BodyState::loading; }));
    screenshot(&page, QStringLiteral("fornecedor_busca"));
}

}  // namespace
