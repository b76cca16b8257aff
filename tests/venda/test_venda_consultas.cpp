#include "tests/venda/venda_banco_fixture.h"

#include <cstdlib>
#include <ctime>

namespace {

// Local time three hours behind UTC, as at the shops.
const bool fusoHorario = [] {
    setenv("TZ", "America/Sao_Paulo", 1);
    tzset();
    return true;
}();

class Consultas : public VendaBanco {
public:
    VendaDto salvar(VendaDto v, const QDateTime &criado) {
        v.base.dataHoraCriado = criado;
        if (v.dataHoraFinalizada) v.dataHoraFinalizada = criado;
        for (auto &f : v.pagamento.formasPagamento) f.base.dataHoraCriado = criado;
        repo_.save(v);
        return v;
    }
    static VendaDto delivery(EnumDeliveryPedidoStatus status) {
        VendaDto v = balcao({item(QStringLiteral("p1"), 1)});
        v.tipoVenda = EnumTipoVenda::delivery;
        v.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
        VendaDelivery d;
        d.status = status;
        d.tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
        d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
        v.delivery = d;
        return v;
    }
};

TEST_F(Consultas, DeliveryBoardMeasuresAgeInLocalTime) {
    ASSERT_TRUE(fusoHorario);
    const QDateTime agora = QDateTime::currentDateTime();
    const VendaDto dez = salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-10 * 3600));
    const VendaDto vinteDuas = salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-22 * 3600));
    salvar(delivery(EnumDeliveryPedidoStatus::finalizado), agora.addSecs(-30 * 3600));
    const VendaDto semana = salvar(delivery(EnumDeliveryPedidoStatus::aberto), agora.addDays(-7));
    VendaDto apagada = salvar(delivery(EnumDeliveryPedidoStatus::aberto), agora.addSecs(-3600));
    repo_.deletePedidoIFood(apagada, false, std::nullopt);
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_ifood_cancelado_pelo_ifood FROM venda WHERE id_venda = ?"),
                     {*apagada.base.id})
                  .toInt(),
              0);
    QStringList ids;
    for (const auto &v : repo_.getVendasDelivery()) ids << *v.base.id;
    EXPECT_EQ(ids, (QStringList{*dez.base.id, *vinteDuas.base.id, *semana.base.id}));
}

TEST_F(Consultas, TillLinesCarryTheChangeAsANegativeCashLine) {
    VendaDto v = balcao({item(QStringLiteral("p1"), 1, 42)});
    v.valorPago = 50;
    v.valorTroco = 8;
    v.pagamento.formasPagamento[0].valor = 50;
    salvar(v, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    const auto ops = repo_.getOperacoesByPeriod(std::nullopt, std::nullopt, dispositivo());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[0].valor, 50);
    EXPECT_DOUBLE_EQ(ops[1].valor, -8);
    EXPECT_EQ(ops[1].formaPagamento, EnumFormaPagamento::dinheiro);
    EXPECT_EQ(*ops[0].identificador, QStringLiteral("1.1"));
    EXPECT_EQ(ops[0].tipoCartaoCredito, EnumFormaPagamentoCartaoCredito::indefinido);
}

TEST_F(Consultas, EvolutionByHourWrapsPastMidnight) {
    for (auto [h, m, valor] : {std::tuple{21, 30, 1.0}, {22, 10, 2.0}, {1, 50, 4.0}, {2, 59, 8.0}, {3, 10, 16.0}})
        salvar(balcao({item(QStringLiteral("p1"), 1, valor)}), QDateTime(QDate(2026, 3, 5), QTime(h, m)));
    VendaRepositoryLocal::FiltroEvolucao f;
    f.inicioIntervalo = 22;
    f.fimIntervalo = 2;
    std::vector<std::pair<int, double>> grupos;
    for (const auto &e : repo_.getEvolucaoVendas(f)) grupos.emplace_back(e.grupo, e.total);
    EXPECT_EQ(grupos, (std::vector<std::pair<int, double>>{{1, 4}, {2, 8}, {22, 2}}));
    f.inicioIntervalo = 1;
    f.fimIntervalo = 2;
    EXPECT_EQ(repo_.getEvolucaoVendas(f).size(), 2u);
}

TEST_F(Consultas, CostOfProductsSold) {
    for (double qtd : {2.0, 3.0}) {
        auto i = item(QStringLiteral("p1"), qtd);
        i.precoCustoUnitario = 10;
        i.outrosCustosUnitario = 10;
        salvar(balcao({i}), QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    }
    const auto linhas = repo_.getVendasPorProduto({});
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas[0].qtdVendida, 5);
    EXPECT_DOUBLE_EQ(linhas[0].custoTotal, 55);
    EXPECT_DOUBLE_EQ(linhas[0].qtdEstoque, 5);
}

TEST_F(Consultas, CustomerHistoryLooksAtTheFifteenNewestSales) {
    db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
    auto doCliente = [](VendaDto v) {
        v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
        return v;
    };
    salvar(doCliente(balcao({item(QStringLiteral("p1"), 1)})), QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    EXPECT_EQ(repo_.getVendasPorCliente(QStringLiteral("c")).size(), 1u);
    for (int i = 0; i < 15; ++i)
        salvar(doCliente(mesa({item(QStringLiteral("p1"), 1)})), QDateTime(QDate(2026, 3, 2), QTime(10, i)));
    EXPECT_TRUE(repo_.getVendasPorCliente(QStringLiteral("c")).empty());
    EXPECT_EQ(repo_.getQtdVendasPorCliente(QStringLiteral("c")), 1);
    EXPECT_EQ(repo_.getQtdVendas(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0))), 1);
    EXPECT_DOUBLE_EQ(
        repo_.getValorTotalVenda(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0))), 5);
}

TEST_F(Consultas, ImportedOrdersAndIFoodLookUps) {
    VendaDto a = delivery(EnumDeliveryPedidoStatus::aberto);
    a.delivery->idCatalogoOnline = QStringLiteral("cat-1");
    a.delivery->iFood = VendaDeliveryIFood{};
    a.delivery->iFood->id = QStringLiteral("if-1");
    a.delivery->iFood->codigo = QStringLiteral("12");
    a.itens[0].idPedidoMenuDigital = QStringLiteral("menu-1");
    a = salvar(a, QDateTime::currentDateTime());
    EXPECT_TRUE(repo_.existsPedidoCatalogoOnlineImportado(QStringLiteral("cat-1")));
    EXPECT_TRUE(repo_.existsPedidoMenuDigitalImportado(QStringLiteral("menu-1")));
    EXPECT_EQ(repo_.getByIdIFood(QStringLiteral("if-1"))->base.id, a.base.id);
    repo_.deletePedidoIFood(a, true, QStringLiteral("Cliente desistiu"));
    EXPECT_FALSE(repo_.existsPedidoCatalogoOnlineImportado(QStringLiteral("cat-1")));
    EXPECT_FALSE(repo_.getByIdIFood(QStringLiteral("if-1")));
    const VendaDto restaurada = repo_.restorePedidoIFood(a);
    EXPECT_FALSE(restaurada.base.dataHoraDeletado);
    EXPECT_EQ(falha([&] { repo_.restorePedidoIFood(VendaDto(BaseDtoFields{QStringLiteral("x"), {}, {}, {}}, {}, 1)); }),
              QStringLiteral("Nenhum registro restaurado."));
}

}  // namespace
