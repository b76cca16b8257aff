// Three terminals on one fake cloud, each the program over its own folder: a
// finished and an open table sale of the first one, each with a 10 % fee, its
// table's service record, a payment order and a card paid on a payment
// terminal, and lines of the open one moved to another table before and after
// sync was switched on, reach the second one (its first download, then the
// change-log pull) and a third one (its first download) whole, also as the
// sales report reads them. The open
// sale's service number stays the first terminal's, in the cloud too, while
// the others write the sale without showing it.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/modules/relatorios/submodules/vendas/vendas_rel_module.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/sincronizacao_movimentos/mesas_na_nuvem.h"
#include "tests/support/nuvem_falsa.h"

namespace {

using Json = nlohmann::ordered_json;

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// Tables 7, 8 and 9, the 10 % fee and what the tables serve.
void semearRestaurante(Database &db) {
    EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bar"),
                                    {{"chopp", "Chopp 300ml", "", 12.35}, {"batata", "Batata frita", "", 5.0}}));
    inserirMesasLoja({7, 8, 9});
    db.execute(QStringLiteral("INSERT INTO taxa_servico (id_taxa_servico, data_hora_criado, nome, tipo, valor, obrigatoria) "
                              "VALUES ('taxa-10', '2026-01-01T08:00:00.000', 'Serviço 10%', 1, 10, 0)"));
}

QString idMesa(int numero) {
    return valor(QStringLiteral("SELECT id_mesa_config FROM mesa_config WHERE numero = ?"), {numero}).toString();
}

QString esteDispositivo() {
    const auto b = BaseCentralizadaRepositoryLocal().getFirst();
    return b ? b->idDispositivo : QString();
}

// An open till of this terminal (a finished sale needs one).
void abrirCaixa() {
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                       "VALUES (?, '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
        {generateUuidV1(), esteDispositivo()});
}

VendaItemDto linha(const char *produto, const char *descricao, double qtd, double unitario, double taxa) {
    VendaItemDto i;
    i.idProduto = QString::fromLatin1(produto);
    i.descricao = QString::fromUtf8(descricao);
    i.unidade = QStringLiteral("UN");
    i.valorUnitario = unitario;
    i.qtd = qtd;
    i.valorTotalBruto = i.valorTotalLiquido = qtd * unitario;
    i.taxaServicoReaisOperacao = taxa;
    i.valorTotalOperacao = qtd * unitario + taxa;
    i.descontoReaisOperacao = i.taxaEntregaReaisOperacao = i.valorTotalComplementos = 0;
    i.precoCustoUnitario = 4;
    i.outrosCustosUnitario = i.margem = 0;
    i.informadoDescontoPercentualOuReais = false;
    return i;
}

// The table's sale of two chopps and a fries, 29,70 with the 10 % fee of
// 2,97: 32,67, its order sent to the POS and a card paid there in three
// instalments (all of it when finished, 10,00 ahead while open).
VendaDto vendaDaMesa(int mesa, bool finalizada, const QString &nsu) {
    const QString dispositivo = esteDispositivo();
    VendaDto v(BaseDtoFields{}, {linha("chopp", "Chopp 300ml", 2, 12.35, 2.47), linha("batata", "Batata frita", 1, 5, 0.5)}, 1);
    v.tipoVenda = EnumTipoVenda::atendimento;
    v.idDispositivo = dispositivo;
    v.valorTotalBrutoItens = v.valorTotalLiquidoItens = 29.7;
    v.valorTotalComplementosItens = v.valorTotalDescontoReaisItens = 0.0;
    v.valorTotalTaxasServico = 2.97;
    v.valorTotal = v.valorTotalLiquido = 32.67;
    VendaAtendimentoDto a;
    a.idMesa = idMesa(mesa);
    a.identificador = QString::number(mesa);
    v.atendimento = a;
    VendaTaxaServicoDto t;
    t.idTaxaServico = QStringLiteral("taxa-10");
    t.nome = QStringLiteral("Serviço 10%");
    t.tipo = EnumTipoTaxaServico::percentual;
    t.valor = 10;
    t.valorTotal = 2.97;
    t.selecionada = true;
    v.taxasServico = {t};
    v.ordensPagamento = {VendaOrdemPagamentoDto::novo(std::nullopt, 4700 + mesa, std::nullopt, QStringLiteral("POS Salão"),
                                                      finalizada ? EnumStatusOrdemPagamento::finalizada
                                                                 : EnumStatusOrdemPagamento::pendente)};
    VendaFormaPagamentoDto cartao;
    cartao.idDispositivo = dispositivo;
    cartao.formaPagamento = EnumFormaPagamento::cartaoCredito;
    cartao.valor = cartao.valorVenda = finalizada ? 32.67 : 10.0;
    cartao.bandeiraCartao = EnumBandeiraCartao::visa;
    VendaFormaPagamentoTransacaoDto tr;
    tr.idTransacao = QStringLiteral("tx-") + nsu;
    tr.codigoAutorizacao = QStringLiteral("A1B2C3");
    tr.codigoTransacao = QStringLiteral("C-") + nsu;
    tr.nsuTransacao = nsu;
    tr.parcelas = 3;
    tr.tipoParcelamento = EnumTipoParcelamentoPos::parceladoLojista;
    tr.modeloPos = EnumModeloPOS::stone;
    tr.serialDispositivo = QStringLiteral("SN-9");
    tr.dataHoraTransacao = QDateTime(QDate(2026, 3, 5), QTime(20, 15, 0));
    cartao.transacao = tr;
    v.pagamento.formasPagamento = {cartao};
    v.valorPago = cartao.valor;
    if (finalizada) v.dataHoraFinalizada = QDateTime::currentDateTime();
    return v;
}

// The sale in its full form as the program keeps it (every part it holds),
// for a comparison key by key; the device is named apart.
Json formaCompleta(const std::optional<VendaDto> &v) {
    return v ? VendaContract(*v, QStringLiteral("-")).toJson() : Json(nullptr);
}

void diferencas(const Json &a, const Json &b, const std::string &caminho, QStringList &out) {
    if (a.is_object() && b.is_object()) {
        for (const auto &[k, va] : a.items()) diferencas(va, b.contains(k) ? b[k] : Json(), caminho + "." + k, out);
        for (const auto &[k, vb] : b.items())
            if (!a.contains(k)) out << QString::fromStdString(caminho + "." + k + ": ausente / " + vb.dump());
        return;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            out << QString::fromStdString(caminho + ": " + std::to_string(a.size()) + " / " + std::to_string(b.size()) + " elementos");
            return;
        }
        for (size_t i = 0; i < a.size(); ++i) diferencas(a[i], b[i], caminho + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (a != b) out << QString::fromStdString(caminho + ": " + a.dump() + " / " + b.dump());
}

// What differs between the first terminal's sale and this one's.
QString diferencasDe(const Json &deA, const std::optional<VendaDto> &aqui) {
    QStringList out;
    diferencas(deA, formaCompleta(aqui), "venda", out);
    return out.join(QLatin1Char('\n'));
}

// The tables board is opened: its module's sale service is then at hand.
std::shared_ptr<IVendaService> vendasDoQuadro(Instalacao &t) {
    EXPECT_TRUE(t.widget->navigator().push(QStringLiteral("/mesas_comandas/")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.widget->navigator().currentPath().startsWith(QStringLiteral("/mesas_comandas")); }));
    return modular::Modular::get<IVendaService>();
}

// This terminal's move service, as the counter's module makes it.
std::unique_ptr<VendaTransferenciaService> servicoDeTransferencia(const std::shared_ptr<IVendaService> &vendas) {
    VendaTransferenciaService::Dependencias d(modular::Modular::get<IVendaRepositoryLocal>(), vendas,
                                              std::make_shared<VendaItemTransferenciaRepositoryLocal>(),
                                              modular::Modular::get<IVendaSincService>());
    d.taxas = std::make_shared<TaxaServicoRepositoryLocal>();
    return std::make_unique<VendaTransferenciaService>(std::move(d));
}

// `qtd` of the first line of `produto` of the sale `origem` moved to table 9,
// into its open sale when it has one, as the move dialog does.
void moverParaMesa9(VendaTransferenciaService &servico, const std::shared_ptr<IVendaService> &vendas, const QString &origem,
                    const char *produto, double qtd, const std::optional<QString> &abertaNa9) {
    const VendaDto o = *vendas->getById(origem);
    const auto item = std::find_if(o.itens.begin(), o.itens.end(), [&](const VendaItemDto &i) {
        return i.idProduto == QString::fromLatin1(produto) && !i.base.isDeleted();
    });
    ASSERT_NE(item, o.itens.end());
    servico.transferirItens({{*o.base.id, *item->base.id, o.base.dataHoraCriado, qtd}},
                            DestinoTransferencia{abertaNa9, idMesa(9), 9, false});
}

void moverParaMesa9(const std::shared_ptr<IVendaService> &vendas, const QString &origem, const char *produto, double qtd,
                    const std::optional<QString> &abertaNa9) {
    moverParaMesa9(*servicoDeTransferencia(vendas), vendas, origem, produto, qtd, abertaNa9);
}

// Table 7's sale of 3 chopps, no fee and nothing paid (below).
VendaDto tresChopps();

QString vendaAbertaDaMesa9() {
    return valor(QStringLiteral("SELECT a.id_venda FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda "
                                "WHERE a.identificador = '9' AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL"))
        .toString();
}

// The sales as this terminal's sales report reads them.
std::vector<std::optional<VendaDto>> lidasPeloRelatorio(const QStringList &ids) {
    modular::Injector injector;
    auto modulo = std::make_shared<VendasRelModule>();
    injector.start(modulo);
    std::vector<std::optional<VendaDto>> r;
    for (const QString &id : ids) r.push_back(injector.get<IVendaService>()->getById(id));
    injector.stop(modulo);
    return r;
}

}  // namespace

class VendaTresTerminais : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        SQFlitePontoDeRestauracao::setPausaMs(0, 0);
        ConnectivityUtils::setOnlineForTesting(true);
        nuvem = std::make_unique<NuvemFalsa>();
        nuvem->entidade("vendas", "venda");
        nuvem->entidade("VendaItensTransferencia", "venda_item_transferencia");
    }
    void TearDown() override {
        nuvem.reset();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        ErrorDialog::setBeeper({});
    }

    // Every sale of the first terminal's capture, read whole here (by a
    // repository built with no arguments) and by the sales report here,
    // equal to it.
    void comoEmA(const char *terminal) {
        SCOPED_TRACE(terminal);
        const auto vendas = VendaRepositoryLocal::criar();
        const auto relatorio = lidasPeloRelatorio(ids);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i].toStdString());
            const auto aqui = vendas->getById(ids[i]);
            ASSERT_TRUE(aqui);
            const QString daqui = diferencasDe(deA[size_t(i)], aqui);
            EXPECT_TRUE(daqui.isEmpty()) << daqui.toStdString();
            const QString doRelatorio = diferencasDe(deA[size_t(i)], relatorio[size_t(i)]);
            EXPECT_TRUE(doRelatorio.isEmpty()) << "sales report:\n" << doRelatorio.toStdString();
            // The service number shows only on the sale's own terminal.
            EXPECT_FALSE(aqui->numeroAtendimento);
        }
        // Tables 7 and 9 are taken by their open sales.
        for (int mesa : {7, 9}) {
            const auto aberta = vendas->getAtendimentoEmAbertoByIdentificador(QString::number(mesa));
            EXPECT_TRUE(aberta && aberta->atendimento && aberta->atendimento->idMesa == idMesa(mesa)) << mesa;
        }
    }
    // The sales as the first terminal holds them now.
    void capturarEmA() {
        const auto vendas = VendaRepositoryLocal::criar();
        deA.clear();
        for (const QString &id : ids) deA.push_back(formaCompleta(vendas->getById(id)));
        ASSERT_EQ(vendas->getById(ids[1])->numeroAtendimento, 31);
    }
    // Table 7's sale of 3 chopps stored on `a`, which then switches sync on
    // (its first terminal): the sale goes up with the load. Its id.
    QString mesa7ComTresChoppsNaNuvem(Instalacao &a) {
        semMigracaoDeSerial();
        abrirCaixa();
        const QString mesa7 = *vendasDoQuadro(a)->saveOrUpdate(tresChopps()).base.id;
        a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
        sinc()->stop_sync();
        EXPECT_TRUE(nuvem->registro("vendas", mesa7.toStdString())) << "the open sale goes up with the load";
        return mesa7;
    }
    // The open sale written again on this terminal as the counter writes it:
    // through the sale store, which holds no number of another terminal.
    void escreverAberta(const std::shared_ptr<IVendaService> &vendas, const QString &observacao) {
        const auto o = vendas->getById(ids[1]);
        ASSERT_TRUE(o);
        const VendaPtr naTela = VendaStoreFactory::fromDto(*o);
        naTela->observacao = observacao;
        const VendaDto escrita = naTela->toDto();
        ASSERT_FALSE(escrita.numeroAtendimentoGuardado()) << "the screen's write carries no number";
        vendas->saveOrUpdate(escrita);
        const auto naNuvem = nuvem->registro("vendas", ids[1].toStdString());
        ASSERT_TRUE(naNuvem);
        EXPECT_EQ((*naNuvem)["observacao"], observacao.toStdString());
        EXPECT_EQ((*naNuvem)["numeroAtendimento"], 31) << "the cloud keeps the first terminal's number";
        EXPECT_EQ((*naNuvem)["idDispositivo"], dispositivoA.toStdString()) << "the sale stays the first terminal's";
        const auto aqui = VendaRepositoryLocal::criar()->getById(ids[1]);
        EXPECT_FALSE(aqui->numeroAtendimento);
        EXPECT_EQ(aqui->numeroAtendimentoDeOutroDispositivo, 31) << "kept here, not shown";
        // The same write stored here alone, as a terminal whose sync is off
        // stores it: the number this terminal keeps aside stays in its file.
        VendaDto local = VendaStoreFactory::fromDto(*aqui)->toDto();
        ASSERT_FALSE(local.numeroAtendimentoGuardado());
        VendaRepositoryLocal::criar()->update(local);
        EXPECT_EQ(valor(QStringLiteral("SELECT numero_atendimento FROM venda WHERE id_venda = ?"), {ids[1]}).toInt(), 31)
            << "a write without the number leaves the stored one";
    }

    std::unique_ptr<NuvemFalsa> nuvem;
    QString dispositivoA;
    QStringList ids;  // finished table 8, open table 7, open table 9 (the moved lines)
    std::vector<Json> deA;
};

TEST_F(VendaTresTerminais, TableSalesArriveWholeOnEveryTerminalAndTheServiceNumberStaysItsOwn) {
    // A: the finished sale of table 8 and the open one of table 7, one chopp
    // of which goes to table 9, before sync.
    Instalacao a(semearRestaurante);
    semMigracaoDeSerial();
    {
        abrirCaixa();
        auto vendas = vendasDoQuadro(a);
        VendaDto f = vendas->saveOrUpdate(vendaDaMesa(8, true, QStringLiteral("000801")));
        VendaDto o = vendaDaMesa(7, false, QStringLiteral("000701"));
        o.numeroAtendimento = 31;
        o = vendas->saveOrUpdate(o);
        moverParaMesa9(vendas, *o.base.id, "chopp", 1, std::nullopt);
        ids = {*f.base.id, *o.base.id, vendaAbertaDaMesa9()};
        ASSERT_FALSE(ids[2].isEmpty());
    }
    // Sync on: the open sale goes up with the load, the finished one from the queue.
    a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    dispositivoA = esteDispositivo();
    passar();
    // Each with its fee, payment order, service record and terminal transaction.
    const char *nsus[] = {"000801", "000701"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(nsus[i]);
        const auto r = nuvem->registro("vendas", ids[i].toStdString());
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["vendaTaxasServicos"].size(), 1u);
        EXPECT_EQ((*r)["ordensPagamento"].size(), 1u);
        EXPECT_TRUE((*r)["vendaAtendimento"].is_object());
        const Json &transacao = (*r)["vendaFormasPagamentos"][0]["vendaFormaPagamentoTransacao"];
        if (!transacao.is_object()) {
            ADD_FAILURE() << "no terminal transaction: " << (*r)["vendaFormasPagamentos"].dump();
            continue;
        }
        EXPECT_EQ(transacao["nsuTransacao"], nsus[i]);
        EXPECT_EQ(transacao["idTransacao"], std::string("tx-") + nsus[i]);
        EXPECT_EQ(transacao["parcelas"], 3);
    }
    EXPECT_EQ((*nuvem->registro("vendas", ids[0].toStdString()))["valorTotal"], 32.67);
    EXPECT_EQ((*nuvem->registro("vendas", ids[0].toStdString()))["valorTotalTaxasServico"], 2.97);
    EXPECT_TRUE((*nuvem->registro("vendas", ids[2].toStdString()))["vendaAtendimento"].is_object());
    a.fechar();

    // B: its first download.
    {
        auto b = novoTerminal();
        ASSERT_NE(esteDispositivo(), dispositivoA);
        b->fechar();

        // A moves the fries of table 7 to table 9's sale, through the cloud.
        a.abrir();
        sinc()->stop_sync();
        abrirCaixa();
        moverParaMesa9(vendasDoQuadro(a), ids[1], "batata", 1, ids[2]);
        const auto n = VendaRepositoryLocal::criar()->getById(ids[2]);
        ASSERT_EQ(n->itens.size(), 2u);
        for (const auto &i : n->itens) EXPECT_TRUE(i.vendaItemTransferencia) << i.descricao->toStdString();
        capturarEmA();
        a.fechar();

        // B pulls the change log: the moved line and both sales of the move.
        b->abrir();
        passar();
        comoEmA("B, pulled");
        // B writes the open sale: the number it does not show stays in the cloud.
        escreverAberta(vendasDoQuadro(*b), QStringLiteral("Sem gelo"));
        EXPECT_TRUE(b->erros.erros().isEmpty()) << b->erros.erros().join('\n').toStdString();
        b->fechar();
    }

    // A pulls B's write: the sale is still its own, with its number.
    a.abrir();
    passar();
    EXPECT_EQ(VendaRepositoryLocal::criar()->getById(ids[1])->observacao, QStringLiteral("Sem gelo"));
    capturarEmA();
    a.fechar();

    // A new terminal: its first download, then it writes the open sale too.
    {
        auto c = novoTerminal();
        comoEmA("new terminal, downloaded");
        escreverAberta(vendasDoQuadro(*c), QStringLiteral("Sem gelo, com limão"));
        EXPECT_TRUE(c->erros.erros().isEmpty()) << c->erros.erros().join('\n').toStdString();
        c->fechar();
    }
    a.abrir();
    passar();
    const auto o = VendaRepositoryLocal::criar()->getById(ids[1]);
    EXPECT_EQ(o->observacao, QStringLiteral("Sem gelo, com limão"));
    EXPECT_EQ(o->numeroAtendimento, 31);
    EXPECT_EQ(o->idDispositivo, dispositivoA);
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
    sinc()->stop_sync();
}

namespace {

// Table 7's sale of 3 chopps, no fee and nothing paid.
VendaDto tresChopps() {
    VendaDto v = vendaDaMesa(7, false, QStringLiteral("000702"));
    v.itens = {linha("chopp", "Chopp 300ml", 3, 12.35, 0)};
    v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotal = v.valorTotalLiquido = 37.05;
    v.valorTotalTaxasServico = 0.0;
    v.taxasServico.clear();
    v.ordensPagamento.clear();
    v.pagamento.formasPagamento.clear();
    v.valorPago = 0;
    return v;
}

int vendasAbertasDaMesaAqui(int mesa) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda "
                                "WHERE a.identificador = ? AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL"),
                 {QString::number(mesa)})
        .toInt();
}

double unidadesAqui(const QString &idVenda) {
    return valor(QStringLiteral("SELECT COALESCE(SUM(qtd), 0) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL "
                                "AND cancelado = 0"),
                 {idVenda})
        .toDouble();
}

int transferenciasAqui() { return valor(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia")).toInt(); }

}  // namespace

// Sync on, table 7's sale of 3 chopps in the cloud and on B. A moves one to
// table 9; the cloud stores the move but its answer is lost on the way back:
// A asks the cloud for both sales at once and stores what it holds. A, the
// cloud and B (after a pull) then hold what one move leaves.
TEST_F(VendaTresTerminais, AMoveWhoseAnswerWasLostLandsOnceHereInTheCloudAndOnAnotherTerminal) {
    Instalacao a(semearRestaurante);
    const QString mesa7 = mesa7ComTresChoppsNaNuvem(a);
    dispositivoA = esteDispositivo();
    a.fechar();
    auto b = novoTerminal();
    ASSERT_EQ(unidadesAqui(mesa7), 3);
    b->fechar();

    a.abrir();
    sinc()->stop_sync();
    auto vendas = vendasDoQuadro(a);
    nuvem->perderResposta("POST", "/vendaTransferencia");
    try {
        moverParaMesa9(vendas, mesa7, "chopp", 1, std::nullopt);
    } catch (const AppException &e) {
        ADD_FAILURE() << "the move the cloud holds is stored here: " << e.message().toStdString();
    }
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_transferencia_pendente WHERE data_hora_deletado IS NULL")).toInt(), 0)
        << "settled";
    const auto naNuvem9 = vendasAbertasDaMesaNaNuvem(*nuvem, 9);
    ASSERT_EQ(naNuvem9.size(), 1u);
    EXPECT_EQ(unidadesNaNuvem(naNuvem9[0]), 1);
    EXPECT_EQ(unidadesNaNuvem(*nuvem->registro("vendas", mesa7.toStdString())), 2);
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 1u);
    const QString mesa9 = QString::fromStdString(naNuvem9[0]["id"].get<std::string>());
    ids = {mesa7, mesa9};
    // Here as in the cloud, key by key.
    EXPECT_EQ(vendaAbertaDaMesa9(), mesa9);
    EXPECT_EQ(vendasAbertasDaMesaAqui(9), 1);
    EXPECT_EQ(unidadesAqui(mesa9), 1);
    EXPECT_EQ(unidadesAqui(mesa7), 2);
    EXPECT_EQ(transferenciasAqui(), 1);
    const auto daqui = VendaRepositoryLocal::criar();
    deA.clear();
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        const auto v = daqui->getById(id);
        ASSERT_TRUE(v);
        deA.push_back(formaCompleta(v));
        QStringList out;
        diferencas(*nuvem->registro("vendas", id.toStdString()), VendaContract(*v, dispositivoA).toJson(), "venda", out);
        EXPECT_TRUE(out.isEmpty()) << out.join('\n').toStdString();
    }
    a.fechar();

    // B pulls the change log: the same two sales, one transfer record.
    b->abrir();
    passar();
    EXPECT_EQ(vendasAbertasDaMesaAqui(9), 1);
    EXPECT_EQ(unidadesAqui(mesa9), 1);
    EXPECT_EQ(unidadesAqui(mesa7), 2);
    EXPECT_EQ(transferenciasAqui(), 1);
    const auto emB = VendaRepositoryLocal::criar();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i].toStdString());
        const QString dif = diferencasDe(deA[size_t(i)], emB->getById(ids[i]));
        EXPECT_TRUE(dif.isEmpty()) << dif.toStdString();
    }
    EXPECT_TRUE(b->erros.erros().isEmpty()) << b->erros.erros().join('\n').toStdString();
    b->fechar();
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
}

// A moves one of table 7's 3 chopps to table 9: the cloud stores it, its
// answer is lost and the check that follows fails too. A pass of the sync then
// pulls the move. The same move asked again is then done, and every move
// after it, through the same service, lands; no database text reaches the
// waiter.
TEST_F(VendaTresTerminais, AfterThePullOfALostMoveTheNextMovesLand) {
    Instalacao a(semearRestaurante);
    const QString mesa7 = mesa7ComTresChoppsNaNuvem(a);
    auto vendas = vendasDoQuadro(a);
    const auto servico = servicoDeTransferencia(vendas);
    const auto mover = [&]() -> QString {
        try {
            moverParaMesa9(*servico, vendas, mesa7, "chopp", 1, std::nullopt);
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    };
    nuvem->perderResposta("POST", "/vendaTransferencia");
    nuvem->forcar("GET", "/vendas/", 503);
    EXPECT_TRUE(mover().startsWith(QStringLiteral("A nuvem não confirmou a transferência (código 504)")));
    nuvem->naoForcar();
    passar();
    ASSERT_EQ(vendasAbertasDaMesaAqui(9), 1) << "the pull stored the move";

    EXPECT_EQ(mover().toStdString(), "") << "the same move asked again is done";
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u) << "and not sent again";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(mover().toStdString(), "") << i;
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 3u);
    EXPECT_EQ(unidadesAqui(mesa7), 0);
    const auto naNuvem9 = vendasAbertasDaMesaNaNuvem(*nuvem, 9);
    ASSERT_EQ(naNuvem9.size(), 1u);
    EXPECT_EQ(vendasAbertasDaMesaAqui(9), 1);
    EXPECT_EQ(unidadesNaNuvem(naNuvem9[0]), 3);
    EXPECT_EQ(unidadesAqui(vendaAbertaDaMesa9()), 3);
    EXPECT_EQ(transferenciasAqui(), 3);
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 3u);
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
}
