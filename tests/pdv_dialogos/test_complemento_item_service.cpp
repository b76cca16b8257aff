// A new complement option saved at the counter, on a real SQLite file.
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/shared/components/form/form_field.h"
#include "tests/pdv_dialogos/dialogos_support.h"
#include "tests/produto/produto_fixture.h"

#include <QCheckBox>

using namespace dialogos;
using namespace testing_ui;

namespace {

// Stands in for the cloud: post counts the call and returns the record with a changed description,
// so a test can tell the answer from what was sent.
struct FakeSinc : ICadastroSincService<ProdComplementoItemDto> {
    ProdComplementoItemDto post(const ProdComplementoItemDto &r) override {
        ++posts;
        ProdComplementoItemDto resposta = r;
        resposta.descricao = r.descricao.value_or(QString()) + QStringLiteral(" (nuvem)");
        return resposta;
    }
    ProdComplementoItemDto put(const ProdComplementoItemDto &r) override { return r; }
    int posts = 0;
};

class ComplementoItemServiceTest : public ProdutoFixture {
protected:
    // Stores one group with a single option, Bacon at 3, under the fixture's subgroup. Every
    // expected list below therefore starts with "Bacon=3".
    void SetUp() override {
        ProdutoFixture::SetUp();
        ProdComplementoDto c;
        c.nome = QStringLiteral("Adicionais");
        c.idProdSubgrupo = subgrupo_.toString();
        c.limiteMinimo = 0;
        c.limiteMaximo = 0;
        ProdComplementoItemDto bacon;
        bacon.descricao = QStringLiteral("Bacon");
        bacon.preco = 3;
        c.itens.push_back(bacon);
        complementos_.save(c);
        idGrupo_ = *c.fields.id;
    }

    // Reads the options back through the repository as "description=price", so the tests compare
    // stored rows and not objects still in memory.
    QStringList opcoes() {
        QStringList r;
        for (const auto &g : complementos_.getByIdSubgrupo(subgrupo_.toString()))
            for (const auto &i : g.itens) r << i.descricao.value_or(QString()) + "=" + QString::number(i.preco);
        return r;
    }

    ProdComplementoItemDto novo(const QString &descricao, double preco) {
        ProdComplementoItemDto i;
        i.idComplemento = idGrupo_;
        i.descricao = descricao;
        i.preco = preco;
        return i;
    }

    ProdComplementoRepositoryLocal complementos_;
    QString idGrupo_;
    std::shared_ptr<FakeSinc> sinc_ = std::make_shared<FakeSinc>();
};

}  // namespace

TEST_F(ComplementoItemServiceTest, SavesLocallyOrThroughTheCloudFirst) {
    ProdComplementoItemService servico(std::make_shared<ProdComplementoItemRepositoryLocal>(), sinc_);
    // With the cloud flag off the service writes locally and never calls post, although a sync
    // service was given.
    EXPECT_FALSE(servico.save(novo("Cebola", 1.5), false).isEmpty());
    EXPECT_EQ(sinc_->posts, 0);
    servico.save(novo("Ovo", 2), true);
    EXPECT_EQ(sinc_->posts, 1);
    EXPECT_EQ(opcoes(), (QStringList{"Bacon=3", "Cebola=1.5", "Ovo (nuvem)=2"})) << "the cloud's answer is stored";

    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_THROW(servico.save(novo("Milho", 1), true), SemConexaoInternetBaseCentralizada);
    // Back online, so the next refusal comes from the absent sync service and not from the
    // connection.
    ConnectivityUtils::setOnlineForTesting(true);
    ProdComplementoItemService semNuvem(std::make_shared<ProdComplementoItemRepositoryLocal>());
    EXPECT_THROW(semNuvem.save(novo("Milho", 1), true), GravacaoNuvemIndisponivelException);
    // The three are Bacon, Cebola and Ovo; neither attempt to save Milho left a row.
    EXPECT_EQ(opcoes().size(), 3) << "a failed cloud step stores nothing";
}

TEST_F(ComplementoItemServiceTest, TheCounterDialogSavesTheNewOptionWhenAsked) {
    SemBeep semBeep;
    ComplementosContexto contexto;
    // Built without a sync service, so this save can only be a local one.
    contexto.complementoItemService =
        std::make_shared<ProdComplementoItemService>(std::make_shared<ProdComplementoItemRepositoryLocal>());
    AdicionarComplementoItemDialog::Entrada entrada;
    entrada.idComplemento = idGrupo_;
    entrada.nomeComplemento = QStringLiteral("Adicionais");
    entrada.opcoes = {opcao("Adicionais", "Bacon", 3, 0, 0)};
    // Registered before show, which blocks until the dialog is answered.
    whenModal([](QWidget *m) {
        auto *a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(a);
        QTest::keyClicks(a->descricaoField()->edit(), "Catupiry");
        a->precoField()->edit()->clear();
        // Digits fill the price from the cents upwards: 450 is read as 4,50 and stored as 4.5.
        QTest::keyClicks(a->precoField()->edit(), "450");
        QTest::mouseClick(a->salvarNovoItem(), Qt::LeftButton);
        // Return in the price field confirms the dialog, so no button click is needed.
        QTest::keyClick(a->precoField()->edit(), Qt::Key_Return);
    });
    const auto nova = AdicionarComplementoItemDialog::show(nullptr, entrada, contexto);
    ASSERT_TRUE(nova);
    EXPECT_EQ((*nova)->descricao.value(), "Catupiry");
    // The new option is handed back unticked; choosing it is a separate step.
    EXPECT_FALSE((*nova)->selecionado.value());
    EXPECT_EQ(opcoes(), (QStringList{"Bacon=3", "Catupiry=4.5"}));
}
