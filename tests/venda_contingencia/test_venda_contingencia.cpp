// Thirty days of NFC-e offline contingency stop every sale this terminal
// writes, and twenty-nine do not: the days are the ones the program's state
// counts from the fiscal settings, and the sales are written by the program's
// own bindings (the counter's, the tables board's and the catalogue import).
#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/nfe_config/repositories/nfe_config_repository_local.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/mesas_comandas/mesas_comandas_module.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/erro_de.h"
#include "tests/support/janela.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/root_app.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString mensagem(int dias) {
    return QStringLiteral("A emissão da NFC-e está em contingência offline a ") + QString::number(dias) +
           QStringLiteral(" dias.\nPara realizar a venda desabilite a contingência offline.");
}

// The program's root on a fresh file, its cloud sync off, one product, an
// open till of this device and the catalogue on.
class ContingenciaNoPrograma : public ::testing::Test {
public:
    void SetUp() override {
        root_.widget->resize(900, 700);
        root_.widget->show();
        root_app::esperarPrimeiraTela(root_);
        app_ = modular::Modular::get<AppController>();
        db_ = SQFLiteHelper::getDb();
        db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0"));
        app_->atualizarInstanciaBaseCentralizada();
        dispositivo_ = app_->baseCentralizada.idDispositivo.value();
        ASSERT_FALSE(dispositivo_.isEmpty());
        ASSERT_TRUE(inserirProdutosLoja(*db_, QStringLiteral("Bebidas"), {{"p1", "Suco", "7891000100103", 7.5}}));
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('cx', ?, ?, ?)"),
                     {QDateTime::currentDateTime(), QDateTime::currentDateTime(), dispositivo_});
        ConfiguracaoCatalogoDto c = importacao_catalogo::configuracaoDaLoja();
        c.enviarPedidoPeloWhatsapp = false;  // the company data are not filled in here
        modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>()->save(c);
    }
    void TearDown() override { db_.reset(); }

    // The fiscal settings put into contingency `dias` days and an hour ago, as
    // the counter's switch writes them, and the count loaded as at start-up.
    void entrarEmContingencia(int dias) {
        gravarContingencia(dias);
        app_->carregarDiasEmContingencia();
        ASSERT_EQ(app_->diasEmContingencia(), dias);
    }
    // The settings alone: the program's count stays the one it had.
    void gravarContingencia(int dias) {
        auto nfe = modular::Modular::get<INfeConfigService>();
        if (!nfe->getFirst()) {
            NfeConfigDto config;
            config.isNfcHabilitada = true;
            config.certificadoDigital = CertificadoDigitalDto{};
            config.certificadoDigital->certificadoDigitalArquivo = QByteArray("pfx");
            config.certificadoDigital->senha = QStringLiteral("segredo");
            config.idCsc = 1;
            config.csc = QStringLiteral("0123456789ABCDEF");
            config.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
            config.justificativaContingenciaNfce = QString();
            config.serieNfce = config.serieNfe = 1;
            config.ultimoNumeroNfce = config.ultimoNumeroNfe = 0;
            config.ambiente = EnumAmbiente::homologacao;
            config.informacoesPosHabilitado = false;
            config.obrigatorioInformarBandeiraCartao = false;
            config.obrigatorioInformarInstituicaoFinanceira = false;
            config.obrigatorioInformarNumeroAutorizacao = false;
            config.imprimirComprovanteNaoFiscal = false;
            config.codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional;
            NfeConfigRepositoryLocal().save(config);
        }
        NfeConfigDto n = *nfe->getFirst();
        n.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
        n.justificativaContingenciaNfce = QStringLiteral("Internet indisponível no momento");
        n.dataHoraEntradaEmContingencia = QDateTime::currentDateTime().addDays(-dias).addSecs(-3600);
        nfe->updateNfcContingenciaOffline(n);
        app_->carregarConfigNfe();
    }

    VendaItemDto item() const {
        VendaItemDto i;
        i.idProduto = QStringLiteral("p1");
        i.descricao = QStringLiteral("Suco");
        i.unidade = QStringLiteral("UN");
        i.qtd = 1;
        i.valorUnitario = i.valorTotalBruto = i.valorTotalLiquido = i.valorTotalOperacao = 7.5;
        i.descontoReaisOperacao = i.taxaEntregaReaisOperacao = i.taxaServicoReaisOperacao = i.valorTotalComplementos = 0;
        i.precoCustoUnitario = 2;
        i.outrosCustosUnitario = i.margem = 0;
        i.informadoDescontoPercentualOuReais = false;
        return i;
    }
    VendaDto balcao() const {
        VendaDto v(BaseDtoFields{}, {item()}, 1);
        v.tipoVenda = EnumTipoVenda::negociacao;
        v.idDispositivo = dispositivo_;
        v.dataHoraFinalizada = QDateTime::currentDateTime();
        v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = 7.5;
        v.valorTotalComplementosItens = v.valorTotalDescontoReaisItens = v.valorTotalTaxasServico = 0;
        VendaFormaPagamentoDto dinheiro;
        dinheiro.idDispositivo = dispositivo_;
        dinheiro.formaPagamento = EnumFormaPagamento::dinheiro;
        dinheiro.valor = dinheiro.valorVenda = 7.5;
        v.pagamento.formasPagamento = {dinheiro};
        return v;
    }
    VendaDto mesa() const {
        VendaDto v = balcao();
        v.tipoVenda = EnumTipoVenda::atendimento;
        v.dataHoraFinalizada.reset();
        v.pagamento.formasPagamento.clear();
        v.valorPago = 0;
        return v;
    }

    // The sale service of a feature module, as its screens take it.
    template <class Modulo>
    QString gravarPeloModulo(VendaDto venda) {
        auto modulo = std::make_shared<Modulo>();
        modular::Modular::injector().start(modulo);
        QString falha = erroDe([&] { modular::Modular::get<IVendaService>()->saveOrUpdate(std::move(venda)); });
        modular::Modular::injector().stop(modulo);
        return falha;
    }
    int vendas() { return db_->query(QStringLiteral("SELECT id_venda FROM venda")).size(); }

    // The cloud base the catalogue import writes its orders to first.
    NuvemFalsa nuvem_;
    root_app::Root root_;
    std::shared_ptr<AppController> app_;
    std::shared_ptr<Database> db_;
    QString dispositivo_;
};

TEST_F(ContingenciaNoPrograma, ThirtyDaysRefuseEverySaleTwentyNineSell) {
    struct Caso {
        const char *nome;
        std::function<QString(ContingenciaNoPrograma &)> gravar;
    };
    long long pedido = 70;
    const std::vector<Caso> casos = {
        {"venda de balcão finalizada", [](ContingenciaNoPrograma &t) { return t.gravarPeloModulo<PdvModule>(t.balcao()); }},
        {"venda de mesa", [](ContingenciaNoPrograma &t) { return t.gravarPeloModulo<MesasComandasModule>(t.mesa()); }},
        {"pedido do catálogo", [&pedido](ContingenciaNoPrograma &) {
             auto importacao = modular::Modular::get<IPedidoCatalogoOnlineMenuDigitalService>();
             const auto p = ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(++pedido));
             return erroDe([&] { importacao->convertePedidoParaDelivery(p, true); });
         }},
    };
    for (const auto &c : casos) {
        for (int dias : {30, 31, 29}) {
            entrarEmContingencia(dias);
            const int antes = vendas();
            const QString falha = c.gravar(*this);
            if (dias >= 30) {
                EXPECT_EQ(falha, mensagem(dias)) << c.nome << " " << dias;
                EXPECT_EQ(vendas(), antes) << c.nome << " " << dias;
            } else {
                EXPECT_EQ(falha, QString()) << c.nome << " " << dias;
                EXPECT_EQ(vendas(), antes + 1) << c.nome << " " << dias;
            }
        }
    }
}

// A terminal left running as its contingency crosses thirty days: the count
// it loaded at start is stale, and opening the payment by F9 refreshes it, so
// the finalisation refuses the sale.
TEST_F(ContingenciaNoPrograma, CounterRefreshesTheDaysWhenItOpensThePayment) {
    FechaDialogosDeErro fechaErros;
    ASSERT_TRUE(inserirEmpresaLoja(*db_, QStringLiteral("Mercado Teste")));  // the finalisation asks for it
    gravarContingencia(30);
    ASSERT_NE(app_->diasEmContingencia(), 30);
    root_.widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root_.widget.get(), 5000));
    ASSERT_TRUE(root_.nav().push(QStringLiteral("/pdv/")));
    PdvPage *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        page = qobject_cast<PdvPage *>(root_.nav().currentPage());
        return page && !page->controller().isLoading.value() && page->isVisible();
    }, 20000));
    QWidget *janela = root_.widget->window();
    pela_janela::digitar(janela, QStringLiteral("7891000100103\n"));
    ASSERT_EQ(page->controller().venda.value()->itens.value().size(), 1);
    QTest::qWait(450);  // the counter takes a second action within 400 ms as a double press
    pela_janela::tecla(janela, Qt::Key_F9);
    PdvPagamentoPage *pagamento = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pagamento = qobject_cast<PdvPagamentoPage *>(root_.nav().currentPage());
        return pagamento && pagamento->pronto();
    }, 10000));
    EXPECT_EQ(app_->diasEmContingencia(), 30);

    // Cash for the whole amount, then Enter (and the test environment's
    // confirmation) ends the sale: it is refused.
    auto enterQuandoAbrir = [](const char *dialogo) {
        pela_janela::quando([dialogo] { return pela_janela::aberta(dialogo); },
                            [](QWidget *d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); });
    };
    enterQuandoAbrir("informar valor forma pagamento dialog");
    pela_janela::tecla(janela, Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
    enterQuandoAbrir("InformarCpfCnpjNotaDialog");
    enterQuandoAbrir("DialogConfirmarHomologacao");
    pela_janela::tecla(janela, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fechaErros.erros().contains(mensagem(30)); }, 20000))
        << fechaErros.erros().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(vendas(), 0);
}

}  // namespace
