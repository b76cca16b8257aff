// PIX key settings: the record's rules, the catalogue check before any write,
// and the page's disabled fields, limits and per-type key checks.
#include "app/modules/administrativo/pix_config/pages/pix_config_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "tests/configuracoes/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CatalogoSemOutraForma : public IConfiguracaoCatalogoFormasPagamentoService {
public:
    bool catalogoHabilitado = false;
    void verificarFormasPagamento(const PixConfigDto &pix) const override {
        if (catalogoHabilitado && !pix.catalogoHabilitado)
            throw AppException(QStringLiteral("É necessário configurar no mínimo uma forma de pagamento para o Catálogo Online."));
    }
};

class PixTest : public ::testing::Test {
protected:
    void SetUp() override { SQFLiteHelper::getDb()->execute("DELETE FROM config_pix"); }
    std::shared_ptr<CatalogoSemOutraForma> catalogo = std::make_shared<CatalogoSemOutraForma>();
    std::shared_ptr<PixConfigService> servico =
        std::make_shared<PixConfigService>(std::make_shared<PixConfigRepositoryLocal>(), nullptr, catalogo);
    QString erro(PixConfigDto d) {
        try {
            servico->saveOrUpdate(d);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

PixConfigDto valido() {
    PixConfigDto d;
    d.caixaHabilitado = true;
    d.chavePix = QStringLiteral("11.222.333/0001-81");
    d.titularConta = QStringLiteral("Loja do Zé");
    d.cidade = QStringLiteral("Curitiba");
    return d;
}

TEST_F(PixTest, RecordRulesApplyOnlyWithASwitchOn) {
    struct Caso {
        std::function<void(PixConfigDto &)> muda;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {[](PixConfigDto &d) { d.chavePix = QString(); }, "Informe a chave pix."},
        {[](PixConfigDto &d) { d.titularConta.reset(); }, "Informe o titular da conta."},
        {[](PixConfigDto &d) { d.titularConta = QString(26, 'a'); }, "O nome do titular da conta deve ter no máximo 25 caracteres."},
        {[](PixConfigDto &d) { d.titularConta = QString(25, 'a'); }, ""},
        {[](PixConfigDto &d) { d.cidade = QString(); }, "Informe a cidade do titular da conta."},
        {[](PixConfigDto &d) { d.cidade = QString(16, 'c'); }, "O nome da cidade do titular da conta deve ter no máximo 15 caracteres."},
        {[](PixConfigDto &d) {
             d.caixaHabilitado = false;
             d.titularConta = QString(26, 'a');
             d.chavePix.reset();
         },
         ""},
    };
    for (const Caso &c : casos) {
        SQFLiteHelper::getDb()->execute("DELETE FROM config_pix");
        PixConfigDto d = valido();
        c.muda(d);
        EXPECT_EQ(erro(d), c.mensagem);
        EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT 1 FROM config_pix").size(), c.mensagem.isEmpty() ? 1 : 0);
    }
}

TEST_F(PixTest, CatalogueCheckRunsBeforeAnyWriteAndTheAccentIsDropped) {
    catalogo->catalogoHabilitado = true;
    PixConfigDto d = valido();
    EXPECT_EQ(erro(d), QStringLiteral("É necessário configurar no mínimo uma forma de pagamento para o Catálogo Online."));
    EXPECT_TRUE(SQFLiteHelper::getDb()->query("SELECT 1 FROM config_pix").isEmpty());
    d.catalogoHabilitado = true;
    PixConfigStore store;
    store.fromDto(d);
    store.setDescricao(QStringLiteral("Obrigado pela compra´s´"));
    store.setTipoChave(std::nullopt);
    const PixConfigDto salvo = servico->saveOrUpdate(store.toDto());
    EXPECT_EQ(salvo.tipoChave, EnumTipoChave::cpfOuCnpj);
    const auto row = SQFLiteHelper::getDb()->query("SELECT * FROM config_pix").first();
    EXPECT_EQ(row.value("descricao").toString(), QStringLiteral("Obrigado pela compras"));
    EXPECT_EQ(row.value("tipo_chave").toInt(), 0);
    EXPECT_EQ(row.value("catalogo_habilitado").toInt(), 1);
}

TEST(PixConfigPage, KeyChecksPerType) {
    struct Caso {
        EnumTipoChave tipo;
        QString texto;
        std::optional<QString> mensagem;
    };
    const std::vector<Caso> casos{
        {EnumTipoChave::cpfOuCnpj, "", "Campo obrigatório"},
        {EnumTipoChave::cpfOuCnpj, "529.982.247-25", std::nullopt},
        {EnumTipoChave::cpfOuCnpj, "529.982.247-26", "CPF/CNPJ inválido"},
        {EnumTipoChave::cpfOuCnpj, "11.222.333/0001-81", std::nullopt},
        {EnumTipoChave::cpfOuCnpj, "11.222.333/0001-80", "CPF/CNPJ inválido"},
        {EnumTipoChave::telefone, "(41) 99999999", std::nullopt},
        {EnumTipoChave::telefone, "(41) 999999999", std::nullopt},
        {EnumTipoChave::telefone, "(41) 9999999", "Telefone inválido"},
        {EnumTipoChave::email, "loja@exemplo.com.br", std::nullopt},
        {EnumTipoChave::email, "loja@", "E-mail inválido"},
        {EnumTipoChave::outro, "  ", "Campo obrigatório"},
        {EnumTipoChave::outro, "chave-aleatoria", std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PixConfigPage::validarChave(c.tipo, c.texto), c.mensagem) << c.texto.toStdString();
}

TEST_F(PixTest, PageDisablesFieldsWhileOffAndRefusesAnEmptyKeyOnceOn) {
    auto controller = std::make_shared<PixConfigController>(servico);
    PixConfigPage page(controller);
    page.resize(700, 800);
    page.show();
    QTRY_VERIFY(!controller->isLoading().value());
    QTest::qWait(5);
    EXPECT_FALSE(page.chave()->edit()->isEnabled());
    EXPECT_FALSE(page.titular()->edit()->isEnabled());
    // Off: nothing is validated and whatever the fields hold is stored.
    ASSERT_TRUE(page.scaffold()->saveProcedure());
    EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT 1 FROM config_pix").size(), 1);

    page.caixa()->setChecked(true);
    EXPECT_TRUE(page.chave()->edit()->isEnabled());
    EXPECT_TRUE(controller->alterado);
    EXPECT_FALSE(page.scaffold()->saveProcedure());
    EXPECT_EQ(page.titular()->edit()->maxLength(), 25);
    EXPECT_EQ(page.cidade()->edit()->maxLength(), 15);

    // Changing the type empties the key; going back does not restore it.
    page.chave()->setText(QStringLiteral("loja"));
    page.tipoChave()->combo()->setCurrentIndex(3);
    emit page.tipoChave()->combo()->activated(3);
    EXPECT_EQ(controller->tipoChave(), EnumTipoChave::outro);
    EXPECT_TRUE(page.chave()->text().isEmpty());
    page.chave()->setText(QStringLiteral("minha-chave"));
    page.titular()->setText(QStringLiteral("Loja do Zé"));
    page.cidade()->setText(QStringLiteral("Curitiba"));
    page.grab().save(shot("pix_config.png"));
    ASSERT_TRUE(page.scaffold()->saveProcedure());
    const auto row = SQFLiteHelper::getDb()->query("SELECT * FROM config_pix").first();
    EXPECT_EQ(row.value("chave_pix").toString(), QStringLiteral("minha-chave"));
    EXPECT_EQ(row.value("tipo_chave").toInt(), 3);
    EXPECT_EQ(row.value("caixa_habilitado").toInt(), 1);
    EXPECT_EQ(SQFLiteHelper::getDb()->query("SELECT 1 FROM config_pix").size(), 1) << "the loaded row is updated";
}

}  // namespace
