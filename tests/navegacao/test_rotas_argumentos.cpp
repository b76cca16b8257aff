// Every route that takes data, opened in the program's own root module by its
// path with the data as its callers hand it over (the same type in the
// QVariant: the record itself, an optional record, a map, a text), over a
// real database file. The page must show what it was given: a route that read
// another form than its callers pass would open empty.
#include "app/modules/administrativo/config_taxa_servico/repositories/taxa_servico_repository_local.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/modules/administrativo/operadores/repositories/operador_repository_local.h"
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/modules/cliente/repositories/cliente_repository_local.h"
#include "app/modules/conta_pagar_receber/repositories/conta_pagar_receber_repository_local.h"
#include "app/modules/fornecedor/repositories/fornecedor_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/taxa/repositories/taxa_delivery_repository_local.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/list/default_list_item.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/navegacao/cadastros_loja.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/root_app.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

const QString kDispositivo = QStringLiteral("dispositivo-teste");

// Every text the page shows: labels, buttons, fields, boxes and list rows;
// on the counter also the sale's customer, which its side menu shows.
QStringList textos(QWidget *pagina) {
    QStringList t;
    if (auto *pdv = qobject_cast<PdvPage *>(pagina))
        if (const auto cliente = pdv->controller().venda.value()->cliente.value()) t << cliente->nome.value();
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(pagina)) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) t << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) t << b->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w)) t << e->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) t << p->toPlainText();
        else if (auto *c = qobject_cast<QComboBox *>(w)) t << c->currentText();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int r = 0; r < qMin(v->model()->rowCount(), 50); ++r) t << v->model()->index(r, 0).data(Qt::DisplayRole).toString();
    }
    t.removeAll(QString());
    return t;
}

template <class Repo>
auto registro(const QString &id) {
    auto r = Repo().getById(id);
    EXPECT_TRUE(r.has_value()) << id.toStdString();
    return r.value_or(typename decltype(r)::value_type{});
}

class RotasComArgumentos : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        root_ = std::make_unique<root_app::Root>();
        root_->widget->resize(1280, 800);
        root_->widget->show();
        root_app::esperarPrimeiraTela(*root_);
        db_ = SQFLiteHelper::getDb();
        semear();
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void TearDown() override {
        fechaErros_.reset();
        db_.reset();
        root_.reset();
        ErrorDialog::setBeeper({});
    }

    void semear() {
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {kDispositivo});
        ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Teste")));
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
        const QString agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        auto linha = [&](const char *sql, QVariantList valores = {}) { db_->execute(QString::fromUtf8(sql), valores); };
        inserirCadastrosLoja(*db_);
        linha("INSERT INTO entrada (id_entrada, data_hora_criado, id_fornecedor, tipo_entrada, data_hora) VALUES ('ent', ?, 'forn', 1, ?)",
              {agora, agora});
        // The till of this device open, with a finished store-credit sale of
        // Maria's whose instalment is still open.
        inserirCaixaComVenda(*db_, kDispositivo, 7, 50);
        db_->execute(QStringLiteral("UPDATE venda SET id_cliente = 'cli', nome_cliente = 'Maria Souza' WHERE id_venda = 'v1'"));
        db_->execute(QStringLiteral(
            "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, casas_decimais_unidade, "
            "valor_unitario, qtd, valor_total_bruto, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
            "valor_total_liquido, desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado) "
            "VALUES ('v1-1', ?, 'v1', 'refri', 'Refrigerante cola 2L', 'UN', 0, 12.5, 4, 50, 0, 0, 0, 50, 0, 0, 50, 0)"),
            {QDateTime::currentDateTime().toString(Qt::ISODateWithMs)});
        ContaPagarReceberDto conta;
        conta.tipoConta = EnumTipoConta::crediario;
        conta.positivaNegativa = true;
        conta.idCliente = QStringLiteral("cli");
        conta.idVenda = QStringLiteral("v1");
        conta.valor = 50;
        conta.vencimento = QDateTime(QDate::currentDate().addDays(30), QTime(0, 0));
        conta.documento = QStringLiteral("1-7-1/1");
        ContaPagarReceberRepositoryLocal().save(conta);
        ponto_ = inserirPontoImpressaoLoja();
    }

    // The sale at the counter, with Maria chosen, as the counter hands it to
    // the receipts screen (its record).
    static VendaDto vendaDaMaria() {
        BaseDtoFields b;
        b.id = QStringLiteral("v-aberta");
        VendaDto v(b, {}, 1);
        VendaClienteDto cli;
        cli.idCliente = QStringLiteral("cli");
        cli.nomeCliente = QStringLiteral("Maria Souza");
        v.cliente = cli;
        return v;
    }

    std::unique_ptr<root_app::Root> root_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
    PontoImpressaoConfigDto ponto_;
};

TEST_F(RotasComArgumentos, EachRouteShowsTheDataItsCallersPass) {
    struct Caso {
        const char *quem;  // who opens it that way
        QString rota;
        std::function<QVariant()> dados;
        QString mostra;  // a text the page shows only when it got the data
    };
    const Caso casos[] = {
        {"the counter's side menu (the live sale's record)", QStringLiteral("/recebimento_pagamento"),
         [] { return QVariant::fromValue(vendaDaMaria()); }, QStringLiteral("1-7-1/1")},
        {"an optional sale record", QStringLiteral("/recebimento_pagamento/"),
         [] { return QVariant::fromValue(std::optional<VendaDto>(vendaDaMaria())); }, QStringLiteral("1-7-1/1")},
        {"the customer list and the counter's customer entry", QStringLiteral("/cliente/atualizar"),
         [] { return QVariant::fromValue(registro<ClienteRepositoryLocal>(QStringLiteral("cli"))); }, QStringLiteral("Maria Souza")},
        {"an optional customer record", QStringLiteral("/cliente/atualizar"),
         [] { return QVariant::fromValue(std::optional(registro<ClienteRepositoryLocal>(QStringLiteral("cli")))); },
         QStringLiteral("Maria Souza")},
        {"the supplier list", QStringLiteral("/configuracoes/fornecedor/atualizar"),
         [] { return QVariant::fromValue(registro<FornecedorRepositoryLocal>(QStringLiteral("forn"))); },
         QStringLiteral("Distribuidora Sul Ltda")},
        {"the city list", QStringLiteral("/configuracoes/cidade/atualizar"),
         [] {
             const auto todas = CidadeRepositoryLocal().getAll();
             EXPECT_FALSE(todas.empty());
             return QVariant::fromValue(todas.empty() ? CidadeDto{} : todas.front());
         },
         QString()},  // the first city's name, below
        {"the unit list", QStringLiteral("/prod_unidade/atualizar"),
         [] {
             const auto todas = ProdUnidadeRepositoryLocal().getAll();
             EXPECT_FALSE(todas.empty());
             return QVariant::fromValue(todas.empty() ? ProdUnidadeDto{} : todas.front());
         },
         QString()},
        {"the group list", QStringLiteral("/prod_grupo/atualizar"),
         [] {
             for (const auto &g : ProdGrupoRepositoryLocal().getAll())
                 if (g.descricao == QLatin1String("Mercearia")) return QVariant::fromValue(g);
             ADD_FAILURE() << "no group Mercearia";
             return QVariant();
         },
         QStringLiteral("Mercearia")},
        {"the service fee list", QStringLiteral("/configuracoes/mesas_comandas_config/taxa_servico/atualizar"),
         [] { return QVariant::fromValue(registro<TaxaServicoRepositoryLocal>(QStringLiteral("taxa"))); }, QStringLiteral("Serviço do salão")},
        {"the delivery fee list", QStringLiteral("/configuracoes/taxa_delivery/atualizar"),
         [] { return QVariant::fromValue(registro<TaxaDeliveryRepositoryLocal>(QStringLiteral("entrega"))); }, QStringLiteral("Bairro Centro")},
        {"the product list", QStringLiteral("/produto/atualizar"),
         [] {
             return QVariant(QVariantMap{{QStringLiteral("produto"), QVariant::fromValue(*ProdutoRepositoryLocal().getById(QStringLiteral("refri")))}});
         },
         QStringLiteral("Refrigerante cola 2L")},
        {"the printing point list", QStringLiteral("/configuracoes/ponto_impressao_config/atualizar"),
         [this] { return QVariant(QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(ponto_)}}); }, QStringLiteral("Cozinha quente")},
        {"a printing failure's button", QStringLiteral("/configuracoes/ponto_impressao_config/atualizar"),
         [this] { return QVariant(QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(ponto_)}, {QStringLiteral("podeDeletar"), false}}); },
         QStringLiteral("Cozinha quente")},
        {"the user list", QStringLiteral("/operador/atualizar"),
         [] {
             return QVariant(QVariantMap{{QStringLiteral("operador"), QVariant::fromValue(registro<OperadorRepositoryLocal>(QStringLiteral("op")))},
                                         {QStringLiteral("pode_salvar_usuario_como_caixa_ou_atendente"), true}});
         },
         QStringLiteral("Ana Lima")},
        {"the manual entry list (its id)", QStringLiteral("/estoque/entrada/entrada_manual/atualizar"), [] { return QVariant(QStringLiteral("ent")); },
         QStringLiteral("Distribuidora Sul")},
        {"the sales list (a map with the sale's id)", QStringLiteral("/pdv/pdv_venda_resumo"),
         [] { return QVariant(QVariantMap{{QStringLiteral("idVenda"), QStringLiteral("v1")}}); }, ext::money(50)},
        {"a customer's earlier orders (the id, no side menu)", QStringLiteral("/pdv/pdv_venda_resumo"),
         [] { return QVariant(QVariantMap{{QStringLiteral("idVenda"), QStringLiteral("v1")}, {QStringLiteral("podeExibirMenu"), false}}); },
         ext::money(50)},
        {"the counter's earlier orders of its customer (the customer's id)", QStringLiteral("/pdv/buscar/pedidos_cliente"),
         [] { return QVariant(QStringLiteral("cli")); }, ext::money(50)},
        {"the fiscal settings' first steps (the company page's arguments)", QStringLiteral("/dados_empresa"),
         [] {
             DadosEmpresaArgsPage args;
             args.primeirosPassos = true;
             args.focarTelefone = false;
             return QVariant::fromValue(args);
         },
         QStringLiteral("Sua empresa trabalha em quais ramos de atividades?")},
        {"the login's password reset (the user's record)", QStringLiteral("/operador/recuperar_senha"),
         [] { return QVariant::fromValue(registro<OperadorRepositoryLocal>(QStringLiteral("op"))); }, QStringLiteral("Ana Lima")},
        {"the till totals of a chosen device (a map)", QStringLiteral("/pdv/fechamento_caixa/totais_caixa_dispositivos"),
         [] {
             return QVariant(QVariantMap{{QStringLiteral("id_dispositivo"), kDispositivo},
                                         {QStringLiteral("nome_dispositivo"), QStringLiteral("Caixa da frente")}});
         },
         QStringLiteral("Caixa da frente")},
        {"the delivery board, a customer chosen (a map)", QStringLiteral("/pdv/"),
         [] {
             auto cliente = std::make_shared<VendaClienteStore>();
             cliente->id = QStringLiteral("cli");
             cliente->nome = QStringLiteral("Maria Souza");
             return QVariant(QVariantMap{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::delivery)},
                                         {QStringLiteral("vendaCliente"), QVariant::fromValue(cliente)}});
         },
         QStringLiteral("Maria Souza")},
        {"a purchase note's item linking (a map with the list's note)", QStringLiteral("/produto/buscar"),
         [] {
             return QVariant(QVariantMap{{QStringLiteral("visibilityFloatActionButton"), false},
                                         {QStringLiteral("info"), QVariant::fromValue(DefaultListInfo{QStringLiteral("Item da nota fiscal:"),
                                                                                                    QStringLiteral("REFRIG COLA PET 2L")})}});
         },
         QStringLiteral("REFRIG COLA PET 2L")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rota.toStdString() + " from " + c.quem);
        QString mostra = c.mostra;
        const QVariant dados = c.dados();
        if (mostra.isEmpty()) {
            if (auto cidade = dados.value<CidadeDto>(); dados.metaType() == QMetaType::fromType<CidadeDto>()) mostra = cidade.descricao.value_or(QString());
            else mostra = dados.value<ProdUnidadeDto>().descricao.value_or(QString());
        }
        ASSERT_FALSE(mostra.isEmpty());
        const int antes = int(root_->nav().routes().size());
        ASSERT_TRUE(root_->nav().push(c.rota, dados));
        QWidget *pagina = root_->nav().currentPage();
        ASSERT_TRUE(pagina);
        const bool viu = QTest::qWaitFor([&] { return textos(pagina).join(QLatin1Char('\n')).contains(mostra); }, 10000);
        EXPECT_TRUE(viu) << "\"" << mostra.toStdString() << "\" is not on the page; it shows: "
                         << textos(pagina).join(QStringLiteral(" | ")).left(800).toStdString();
        QString nome = c.rota + QLatin1Char('_') + QString::fromUtf8(c.quem);
        nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        pagina->window()->grab().save(pastaDeSaida() + QStringLiteral("/rota") + nome + QStringLiteral(".png"));
        while (int(root_->nav().routes().size()) > antes) {
            // The page may ask before it goes; the test leaves without saving.
            if (QWidget *m = QApplication::activeModalWidget()) m->close();
            if (!root_->nav().pop()) break;
            root_app::settle();
        }
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace
