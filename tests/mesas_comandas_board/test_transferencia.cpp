#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/dialogs/transferir_produtos_dialog.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/services/venda_item_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/venda_item_transferencia_binds.h"
#include "platform/modular/module.h"
#include "tests/mesas_comandas_board/quadro_fixture.h"
#include "tests/support/pasta_saida.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using testing_ui::waitFor;

class Transferencia : public QuadroFixture {
protected:
    // A table sale with 3 units, 0,750 kg and a half-and-half pizza.
    static VendaDto origem(const MesaConfigDto &mesa) {
        // The order of the lines matters, since the tests address them by index: 0 is the 3 units,
        // 1 the weighed product, 2 and 3 the two halves of the pizza.
        VendaDto v = VendaBanco::mesa({VendaBanco::item(QStringLiteral("p1"), 3)});
        v.base.id = QStringLiteral("origem");
        v.base.dataHoraCriado = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
        auto peso = VendaBanco::item(QStringLiteral("p2"), 0.75, 40);
        peso.unidade = QStringLiteral("KG");
        peso.casasDecimaisUnidade = 3;
        v.itens.push_back(peso);
        VendaItemComposicaoDto pizza;
        pizza.base = BaseDtoFields{};
        pizza.base->id = QStringLiteral("pizza");
        pizza.descricao = QStringLiteral("Pizza meio a meio");
        pizza.unidade = QStringLiteral("UN");
        v.composicoes.push_back(pizza);
        for (const char *sabor : {"Calabresa", "Muçarela"}) {
            auto s = VendaBanco::item(QStringLiteral("p1"), 0.5, 30);
            s.descricao = QString::fromUtf8(sabor);
            // The shared composition id is what ties both halves to one pizza; each carries 0.5 of
            // it.
            s.idVendaItemComposicao = QStringLiteral("pizza");
            v.itens.push_back(s);
        }
        for (size_t i = 0; i < v.itens.size(); ++i) {
            // Ids are given at the end, by position, once all the lines are in place: "linha0" to
            // "linha3".
            v.itens[i].base.id = QStringLiteral("linha%1").arg(i);
        }
        VendaAtendimentoDto a;
        a.base = BaseDtoFields{};
        a.base->id = QStringLiteral("atendimento-origem");
        // The service starts at 11:45, before the sale's own 12:00. The different times let a test
        // see that the original opening time is taken from the service.
        a.base->dataHoraCriado = QDateTime(QDate(2026, 1, 1), QTime(11, 45));
        a.idMesa = mesa.fields.id;
        a.identificador = QString::number(mesa.numero);
        v.atendimento = a;
        return v;
    }
    // Sets tables mode and replaces the move with a function that keeps its arguments and writes
    // nothing. That function points back to the fixture, so the controller must not be used after
    // the test ends.
    std::shared_ptr<TransferirProdutosController> controller() {
        configurar(EnumTipoAtendimentoConfig::mesas);
        return std::make_shared<TransferirProdutosController>(
            [this](std::vector<ItemTransferencia> itens, const DestinoTransferencia &d, const VendaTransferenciaService::ConferirComNuvem &) {
                movidos_ = std::move(itens);
                destino_ = d;
            },
            servico());
    }
    std::vector<ItemTransferencia> movidos_;
    // Stays empty until a move passes the controller's checks, so a value here means that the move
    // was really requested.
    std::optional<DestinoTransferencia> destino_;
};

TEST_F(Transferencia, QuantidadesPorLinha) {
    const auto m1 = mesa(1);
    auto c = controller();
    c->load(origem(m1));
    auto t = c->transferencia.value();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->itens.size(), 4u);
    EXPECT_EQ(t->itens[0].registro->dataHoraAberturaVendaOriginal, QDateTime(QDate(2026, 1, 1), QTime(11, 45)));
    // Whole units: one at a time up to 3.
    for (int i = 0; i < 3; ++i) t->aumentar(0);
    EXPECT_DOUBLE_EQ(t->itens[0].registro->qtd, 3);
    EXPECT_FALSE(t->podeAumentar(0));
    t->diminuir(0);
    EXPECT_DOUBLE_EQ(t->itens[0].registro->qtd, 2);
    // By weight: all at once, nothing at once.
    t->aumentar(1);
    EXPECT_DOUBLE_EQ(t->itens[1].registro->qtd, 0.75);
    t->diminuir(1);
    EXPECT_DOUBLE_EQ(t->itens[1].registro->qtd, 0);
    // The pizza moves whole: one row, both flavours.
    EXPECT_TRUE(t->mostraLinha(2));
    // The second half has no row of its own, yet it keeps its index in itens. Row numbers on
    // screen and line indexes therefore differ from this point on.
    EXPECT_FALSE(t->mostraLinha(3));
    // Acting on the first half changes both: 0.5 and 0.5 are selected, and the row shows their
    // sum, 1.
    t->aumentar(2);
    EXPECT_DOUBLE_EQ(t->itens[2].registro->qtd, 0.5);
    EXPECT_DOUBLE_EQ(t->itens[3].registro->qtd, 0.5);
    EXPECT_DOUBLE_EQ(t->qtdDaLinha(2), 1);
    t->diminuir(2);
    // What remains is the 2 units of the first line; the weight and the pizza are back at 0.
    EXPECT_DOUBLE_EQ(t->qtdTotalSelecionada(), 2);
    t->selecionarTodos();
    EXPECT_DOUBLE_EQ(t->qtdTotalSelecionada(), t->qtdTotalDisponivel());
}

TEST_F(Transferencia, DestinosEMovimento) {
    const auto m1 = mesa(1);
    const auto m2 = mesa(2);
    auto m3 = mesa(3);
    m3.bloqueada = true;
    MesaConfigRepositoryLocal().update(m3);
    const auto m4 = mesa(4);
    const auto v4 = vendaMesa(m4);
    // Table 4 has an open sale whose bill is closing, which rules it out as a destination.
    db_->execute(QStringLiteral("UPDATE venda_atendimento SET em_fechamento = 1 WHERE id_venda = ?"), {*v4.base.id});
    const auto v1 = vendaMesa(m1);
    atendimento(QStringLiteral("#5"));
    auto c = controller();
    auto venda = origem(m1);
    // The sale takes the id of the one stored for table 1, so the board and the controller speak
    // of the same sale when the source is left out.
    venda.base.id = v1.base.id;
    c->load(venda);
    QStringList destinos;
    for (const auto &d : c->mesasComandas.value()) destinos << d->identificador.value();
    EXPECT_EQ(destinos, (QStringList{"2", "#5"})) << "not the source, a blocked table or a closing bill";

    // Destination and items are both missing here, and the message names the destination, so that
    // check comes first.
    EXPECT_EQ(erro([&] { c->transferirProdutos(); }), QStringLiteral("É necessário selecionar um destino."));
    auto t = c->transferencia.value();
    // Index 0 is table 2, the first of the destinations compared above.
    t->setDestino(c->mesasComandas.value()[0]->toDto());
    EXPECT_EQ(erro([&] { c->transferirProdutos(); }),
              QStringLiteral("É necessário selecionar pelo menos um item para realizar a transferência."));
    t->aumentar(0);
    c->transferirProdutos();
    ASSERT_EQ(movidos_.size(), 4u) << "every line, those with nothing to move too";
    EXPECT_DOUBLE_EQ(movidos_[0].qtd, 1);
    EXPECT_DOUBLE_EQ(movidos_[1].qtd, 0);
    ASSERT_TRUE(destino_);
    EXPECT_EQ(destino_->idMesa, m2.fields.id);
    // Table 2 is free, so there is no open sale to join and the destination is known by its table
    // alone.
    EXPECT_FALSE(destino_->idVendaAberta);
    EXPECT_EQ(destino_->numero, 2);

    // A new opening starts over.
    c->load(venda);
    // The same controller is loaded again, as when the dialog is reopened. Neither the quantity
    // nor the destination of the previous move may survive.
    EXPECT_DOUBLE_EQ(c->transferencia.value()->qtdTotalSelecionada(), 0);
    EXPECT_FALSE(c->transferencia.value()->destino.value());
}

TEST_F(Transferencia, DialogoDeDuasPaginas) {
    const auto m1 = mesa(1);
    mesa(2);
    auto c = controller();
    TransferirProdutosDialog d(c);
    d.show();
    d.carregar(origem(m1));
    QApplication::processEvents();
    EXPECT_FALSE(d.botaoTransferir()->isEnabled()) << "nothing chosen yet";
    EXPECT_EQ(d.botaoVoltar()->text(), QStringLiteral("CANCELAR"));
    EXPECT_EQ(d.linhas().size(), 3) << "the pizza is one row";
    QStringList textos;
    // Row 1 is the weighed product. Its unit has three decimal places, so 0.75 is shown as "0,750
    // KG", with a decimal comma.
    for (auto *l : d.linhas()[1]->findChildren<QLabel *>()) textos << l->text();
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("0,750 KG"))) << textos.join('|').toStdString();
    EXPECT_EQ(d.linhas()[2]->findChildren<QLabel *>(QStringLiteral("detalheSabor")).size(), 2) << "each flavour with its line";
    auto *mais = d.linhas()[0]->findChild<QPushButton *>(QStringLiteral("mais"));
    ASSERT_TRUE(mais);
    QTest::mouseClick(mais, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(d.botaoTransferir()->isEnabled());
    d.grab().save(pastaDeSaida() + QStringLiteral("/transferir_produtos.png"));
    // On the first page this button leads on to the choice of destination. It is disabled again
    // there until a card is chosen, so its state depends on the page and not just on the items.
    QTest::mouseClick(d.botaoTransferir(), Qt::LeftButton);
    EXPECT_EQ(c->indexPage.value(), 1);
    EXPECT_EQ(d.botaoVoltar()->text(), QStringLiteral("VOLTAR"));
    EXPECT_FALSE(d.botaoTransferir()->isEnabled()) << "no destination yet";
    ASSERT_TRUE(d.grid()->card(QStringLiteral("2")));
    QTest::mouseClick(d.grid()->card(QStringLiteral("2")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(d.botaoTransferir()->isEnabled());
    // The card is looked up again after the click, so the check does not rely on the earlier
    // widget still being there.
    ASSERT_TRUE(d.grid()->card(QStringLiteral("2")));
    EXPECT_TRUE(d.grid()->card(QStringLiteral("2"))->escolhido());
    d.grab().save(pastaDeSaida() + QStringLiteral("/transferir_produtos_destino.png"));
    QTest::mouseClick(d.botaoVoltar(), Qt::LeftButton);
    EXPECT_EQ(c->indexPage.value(), 0);
}

TEST_F(Transferencia, SemDestinos) {
    const auto m1 = mesa(1);
    auto c = controller();
    auto venda = origem(m1);
    // Storing an open sale for table 1 and using its id makes the only table the source, which
    // leaves the list empty.
    venda.base.id = vendaMesa(m1).base.id;
    TransferirProdutosDialog d(c);
    d.show();
    d.carregar(venda);
    QApplication::processEvents();
    EXPECT_TRUE(c->mesasComandas.value().empty()) << "the only table is the source";
    bool vazio = false;
    // The grid has to say that there is nothing to choose, so its labels are searched for the
    // message.
    for (auto *l : d.grid()->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Nenhum destino disponível.")) vazio = true;
    EXPECT_TRUE(vazio);
}

// What a counter-like module gets from the item move's bindings: one
// controller for the module's life, the board's service taken at each
// opening, and the real move writing one transfer row per moved line.
TEST_F(Transferencia, LigacoesDoModulo) {
    // Lends the fixture's repository and service to the module, so the real move writes to the
    // same database that the test reads. It keeps a reference to the fixture, which must outlive
    // it.
    struct Balcao : modular::Module {
        explicit Balcao(FechamentoFixture &f) : f_(f) {}
        void binds(modular::Binds &b) override {
            b.lazySingleton<VendaRepositoryLocal, IVendaRepositoryLocal>([this](modular::Injector &) { return f_.vendaRepo_; });
            b.lazySingleton<VendaService, IVendaService>([this](modular::Injector &) { return f_.vendaService_; });
            venda_item_transferencia::binds(b);
        }
        FechamentoFixture &f_;
    };
    // Supplies nothing but the board's service. It is a module apart so that it can be started
    // later than the one that needs it.
    struct Quadro : modular::Module {
        explicit Quadro(std::shared_ptr<IMesaComandaService> s) : s_(std::move(s)) {}
        void binds(modular::Binds &b) override {
            b.lazySingleton<IMesaComandaService>([this](modular::Injector &) { return s_; });
        }
        std::shared_ptr<IMesaComandaService> s_;
    };
    configurar(EnumTipoAtendimentoConfig::mesas);
    const auto m1 = mesa(1);
    const auto m2 = mesa(2);
    const auto v1 = vendaMesa(m1);
    modular::Injector injector;
    auto balcao = std::make_shared<Balcao>(*this);
    injector.start(balcao);
    // The controller can be created while the board's service is still absent; the lack shows only
    // at load(), as a message. The loading flag must be back to false after that failure, or the
    // controller would seem busy for good.
    auto c = injector.get<TransferirProdutosController>();
    EXPECT_EQ(c, injector.get<TransferirProdutosController>()) << "one instance for the module's life";
    EXPECT_TRUE(injector.get<IVendaItemTransferenciaService>());
    EXPECT_TRUE(injector.get<IVendaItemTransferenciaGravacao>());
    EXPECT_EQ(erro([&] { c->load(v1); }), QStringLiteral("O quadro de mesas e comandas não está disponível."));
    EXPECT_FALSE(c->isLoading.value());

    auto quadro = std::make_shared<Quadro>(servico());
    injector.start(quadro);
    // Now that the board's module runs, the same controller loads without being created again. The
    // sale is read back from the database, so its lines carry the ids that the move will update.
    c->load(*vendaService_->getById(v1.base.id));
    QStringList destinos;
    for (const auto &d : c->mesasComandas.value()) destinos << d->identificador.value();
    EXPECT_EQ(destinos, QStringList{"2"});
    auto t = c->transferencia.value();
    ASSERT_EQ(t->itens.size(), 1u);
    t->aumentar(0);
    t->setDestino(c->mesasComandas.value()[0]->toDto());
    c->transferirProdutos();
    // One unit moves and one stays, so the line began with 2. Lines marked as deleted are left out
    // of the reading.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtd FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {*v1.base.id})
                  .toDouble(),
              1);
    const auto rows = db_->query(QStringLiteral("SELECT * FROM venda_item_transferencia"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("operacao")).toInt(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("qtd")).toDouble(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("id_venda_original")).toString(), *v1.base.id);
    // The line id in the record is looked up among the sale lines. If no such line existed the
    // text would be empty and the check would fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_venda FROM venda_item WHERE id_venda_item = ?"),
                     {rows[0].value(QStringLiteral("id_venda_item"))})
                  .toString()
                  .isEmpty(),
              false)
        << "the record names the new line of the destination";
    // Stopped in the reverse order of starting, so the board's service goes before the module that
    // was started without it.
    injector.stop(quadro);
    injector.stop(balcao);
}

}  // namespace
