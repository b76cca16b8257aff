// The counter's table, tab and delivery actions: closing and reopening a
// bill, fees with a pending order, renaming a loose service, moving items
// and the delivery statuses.

#include "tests/pdv/pdv_fixture.h"
#include "tests/pdv_menu/vendas_falsas.h"

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/administrativo/config_comprovantes/components/numero_atendimento_widget.h"
#include "app/modules/pdv/components/menu_lateral/numero_atendimento_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "tests/pdv_menu/ui_testes.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/espera.h"
#include "tests/support/tela_durante_espera.h"
#include <QTest>
#include "app/modules/pdv/pdv_controller_atendimento.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"

namespace {

// The tables service's closing update as it asks: closing asks `fechar`, then
// the terminal; reopening asks `reabrir` with the stored sale.
class MesasFalsas : public IMesaComandaService {
public:
    // Terminals offered when a bill is closed. While this is empty the terminal question is
    // skipped and the confirmation alone decides.
    std::vector<OrdemPagamentoConfigPosDto> terminais;
    // Answer of getVendaById, and also the switch for the reopening question: without a stored
    // sale, a reopening is recorded with nothing asked.
    std::optional<VendaDto> vendaGuardada;
    // Records that passed the questions and the failure check. The controllers of one test share
    // this service, so the size adds up across them.
    std::vector<VendaAtendimentoDto> gravados;
    // Keeps the chooser's answer for the test to inspect; empty after a closed chooser.
    std::optional<OrdemPagamentoConfigPosDto> terminalEscolhido;
    // Makes the update throw after the questions were accepted, as a lost connection would.
    bool falhar = false;

    std::vector<MesaComandaDto> load() override { return {}; }
    std::optional<MesaComandaDto> getById(const QString &) override { return std::nullopt; }
    std::vector<MesaComandaDto> getByIds(const QStringList &) override { return {}; }
    std::optional<VendaDto> getVendaById(const std::optional<QString> &) override { return vendaGuardada; }
    MesaConfigDto atualizarMesa(MesaConfigDto m) override { return m; }
    // Accepts any version, and the lookup below hands its arguments straight back, so version
    // checks do not get in the way of the bill tests.
    bool validarVersoesCloud(const std::optional<VendaAtendimentoDto> &, const std::optional<MesaConfigDto> &,
                             const std::optional<VendaDto> &) override {
        return true;
    }
    std::tuple<std::optional<VendaAtendimentoDto>, std::optional<MesaConfigDto>, std::optional<VendaDto>>
    buscarVersoesAtualizadasCloud(const std::optional<VendaAtendimentoDto> &a, const std::optional<MesaConfigDto> &m,
                                  const std::optional<VendaDto> &v) override {
        return {a, m, v};
    }
    void validarComCloud(MesaComandaStore *, const AtendimentoPtr &, const VendaPtr &) override {}
    // The flag in the record is the state being asked for: true closes, false reopens. An empty
    // result means that the user declined at some question, while a failure comes out as an
    // exception; the controller has to put its flag back in both cases. Example: closing with one
    // terminal, fechar answering true and pos answering nothing gives nullopt and leaves gravados
    // as it was.
    std::optional<VendaAtendimentoDto> updateEmFechamento(VendaAtendimentoDto record, ConfirmarReabertura reabrir,
                                                          ConfirmarFechamento fechar, EscolherPosOrdemPagamento pos,
                                                          AoCriarOrdemPagamento) override {
        if (record.emFechamento) {
            if (!fechar()) return std::nullopt;
            if (!terminais.empty()) {
                terminalEscolhido = pos(terminais);
                if (!terminalEscolhido) return std::nullopt;
            }
        } else if (vendaGuardada && !reabrir(*vendaGuardada)) {
            return std::nullopt;
        }
        // Placed after the questions, so a test of the failure must first answer them with yes.
        if (falhar) throw AppException(QStringLiteral("Sem comunicação com a internet."));
        gravados.push_back(record);
        return record;
    }
};

// Treats the names in emUso as taken and logs the names it was asked about. The log lets a test
// prove that a check was skipped, which the resulting name alone would not show.
class AtendimentosFalsos : public IVendaAtendimentoService {
public:
    QStringList emUso;
    QStringList perguntas;
    std::shared_ptr<VendaStore> montarVendaComAtendimento(const std::optional<QString> &, const std::optional<QString> &,
                                                          const QString &) override {
        return nullptr;
    }
    bool existsAtendimentoAberto() override { return false; }
    bool existsAtendimentoAbertoEmMesaOuComanda() override { return false; }
    // Logs before answering, so a refused name appears in perguntas too.
    bool verificaIdentificadorDisponivelAtendimentoAvulso(const QString &id) override {
        perguntas << id;
        return !emUso.contains(id);
    }
    VendaAtendimentoDto updateEmFechamento(VendaAtendimentoDto r) override { return r; }
};

// Wires the fakes of this file into the counter's controller and records what the controller asks,
// opens and closes. GoogleTest builds a new fixture object for each test, so the lists start empty
// there, but controllers made within one test share them.
class AtendimentoAcoesTest : public PdvFixture {
protected:
    void SetUp() override {
        // The base goes first, so that the product list and the hook set below are not overwritten
        // by its own set-up.
        PdvFixture::SetUp();
        produtos_->lista = {produto("a", "Refrigerante lata", 6.5)};
        // Runs against the controller's dependencies, so it must be in place before a controller
        // is created. A test that needs other services assigns a new function, which replaces this
        // one entirely.
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.vendaService = vendas_;
            d.mesaComandaService = mesas_;
            d.vendaAtendimentoService = atendimentos_;
        };
    }
    // A stored tab: id "v1", created, with a service named "#Balcão".
    VendaDto guardada(bool emFechamento = false) {
        VendaDto v{BaseDtoFields{}, {}, 1};
        v.base.id = QStringLiteral("v1");
        // The creation time is what marks the sale as saved: MovingItems clears it to get the
        // refusal for an unsaved service.
        v.base.dataHoraCriado = QDateTime::currentDateTime();
        v.tipoVenda = EnumTipoVenda::atendimento;
        VendaAtendimentoDto a;
        // The base of the service is optional and must hold a value before its id is written
        // through the arrow.
        a.base = BaseDtoFields{};
        a.base->id = QStringLiteral("at1");
        // Same id as the sale above, tying the service to it.
        a.idVenda = QStringLiteral("v1");
        a.identificador = QStringLiteral("#Balcão");
        a.emFechamento = emFechamento;
        v.atendimento = a;
        return v;
    }
    // Creates a controller, loads the sale into it as a store and swaps its dialogs and navigation
    // for recorders. The recorded lists and the queued answers are not reset here, so a test with
    // several controllers clears what it wants to compare afresh.
    PdvController &comanda(const VendaDto &v) {
        PdvController &c = criar();
        c.load(EnumTipoVenda::atendimento, std::nullopt, VendaStoreFactory::fromDto(v));
        auto &g = c.ganchos();
        // Logs the title, then takes the next queued answer. With {true, false} the first question
        // is accepted and the second declined; with an empty queue the answer is no, so an
        // unplanned question cannot confirm anything.
        g.confirmar = [this](QWidget *, const QString &titulo, const QString &, const QString &, const std::optional<QString> &) {
            perguntas_ << titulo;
            if (respostas_.empty()) return false;
            const bool r = respostas_.front();
            respostas_.pop_front();
            return r;
        };
        // Acts as a page that opens and closes at once: the callback runs before navigation
        // returns, with an empty result. Route and argument are added together, so they share an
        // index until one list is cleared alone.
        g.navegar = [this](const QString &rota, const QVariant &arg, std::function<void(const QVariant &)> aoFechar) {
            rotas_ << rota;
            argumentos_ << arg;
            if (aoFechar) aoFechar({});
        };
        g.fecharPagina = [this](QWidget *) { ++paginasFechadas_; };
        g.voltarPara = [this](const QString &rota) { voltas_ << rota; };
        // A new set of hooks for this controller; a test fills in the ones it needs after this
        // call, since hooks given to an earlier controller do not carry over.
        c.ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
        return c;
    }
    // Reads the controller held by the fixture, not a reference kept by the test. It dereferences
    // the sale and its service, so a service sale must be loaded.
    bool emFechamento() const { return controller_->venda.value()->atendimento.value()->emFechamento.value(); }

    std::shared_ptr<VendasFalsas> vendas_ = std::make_shared<VendasFalsas>();
    std::shared_ptr<MesasFalsas> mesas_ = std::make_shared<MesasFalsas>();
    std::shared_ptr<AtendimentosFalsos> atendimentos_ = std::make_shared<AtendimentosFalsos>();
    // Answers for confirmar, used from the front. Tests assign the whole queue, which also drops
    // answers left over from an earlier step.
    std::deque<bool> respostas_;
    QStringList perguntas_;
    QStringList rotas_;
    QList<QVariant> argumentos_;
    int paginasFechadas_ = 0;
    QStringList voltas_;
};

// The flag is checked in two places: in the record given to the service and in the sale on screen.
// Either could be right while the other is stale.
TEST_F(AtendimentoAcoesTest, ClosingTheBillAsksThenStoresTheFlag) {
    PdvController &c = comanda(guardada());
    respostas_ = {true};
    c.fecharContaOptionMenu(nullptr);
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    EXPECT_EQ(perguntas_, QStringList{QStringLiteral("Fechar conta")});
    ASSERT_EQ(mesas_->gravados.size(), 1u);
    EXPECT_TRUE(mesas_->gravados[0].emFechamento);
    EXPECT_TRUE(emFechamento());

    // Declining leaves the bill as it was.
    PdvController &d = comanda(guardada());
    respostas_ = {false};
    d.fecharContaOptionMenu(nullptr);
    EXPECT_FALSE(emFechamento());
    // Still the one record from the first half, so the declined closing stored nothing.
    EXPECT_EQ(mesas_->gravados.size(), 1u);
}

// Separates two answers that look alike: the skip entry is a real choice and lets the closing go
// on, while an empty optional cancels it.
TEST_F(AtendimentoAcoesTest, ClosingWithTerminalsTakesTheSkipEntry) {
    OrdemPagamentoConfigPosDto t;
    t.nome = QStringLiteral("Maquininha 1");
    mesas_->terminais = {t};
    PdvController &c = comanda(guardada());
    int escolhas = 0;
    // The chooser is expected even with a single terminal in the list; it is not picked silently.
    c.atendimentoGanchos().escolherPos = [&](QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &lista) {
        ++escolhas;
        EXPECT_EQ(lista.size(), 1u);
        OrdemPagamentoConfigPosDto ignorar;
        ignorar.fields.id = QStringLiteral("IGNORAR");
        return std::optional<OrdemPagamentoConfigPosDto>(ignorar);
    };
    // The confirmation comes before the terminal, so without this yes the chooser would not be
    // reached.
    respostas_ = {true};
    c.fecharContaOptionMenu(nullptr);
    EXPECT_EQ(escolhas, 1);
    // Asserted, not just expected, because the next line dereferences the choice.
    ASSERT_TRUE(mesas_->terminalEscolhido);
    EXPECT_EQ(mesas_->terminalEscolhido->fields.id, std::optional<QString>(QStringLiteral("IGNORAR")));
    EXPECT_TRUE(emFechamento());
    // Closing the terminal choice keeps the bill open.
    PdvController &d = comanda(guardada());
    // The confirmation is accepted and the chooser gives nothing, so the service returns nullopt
    // and the flag must go back to open.
    d.atendimentoGanchos().escolherPos = [](QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &) {
        return std::optional<OrdemPagamentoConfigPosDto>();
    };
    respostas_ = {true};
    d.fecharContaOptionMenu(nullptr);
    EXPECT_FALSE(emFechamento());
}

// Goes through the real payment page, to prove that the key leads to the same question and update
// as the menu entry.
TEST_F(AtendimentoAcoesTest, F7OnThePaymentPageClosesTheBill) {
    PdvController &c = comanda(guardada());
    respostas_ = {true};
    PdvPagamentoPage::Dependencias d;
    // Wraps the fixture's current controller, so comanda must have run before this line; the page
    // then works on the sale that c refers to.
    d.controlador = std::make_shared<PdvPagamentoControlador>(controller_);
    d.fechar = [](const QVariant &) {};
    PdvPagamentoPage page(d);
    page.resize(1000, 650);
    page.show();
    // The key is sent after the page reports that it is ready; sent earlier, it could arrive
    // before the page can handle it.
    ASSERT_TRUE(testing_ui::waitFor([&] { return page.pronto(); }));
    QTest::keyClick(&page, Qt::Key_F7);
    EXPECT_EQ(perguntas_, QStringList{QStringLiteral("Fechar conta")});
    ASSERT_EQ(mesas_->gravados.size(), 1u);
    EXPECT_TRUE(c.venda.value()->atendimento.value()->emFechamento.value());
}

// Reopening can take two questions, one for the bill and one for its pending payment order. A no
// to either keeps the bill closed.
TEST_F(AtendimentoAcoesTest, ReopeningAsksAboutThePendingOrder) {
    VendaDto v = guardada(true);
    v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 77, QStringLiteral("v1"), QStringLiteral("Maquininha 1"),
                                                      EnumStatusOrdemPagamento::pendente)};
    // Gives the service a stored sale with the pending order; without it, the fake would reopen
    // the bill without calling reabrir.
    mesas_->vendaGuardada = v;
    struct Caso {
        const char *nome;
        std::deque<bool> respostas;
        QStringList perguntas;
        bool fechadaDepois;
    };
    // Second row traced: the first answer accepts the reopening, the second refuses to delete the
    // order, reabrir yields false, the service returns nullopt and the bill is still closed
    // afterwards. With {true, true} the update is stored and the flag falls.
    const std::vector<Caso> casos = {
        {"reopen declined", {false}, {QStringLiteral("Reabrir conta")}, true},
        {"pending order kept", {true, false}, {QStringLiteral("Reabrir conta"), QStringLiteral("Excluir ordem de pagamento")}, true},
        {"order deleted", {true, true}, {QStringLiteral("Reabrir conta"), QStringLiteral("Excluir ordem de pagamento")}, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // comanda keeps the titles of earlier rows, so they are dropped here to compare this row's
        // questions alone.
        perguntas_.clear();
        PdvController &c = comanda(v);
        respostas_ = caso.respostas;
        c.fecharContaOptionMenu(nullptr);
        EXPECT_TRUE(dialogos_->erros.isEmpty());
        EXPECT_EQ(perguntas_, caso.perguntas);
        EXPECT_EQ(emFechamento(), caso.fechadaDepois);
    }
}

TEST_F(AtendimentoAcoesTest, RefusalsOfTheBillAndTheFees) {
    // Unsaved items: refused before any question, the tab stays open.
    PdvController &c = comanda(guardada());
    // Adding an item makes the sale differ from what was loaded, which is the state the closing
    // must refuse.
    c.adicionarProduto(nullptr, produtos_->lista[0]);
    c.fecharContaOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Não é possível fechar a conta de um atendimento alterado.")});
    // No answer was queued, and none was asked for: the refusal comes before the confirmation.
    EXPECT_TRUE(perguntas_.isEmpty());
    EXPECT_FALSE(emFechamento());

    // A counter sale has no bill.
    dialogos_->erros.clear();
    PdvController &balcao = carregado(EnumTipoVenda::negociacao);
    balcao.fecharContaOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Apenas atendimentos podem ser fechados.")});

    // A cloud failure flips the flag back and is shown.
    dialogos_->erros.clear();
    mesas_->falhar = true;
    PdvController &nuvem = comanda(guardada());
    // The fake throws after the confirmation, so a yes is needed to reach the failure.
    respostas_ = {true};
    nuvem.fecharContaOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Sem comunicação com a internet.")});
    EXPECT_FALSE(emFechamento());

    // Fees: refused with a pending or imported order, otherwise the fee page on the sale's list.
    for (const auto status : {EnumStatusOrdemPagamento::pendente, EnumStatusOrdemPagamento::importada}) {
        dialogos_->erros.clear();
        rotas_.clear();
        VendaDto v = guardada();
        v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 1, QStringLiteral("v1"), QStringLiteral("POS"), status)};
        PdvController &t = comanda(v);
        t.taxasServicoOptionMenu(nullptr);
        EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Não é permitido alterar as taxas com ordem de pagamento pendente.")});
        // The refusal must also keep the fee page from opening, not merely show an error.
        EXPECT_TRUE(rotas_.isEmpty());
    }
    dialogos_->erros.clear();
    PdvController &t = comanda(guardada());
    t.taxasServicoOptionMenu(nullptr);
    EXPECT_TRUE(dialogos_->erros.isEmpty());
    ASSERT_EQ(rotas_, QStringList{QStringLiteral("./pdv_taxa_servico")});
    using Lista = QProperty<QList<TaxaServicoPtr>>;
    // Compares addresses: the page receives a pointer to the sale's own list property, so its
    // edits land in the sale with no copying back. The variant is read with the exact pointer type
    // it holds. Index 0 fits because the refused attempts above navigated nowhere.
    EXPECT_EQ(argumentos_[0].toMap().value(QStringLiteral("taxas")).value<Lista *>(), &t.venda.value()->taxasServico);

    // The multi-tab finalisation needs the tables settings.
    dialogos_->erros.clear();
    t.finalizarAtendimentosOptionMenu(nullptr);
    EXPECT_EQ(dialogos_->erros,
              QStringList{QStringLiteral("Para acessar esse módulo, é necessário habilitar a configuração de mesas e comandas.")});
    ConfigMesasComandasDto cfg;
    cfg.habilitado = true;
    // Set directly on the controller already in use, so the same call that was refused now
    // navigates.
    t.configMesasComandas = cfg;
    rotas_.clear();
    t.finalizarAtendimentosOptionMenu(nullptr);
    EXPECT_EQ(rotas_, QStringList{QStringLiteral("/mesas_comandas/finalizar_comandas")});
}

TEST_F(AtendimentoAcoesTest, RenamingALooseService) {
    atendimentos_->emUso = {QStringLiteral("#Varanda")};
    PdvController &c = comanda(guardada());
    auto &g = c.atendimentoGanchos();
    // Captured by reference in the hook below, so assigning a new value changes what the dialog
    // answers on the next call.
    QString resposta;
    std::optional<QString> inicial;
    // Also keeps the name the dialog was opened with, to check that the current one is offered for
    // editing.
    g.identificadorAvulso = [&](QWidget *, const std::optional<QString> &atual) {
        inicial = atual;
        return resposta;
    };
    // Reads through the sale at each call, so it reflects the state after the latest edit.
    const auto identificador = [&] { return c.venda.value()->atendimento.value()->identificador.value(); };

    // A name in use is refused with the name between quotes.
    resposta = QStringLiteral("#Varanda");
    // This refusal is read through erroDe, unlike the bill's refusals, which are collected in
    // dialogos_->erros.
    EXPECT_EQ(erroDe([&] { c.editarIdentificadorComanda(nullptr, QStringLiteral("#Balcão")); }),
              QStringLiteral("Identificador \"#Varanda\" já está sendo utilizado."));
    EXPECT_EQ(inicial, std::optional<QString>(QStringLiteral("#Balcão")));
    EXPECT_EQ(identificador(), QStringLiteral("#Balcão"));
    // Its current name skips the check; a closed dialog changes nothing.
    atendimentos_->perguntas.clear();
    resposta = QStringLiteral("#Balcão");
    c.editarIdentificadorComanda(nullptr, QStringLiteral("#Balcão"));
    EXPECT_TRUE(atendimentos_->perguntas.isEmpty());
    // A null string is how the hook reports a dialog closed without an answer; it must not be
    // taken as an empty name.
    resposta = QString();
    c.editarIdentificadorComanda(nullptr, QStringLiteral("#Balcão"));
    EXPECT_EQ(identificador(), QStringLiteral("#Balcão"));
    // A free name is set, nothing stored yet.
    resposta = QStringLiteral("#Jardim");
    c.editarIdentificadorComanda(nullptr, QStringLiteral("#Balcão"));
    // One entry, because neither the unchanged name nor the closed dialog led to a check.
    EXPECT_EQ(atendimentos_->perguntas, QStringList{QStringLiteral("#Jardim")});
    EXPECT_EQ(identificador(), QStringLiteral("#Jardim"));
    EXPECT_TRUE(c.venda.value()->alterada());
}

// Walks through the outcomes of a transfer: refused beforehand, some items moved, no sale left,
// and dialog closed.
TEST_F(AtendimentoAcoesTest, MovingItems) {
    // Unsaved sale, then a bill being closed: refused, no dialog.
    int dialogos = 0;
    // True stands for a transfer that was carried out, an empty optional for a closed dialog. The
    // hook reads it by reference, so a later assignment affects hooks already installed.
    std::optional<bool> movido = true;
    // Has to be applied to each controller made here, since comanda gives it a new set of hooks.
    auto preparar = [&](PdvController &c) {
        c.atendimentoGanchos().transferirProdutos = [&](QWidget *, const VendaDto &v) {
            ++dialogos;
            EXPECT_EQ(v.base.id, std::optional<QString>(QStringLiteral("v1")));
            return movido;
        };
    };
    VendaDto nova = guardada();
    // Without a creation time the sale counts as not saved, although it still has an id.
    nova.base.dataHoraCriado.reset();
    PdvController &a = comanda(nova);
    preparar(a);
    a.transferirProdutosOptionMenu(nullptr);
    PdvController &b = comanda(guardada(true));
    preparar(b);
    b.transferirProdutosOptionMenu(nullptr);
    // The errors of both attempts are compared together, which also fixes their order.
    EXPECT_EQ(dialogos_->erros, (QStringList{QStringLiteral("Para transferir produtos, o atendimento deve estar salvo."),
                                             QStringLiteral("Operação não permitida enquanto o atendimento estiver em fechamento.")}));
    EXPECT_EQ(dialogos, 0);

    // Some items moved: the sale is read again and replaces the one on screen.
    dialogos_->erros.clear();
    // The note is a marker: the sale on screen does not have it, so finding it later proves that
    // the stored sale was read.
    VendaDto restante = guardada();
    restante.observacao = QStringLiteral("relida");
    vendas_->vivas.insert_or_assign(QStringLiteral("v1"), restante);
    PdvController &c = comanda(guardada());
    preparar(c);
    // Kept to compare identity: the controller must hold a new store, not the old one with changed
    // fields.
    const VendaPtr antes = c.venda.value();
    c.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(dialogos, 1);
    EXPECT_NE(c.venda.value(), antes);
    EXPECT_EQ(c.venda.value()->observacao.value(), std::optional<QString>(QStringLiteral("relida")));
    EXPECT_EQ(paginasFechadas_, 0);
    EXPECT_TRUE(voltas_.isEmpty());

    // Every item moved: the sale is gone and the counter goes back to the board without asking.
    vendas_->vivas.clear();
    // The same controller and hook again, still reporting a transfer. The one difference is that
    // the sale can no longer be found, and that sends the counter back to the board.
    c.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(voltas_, QStringList{QStringLiteral("/mesas_comandas")});
    EXPECT_TRUE(perguntas_.isEmpty());
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();

    // A closed dialog: nothing read again.
    movido = std::nullopt;
    PdvController &d = comanda(guardada());
    preparar(d);
    // With the store still emptied, a second reading would find no sale; the same pointer shows
    // that the controller left the sale alone.
    const VendaPtr mesma = d.venda.value();
    d.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(d.venda.value(), mesma);
}

// With the permission check switched on, an attendant needs an administrator's approval before the
// transfer dialog opens.
TEST_F(AtendimentoAcoesTest, MovingItemsNeedsTheRightOrAnAdministrator) {
    PermissoesDto p;
    p.validarTransferenciaItensAtendimento = true;
    permissoes_->permissoes = p;
    app_->setOperador(operador(EnumFuncaoOperador::atendente));
    PdvController &c = comanda(guardada());
    int dialogos = 0;
    c.atendimentoGanchos().transferirProdutos = [&](QWidget *, const VendaDto &) {
        ++dialogos;
        // Reports a closed dialog, so the approved attempt ends without moving anything or reading
        // the sale again.
        return std::optional<bool>();
    };
    // Taken in order by the two attempts: the first approval is denied and no dialog appears, the
    // second is granted and it opens once.
    dialogos_->permissoes = {false, true};
    c.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(dialogos, 0);
    c.transferirProdutosOptionMenu(nullptr);
    EXPECT_EQ(dialogos, 1);
    ASSERT_EQ(dialogos_->chamadas.size(), 2);
    // A prefix check, because the sale number follows this text.
    EXPECT_TRUE(dialogos_->chamadas[0].startsWith(QStringLiteral("admin:Permissão concedida para transferir produtos da venda Nº ")));
}

// The kind of delivery decides which entries follow the two common ones. Choosing an entry sets
// the status and leaves its date and time as they were.
TEST_F(AtendimentoAcoesTest, DeliveryStatusEntriesByKindOfDelivery) {
    struct Caso {
        const char *nome;
        std::optional<EnumDeliveryTipoEntrega> tipo;
        QStringList entradas;
        QString escolha;
        EnumDeliveryPedidoStatus status;
    };
    const QStringList base{QStringLiteral("Aberto"), QStringLiteral("Em preparo")};
    // An address gives four entries, pick-up three, and a sale with no kind yet three, with the
    // delivery wording. The last row picks a common entry, so the choice is not tied to the final
    // one in the menu.
    const std::vector<Caso> casos = {
        {"to an address", EnumDeliveryTipoEntrega::entregaNoEndereco,
         base + QStringList{QStringLiteral("Pronto para entregar"), QStringLiteral("Saiu para entrega")},
         QStringLiteral("Saiu para entrega"), EnumDeliveryPedidoStatus::saiuParaEntrega},
        {"pick-up", EnumDeliveryTipoEntrega::retiradaNoLocal, base + QStringList{QStringLiteral("Pronto para retirar")},
         QStringLiteral("Pronto para retirar"), EnumDeliveryPedidoStatus::prontoParaRetirar},
        {"no kind yet", std::nullopt, base + QStringList{QStringLiteral("Pronto para entregar")}, QStringLiteral("Em preparo"),
         EnumDeliveryPedidoStatus::emPreparo},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        PdvController &c = carregado(EnumTipoVenda::delivery);
        c.ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
        auto d = c.venda.value()->delivery.value();
        ASSERT_TRUE(d);
        d->setTipoEntrega(caso.tipo);
        // Taken before the menu opens, to be compared once the status has changed.
        const auto quando = d->statusDataHora.value();
        QStringList vistas;
        // Returns the chosen text whether or not it was offered, so the entries are compared
        // separately below.
        c.atendimentoGanchos().menu = [&](QWidget *, const QPoint &, const QStringList &e) {
            vistas = e;
            return std::optional<QString>(caso.escolha);
        };
        c.statusDeliveryOptionMenu(nullptr, QPoint(10, 10));
        EXPECT_EQ(vistas, caso.entradas);
        EXPECT_EQ(d->status.value(), std::optional<EnumDeliveryPedidoStatus>(caso.status));
        EXPECT_EQ(d->statusDataHora.value(), quando);
    }
    // The delivery fee is for delivery sales only.
    PdvController &c = carregado(EnumTipoVenda::negociacao);
    EXPECT_EQ(erroDe([&] { c.selecionarTaxaDelivery(nullptr); }),
              QStringLiteral("\"Taxa de entrega\" está disponível apenas para delivery."));
    PdvController &d = carregado(EnumTipoVenda::delivery);
    d.ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
    // Plays the fee search and hands back a fee with name and value; both must end up in the
    // delivery of the sale.
    d.atendimentoGanchos().buscarTaxaDelivery = [](QWidget *) {
        TaxaDeliveryDto t;
        t.nome = QStringLiteral("Centro");
        t.valor = 7.5;
        return std::optional<TaxaDeliveryDto>(t);
    };
    d.selecionarTaxaDelivery(nullptr);
    const auto taxa = d.venda.value()->delivery.value()->taxaEntrega.value();
    ASSERT_TRUE(taxa);
    EXPECT_EQ(taxa->nome.value(), QStringLiteral("Centro"));
    EXPECT_DOUBLE_EQ(taxa->valor.value(), 7.5);
}

// Keeps the settings in memory, with a failure a test can switch on and a hook that runs inside
// the save.
class ComprovantesConfigFalsos : public IConfigComprovantesService {
public:
    ConfigComprovantesDto config;
    bool falhar = false;
    int gravacoes = 0;
    std::function<void()> antes;  // the cloud's part of a save (a test holds it there)
    ConfigComprovantesDto getConfig() const override { return config; }
    // The hook runs first, then the failure check, then the write. A failed save therefore changes
    // neither config nor gravacoes, and a successful one returns what was stored.
    ConfigComprovantesDto saveOrUpdate(ConfigComprovantesDto c) override {
        if (antes) antes();
        if (falhar) throw AppException(QStringLiteral("disco cheio"));
        ++gravacoes;
        return config = c;
    }
};

TEST_F(AtendimentoAcoesTest, ServiceNumberingIsSavedThenKept) {
    auto configs = std::make_shared<ComprovantesConfigFalsos>();
    // Replaces the hook from SetUp, so it must be assigned before carregado, and the tables and
    // services fakes are no longer wired in. The settings fake is captured by value, sharing its
    // ownership.
    ajustar_ = [this, configs](PdvController::Dependencias &d) {
        d.vendaService = vendas_;
        d.configComprovantesService = configs;
    };
    caixa_->aberto = true;
    PdvController &c = carregado(EnumTipoVenda::negociacao);
    c.ganchosAtendimento = std::make_shared<PdvAtendimentoGanchos>();
    std::optional<QString> erroSalvar;
    // Plays the dialog: edits a copy of the settings and passes it to the callback. It catches the
    // exception itself, because a failed save is the dialog's to show.
    c.atendimentoGanchos().numeroAtendimento = [&](QWidget *, const ConfigComprovantesDto &copia,
                                                   std::function<void(const ConfigComprovantesDto &)> salvar) {
        ConfigComprovantesDto editada = copia;
        editada.habilitadoNumeroAtendimento = true;
        editada.proximoNumeroAtendimento = 42;
        try {
            salvar(editada);
        } catch (const AppException &e) {
            erroSalvar = e.message();
        }
    };
    configs->falhar = true;
    c.numeroAtendimentoOptionMenu(nullptr);
    EXPECT_EQ(erroSalvar, std::optional<QString>(QStringLiteral("disco cheio")));
    // The controller takes the new settings after the store accepted them; a failed save must
    // leave its own copy alone.
    EXPECT_FALSE(c.configComprovantes.habilitadoNumeroAtendimento);
    configs->falhar = false;
    c.numeroAtendimentoOptionMenu(nullptr);
    // Two attempts but one write, since the failed one threw before it was counted.
    EXPECT_EQ(configs->gravacoes, 1);
    EXPECT_TRUE(c.configComprovantes.habilitadoNumeroAtendimento);
    EXPECT_EQ(c.configComprovantes.proximoNumeroAtendimento, 42);
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    // A closed till refuses before the dialog.
    caixa_->aberto = false;
    int aberturas = 0;
    c.atendimentoGanchos().numeroAtendimento = [&](QWidget *, const ConfigComprovantesDto &,
                                                   std::function<void(const ConfigComprovantesDto &)>) { ++aberturas; };
    c.numeroAtendimentoOptionMenu(nullptr);
    EXPECT_EQ(aberturas, 0);
    // The error list was empty until here, so this message comes from the closed till alone.
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Não é possível realizar esta operação com o caixa fechado.")});
}

// The service number typed in the real dialog and confirmed by a click, the
// settings' store holding 2 s as a late cloud would: the window's loop never
// stands still over 0.5 s behind one progress painted within 0.2 s, and the
// controller takes the stored settings.
TEST_F(AtendimentoAcoesTest, ServiceNumberingSavedWithASlowStoreKeepsTheWindowTurning) {
    auto configs = std::make_shared<ComprovantesConfigFalsos>();
    // Starts at 7, so that 42 at the end can come only from the typed value.
    configs->config.habilitadoNumeroAtendimento = true;
    configs->config.proximoNumeroAtendimento = 7;
    ajustar_ = [this, configs](PdvController::Dependencias &d) {
        d.vendaService = vendas_;
        d.configComprovantesService = configs;
    };
    caixa_->aberto = true;
    PdvController &c = carregado(EnumTipoVenda::negociacao);
    c.configComprovantes = configs->config;
    TelaDuranteEspera tela;
    // The store holds the save for 2 s from inside, before it writes anything. The hook refers to
    // the local tela, which has to live until the save ends.
    configs->antes = [&tela] { tela.segurar(2000); };
    // Armed before the menu call, because that call opens the modal dialog and the code after it
    // cannot interact with it. No hook replaces the dialog in this test.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        auto *dialogo = qobject_cast<NumeroAtendimentoDialog *>(d.data());
        ASSERT_TRUE(dialogo);
        QLineEdit *campo = dialogo->formulario()->proximoNumero()->edit();
        campo->setFocus();
        // Selecting the old text makes the typed digits replace the 7 instead of being added to
        // it.
        campo->selectAll();
        QTest::keyClicks(campo, QStringLiteral("42"));
        // Marks the moment just before the click, so that filling in the form does not count
        // towards the measured times.
        tela.marcar();
        auto *confirmar = d->findChild<QAbstractButton *>(QStringLiteral("Btn Confirmar"));
        ASSERT_TRUE(confirmar);
        QTest::mouseClick(confirmar, Qt::LeftButton);
    });
    c.numeroAtendimentoOptionMenu(nullptr);
    EXPECT_EQ(configs->gravacoes, 1);
    EXPECT_EQ(c.configComprovantes.proximoNumeroAtendimento, 42);
    EXPECT_EQ(tela.girou.load(), 1) << "the window's loop stood still while the store held the save";
    EXPECT_LE(tela.maiorPausaMs(), espera(500));
    // Checked along with the upper limit below, since a negative value, meaning no progress at
    // all, would satisfy that limit.
    EXPECT_GE(tela.msAteProgresso(), 0) << "no progress painted";
    EXPECT_LE(tela.msAteProgresso(), espera(200));
    EXPECT_EQ(tela.progressosJuntos(), 1);
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
}

// Tests the dialog by itself, with a save callback that can fail and an error callback that
// collects messages. It may close after a successful save, not after a refusal or a failure.
TEST(NumeroAtendimentoDialogTest, ChecksTheFormSavesAndStaysOpenOnError) {
    ConfigComprovantesDto cfg;
    cfg.habilitadoNumeroAtendimento = true;
    cfg.proximoNumeroAtendimento = 7;
    std::vector<ConfigComprovantesDto> salvos;
    QStringList erros;
    // Starts as failing, which makes the zero case stricter: had the form let the zero through,
    // the callback would have thrown and left a message in erros.
    bool falhar = true;
    NumeroAtendimentoDialog d(
        cfg,
        [&](const ConfigComprovantesDto &c) {
            if (falhar) throw AppException(QStringLiteral("disco cheio"));
            salvos.push_back(c);
        },
        [&](QWidget *, const QString &m) { erros << m; });
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.formulario()->proximoNumero()->text(), QStringLiteral("7"));
    // Zero is refused by the form: nothing saved, still open.
    d.formulario()->proximoNumero()->setText(QStringLiteral("0"));
    d.confirmar();
    EXPECT_TRUE(salvos.empty());
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_TRUE(d.isVisible());
    ui_testes::salvar(&d, QStringLiteral("pdv_numero_atendimento"));
    // A failing save is shown, the dialog stays.
    d.formulario()->proximoNumero()->setText(QStringLiteral("15"));
    d.confirmar();
    EXPECT_EQ(erros, QStringList{QStringLiteral("disco cheio")});
    EXPECT_TRUE(d.isVisible());
    falhar = false;
    // Confirmed again without retyping, so the 15 must have survived the failed save.
    d.confirmar();
    ASSERT_EQ(salvos.size(), 1u);
    EXPECT_EQ(salvos[0].proximoNumeroAtendimento, 15);
    // The first point at which the dialog may close: the callback returned without throwing.
    EXPECT_FALSE(d.isVisible());
}

// Covers two menu entries that open other pages, and what the receipts page's result does to the
// sale.
TEST_F(AtendimentoAcoesTest, ReceiptsAndSalesListFromTheMenu) {
    caixa_->aberto = true;
    PdvController &c = comanda(guardada());
    // The sales list, waited for.
    c.buscarVendasOptionMenu(nullptr);
    EXPECT_EQ(rotas_, QStringList{QStringLiteral("./buscar/")});

    // Receipts: without a customer the choice comes first; none chosen ends quietly.
    rotas_.clear();
    PdvController &balcao = carregado(EnumTipoVenda::negociacao);
    int escolhas = 0;
    // Counts the request but sets no customer, like a user who closes the choice, so the receipts
    // page must not open.
    balcao.ganchos().selecionarCliente = [&](QWidget *) { ++escolhas; };
    // The page's result: a list with one receipt, which the sale should hold afterwards.
    QList<RecebimentoPtr> resposta{std::make_shared<RecebimentoPagamentoStore>()};
    balcao.ganchos().navegar = [&](const QString &rota, const QVariant &arg, std::function<void(const QVariant &)> aoFechar) {
        rotas_ << rota;
        // The page is given the sale as a VendaDto value, not the live store, so its result has to
        // come back through the callback.
        EXPECT_EQ(arg.metaType(), QMetaType::fromType<VendaDto>());
        aoFechar(QVariant::fromValue(resposta));
    };
    balcao.recebimentosOptionMenu(nullptr);
    EXPECT_EQ(escolhas, 1);
    EXPECT_TRUE(rotas_.isEmpty());
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("; ").toStdString();
    auto cliente = std::make_shared<VendaClienteStore>();
    cliente->nome = QStringLiteral("Maria");
    balcao.venda.value()->setCliente(cliente);
    balcao.recebimentosOptionMenu(nullptr);
    // One route in total, since the attempt without a customer opened nothing.
    EXPECT_EQ(rotas_, QStringList{QStringLiteral("/recebimento_pagamento")});
    // The list of receipts is optional and must hold a value before its size is read.
    ASSERT_TRUE(balcao.venda.value()->recebimentos.value());
    EXPECT_EQ(balcao.venda.value()->recebimentos.value()->size(), 1);

    // A delivery sale has no receipts.
    PdvController &entrega = carregado(EnumTipoVenda::delivery);
    entrega.recebimentosOptionMenu(nullptr);
    // The refusal is the first error of this test, as the earlier attempt without a customer added
    // none.
    EXPECT_EQ(dialogos_->erros, QStringList{QStringLiteral("Módulo inacessível quando a Negociação for um Delivery.")});
}

}  // namespace
