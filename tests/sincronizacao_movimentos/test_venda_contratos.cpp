// Sales of every kind on the cloud wire: golden objects, what a round trip
// keeps and loses, and the reading cases of the sale and of its parts.
#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_forma_pagamento/venda_pagamento_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item/venda_item_contract.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_contract.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"

using casos::com;
using casos::falha;
using casos::Json;
using namespace vendas_exemplo;

namespace {

// The device id this terminal answers with during these tests. Sales written under `kOutro` are
// therefore read as coming from another terminal, and those written under `kEu` as its own.
const QString kEu = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");

// Fixes the answer to the device id query for the length of one test. The query is set through a
// static call, so it is emptied again afterwards; otherwise later tests would go on seeing `kEu`.
struct EsteTerminal : ::testing::Test {
    void SetUp() override { BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kEu); }); }
    void TearDown() override { BaseDtoFields::setDeviceIdQuery({}); }
};

void golden(const char *nome, const Json &j) { casos::goldenEm("sincronizacao_movimentos", nome, j); }

// For readable JSON only: the result is dereferenced without a check. Cases that must fail to read
// go through `falha` instead.
VendaDto ler(const Json &j) { return *casos::ler<VendaContract>(j).dto; }

// What a sale read back from its own JSON must equal: the sender's device,
// no print or share flags, no note id, sellers without names, compositions
// without lines, payment lines under the sender unless they had a device,
// another device's service number kept aside.
VendaDto comoLida(VendaDto v, const QString &enviadoPor) {
    // The parameter is a copy, so the changes below leave the example sale of the caller as it
    // was.
    v.idDispositivo = enviadoPor;
    v.podeSerImpressa = false;
    v.podeSerCompartilhada = false;
    v.idNotaFiscal.reset();
    // A table sale with service number 31 sent by `kOutro` is expected with no number of its own
    // and 31 in the field kept aside. Sent by `kEu`, it keeps 31 where it was.
    if (enviadoPor != kEu) {
        v.numeroAtendimentoDeOutroDispositivo = v.numeroAtendimento;
        v.numeroAtendimento.reset();
    }
    for (auto &i : v.itens)
        if (i.operador) i.operador->nome.clear();
    for (auto &c : v.composicoes) c.itens.clear();
    for (auto &f : v.pagamento.formasPagamento) {
        // Only an empty device is filled in. A payment line that already names a device keeps it,
        // even when somebody else sends the sale.
        if (f.idDispositivo.isEmpty()) f.idDispositivo = enviadoPor;
        f.fechadoEmCaixa = false;
    }
    // A receipt comes back knowing its receivable by id alone, so the full record is swapped for a
    // bare one with the same id.
    for (auto &r : v.recebimentosPagamentos) {
        ContaPagarReceberDto ref;
        ref.fields.id = r.contaPagarReceber->fields.id;
        r.contaPagarReceber = ref;
    }
    // Reading gives each customer an address and a city, empty if need be. The address has to be
    // filled in first, because the next line looks inside it for the city.
    if (v.cliente && !v.cliente->endereco) v.cliente->endereco = EnderecoDto{};
    if (v.cliente && !v.cliente->endereco->cidade) v.cliente->endereco->cidade = std::make_shared<CidadeDto>();
    return v;
}

}  // namespace

// Each sale is written under `kOutro`, held against its golden file, read on `kEu` and compared
// with what `comoLida` predicts. The single checks after the loop pin values that a golden file
// would show but not explain.
TEST_F(EsteTerminal, SalesOfEveryKindMatchTheirGoldenObjectsAndReadBackAsTheyWereSent) {
    struct Caso {
        const char *arquivo;
        VendaDto venda;
    };
    const Caso casos[] = {
        {"venda_balcao.json", balcao()},          {"venda_mesa.json", mesa()},
        {"venda_delivery_ifood.json", deliveryIFood()}, {"venda_multissabor.json", multissabor()},
        {"venda_crediario.json", crediario()},
    };
    for (const Caso &c : casos) {
        // Puts the file name in the failure messages of this turn of the loop.
        SCOPED_TRACE(c.arquivo);
        const Json j = VendaContract(c.venda, kOutro).toJson();
        golden(c.arquivo, j);
        // The key count is the same for each kind of sale: a field that does not apply is still
        // written, as null or an empty value.
        ASSERT_EQ(j.size(), 75u);
        const VendaDto lida = ler(j);
        EXPECT_TRUE(lida == comoLida(c.venda, kOutro));
        // Written again it is the same object, but that a status time read
        // from the wire is local time by then.
        Json deNovo = VendaContract(lida, kOutro).toJson();
        // The one known difference is taken over from the first object, so that the comparison
        // below can be made on the whole text, key order included.
        if (lida.delivery) deNovo["deliveryStatusDataHora"] = j["deliveryStatusDataHora"];
        EXPECT_EQ(deNovo.dump(), j.dump());
    }

    const Json b = VendaContract(balcao(), kOutro).toJson();
    EXPECT_EQ(b["codigoEstadoCidadeCliente"], 35);
    EXPECT_EQ(b["valorTotalAcrescimos"], 0);
    // Checked apart from the value, because JSON numbers compare across types: 0.0 would also
    // equal 0 on the line above.
    EXPECT_TRUE(b["valorTotalAcrescimos"].is_number_integer());
    // A payment line without a device goes up, with its transaction, under the sender.
    EXPECT_EQ(b["vendaFormasPagamentos"][1]["idDispositivo"], kOutro.toStdString());
    EXPECT_EQ(b["vendaFormasPagamentos"][1]["vendaFormaPagamentoTransacao"]["idDispositivo"], kOutro.toStdString());
    // The same sale under the other sender shows which devices follow the sender. The first
    // payment line has `kOutro` as its own and keeps it, while the item's complement takes `kEu`.
    const Json sp = VendaContract(balcao(), kEu).toJson();
    EXPECT_EQ(sp["vendaFormasPagamentos"][0]["idDispositivo"], kOutro.toStdString());  // its own device
    EXPECT_EQ(sp["vendaItens"][0]["vendaItemComplementoItems"][0]["idDispositivo"], kEu.toStdString());
    EXPECT_EQ(sp["vendaItens"][0]["idOperador"], "op2");

    // A delivery's status time held in UTC keeps its zone on the wire.
    EXPECT_EQ(VendaContract(deliveryIFood(), kOutro).toJson()["deliveryStatusDataHora"], "2024-03-05T17:10:00.000Z");

    // The service number shows only on the device the sale belongs to;
    // elsewhere it is kept aside and written back as it came.
    EXPECT_EQ(ler(VendaContract(mesa(), kEu).toJson()).numeroAtendimento, 31);
    const VendaDto deOutro = ler(VendaContract(mesa(), kOutro).toJson());
    EXPECT_FALSE(deOutro.numeroAtendimento);
    EXPECT_EQ(deOutro.numeroAtendimentoDeOutroDispositivo, 31);
    // Writing falls back on the field kept aside, so a sale that passes through this terminal does
    // not lose its 31 in the cloud.
    EXPECT_EQ(VendaContract(deOutro, kEu).toJson()["numeroAtendimento"], 31);
}

TEST_F(EsteTerminal, ASaleWithoutRecordOrTimesStillWritesEveryKey) {
    // A contract built without a sale still gives the full object. Lists come out as empty arrays,
    // and parts that do not exist as null.
    const Json vazio = VendaContract().toJson();
    EXPECT_EQ(vazio.size(), 75u);
    EXPECT_TRUE(vazio["dataHoraCriado"].is_string());  // now
    EXPECT_EQ(vazio["vendaItens"], Json::array());
    EXPECT_EQ(vazio["vendaAtendimento"], nullptr);
    EXPECT_EQ(vazio["deliveryIFoodId"], nullptr);

    VendaDto semHora = balcao();
    // Both the sale and its first item lose their creation time, so that the two times filled in
    // on writing can be compared with each other.
    semHora.base.dataHoraCriado.reset();
    semHora.itens[0].base.dataHoraCriado.reset();
    // The lower bound is taken before writing and set back by one millisecond, which leaves a
    // little room when the written time is parsed and compared.
    const QDateTime antes = QDateTime::currentDateTime().addMSecs(-1);
    const Json j = VendaContract(semHora, kOutro).toJson();
    const auto criado = dateTimeFromIso(QString::fromStdString(j["dataHoraCriado"].get<std::string>()));
    ASSERT_TRUE(criado);
    EXPECT_GE(*criado, antes);
    EXPECT_TRUE(j["vendaItens"][0]["dataHoraCriado"].is_string());
    // The sale and its parts without a time are written at one moment.
    EXPECT_EQ(j["vendaItens"][0]["dataHoraCriado"], j["dataHoraCriado"]);

    // Keys are found whatever their order: a reversed object reads the same.
    const Json original = VendaContract(crediario(), kOutro).toJson();
    // Reverses the keys of each object at every depth, so {"a":1,"b":2} becomes {"b":2,"a":1}.
    // Arrays keep their order, since the order of items and payments is part of the data. It is a
    // `std::function` captured by reference because it calls itself.
    std::function<Json(const Json &)> inverter = [&](const Json &v) -> Json {
        if (v.is_array()) {
            Json a = Json::array();
            for (const Json &e : v) a.push_back(inverter(e));
            return a;
        }
        if (!v.is_object()) return v;
        std::vector<std::pair<std::string, Json>> pares;
        for (auto it = v.begin(); it != v.end(); ++it) pares.emplace_back(it.key(), inverter(it.value()));
        Json o = Json::object();
        for (auto it = pares.rbegin(); it != pares.rend(); ++it) o[it->first] = it->second;
        return o;
    };
    const Json invertido = inverter(original);
    // Makes sure the reversal changed something. The ordered JSON type keeps insertion order, so
    // the two texts must differ; if they did not, the next check would prove nothing.
    ASSERT_NE(invertido.dump(), original.dump());
    // Both sides are read and written again instead of being compared with `original`, because a
    // read drops some fields whatever the key order.
    EXPECT_EQ(VendaContract(ler(invertido), kOutro).toJson().dump(), VendaContract(ler(original), kOutro).toJson().dump());

    // Nineteen delivery keys, all null, on a sale without delivery data.
    int entrega = 0;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key().rfind("delivery", 0) == 0) {
            ++entrega;
            EXPECT_EQ(it.value(), nullptr) << it.key();
        }
    // The count also guards the loop: had no key matched, the null checks above would never have
    // run.
    EXPECT_EQ(entrega, 19);
}

TEST_F(EsteTerminal, ReadingCasesOfTheSale) {
    // An empty object is a readable sale: type `negociacao`, version 1, zero totals, empty lists
    // and no optional parts.
    const VendaDto minima = ler(Json::object());
    EXPECT_EQ(minima.tipoVenda, EnumTipoVenda::negociacao);
    EXPECT_EQ(minima.versao, 1);
    EXPECT_EQ(minima.valorTotal, 0.0);
    EXPECT_EQ(minima.valorTotalComplementosItens, 0.0);
    EXPECT_FALSE(minima.cliente);
    EXPECT_TRUE(minima.pagamento.formasPagamento.empty());
    EXPECT_TRUE(minima.itens.empty());
    EXPECT_FALSE(minima.delivery);
    EXPECT_FALSE(minima.atendimento);
    EXPECT_FALSE(minima.finalizacaoAtendimentos);

    const Json b = VendaContract(balcao(), kOutro).toJson();
    const Json d = VendaContract(deliveryIFood(), kOutro).toJson();
    // Written as 10.0 on purpose. The total must be a decimal on the wire, and the integer 10 is
    // among the failing cases below.
    EXPECT_EQ(ler(com(b, "valorTotal", 10.0)).valorTotal, 10.0);
    EXPECT_EQ(ler(com(b, "idNotaFiscal", "nf1")).idNotaFiscal, QStringLiteral("nf1"));
    // `QDateTime` equality compares the moment and not the zone, so what is pinned here is the
    // instant 17:00 UTC.
    EXPECT_EQ(ler(com(b, "dataHoraUltimaAlteracao", "2024-03-05T17:00:00Z")).base.dataHoraUltimaAlteracao,
              QDateTime(QDate(2024, 3, 5), QTime(17, 0), Qt::UTC).toLocalTime());
    // Both customer keys null: no customer, whatever else is there.
    EXPECT_FALSE(ler(com(com(b, "idCliente", nullptr), "nomeCliente", nullptr)).cliente);
    // A customer without id keeps its name and gets an empty address.
    const VendaDto anonimo = ler(com(com(Json::object(), "nomeCliente", "Balcão"), "cpfCliente", "1"));
    ASSERT_TRUE(anonimo.cliente);
    EXPECT_EQ(anonimo.cliente->cpfCliente, QStringLiteral("1"));
    ASSERT_TRUE(anonimo.cliente->endereco && anonimo.cliente->endereco->cidade);
    EXPECT_FALSE(anonimo.cliente->endereco->cidade->fields.id);
    // An unknown type such as 7 does not fail the read but falls back to `negociacao`, the same as
    // a missing type.
    EXPECT_EQ(ler(com(b, "tipoVenda", 7)).tipoVenda, EnumTipoVenda::negociacao);
    // The type decides, not the keys: all the delivery keys are still in this object, but with
    // type 3 they are left unread.
    EXPECT_FALSE(ler(com(d, "tipoVenda", 3)).delivery);
    EXPECT_EQ(ler(com(d, "tipoVenda", 3)).tipoVenda, EnumTipoVenda::atendimento);
    // The state code is written but not read back, so even text there does no harm. The city's own
    // code comes from another key.
    EXPECT_EQ(ler(com(b, "codigoEstadoCidadeCliente", "ignorado")).cliente->endereco->cidade->codigoCidade, 3550308);
    VendaDto exterior = balcao();
    // The city sits behind a shared pointer, so it is copied before the change; otherwise any
    // other holder of the same city would see "XX" too.
    exterior.cliente->endereco->cidade = std::make_shared<CidadeDto>(*exterior.cliente->endereco->cidade);
    exterior.cliente->endereco->cidade->siglaEstado = QStringLiteral("XX");
    // The state code is worked out from the state's abbreviation on writing. One that matches no
    // state gives null, not a failure.
    EXPECT_EQ(VendaContract(exterior, kOutro).toJson()["codigoEstadoCidadeCliente"], nullptr);

    struct Falha {
        const char *nome;
        Json json;
    };
    const Json item = b["vendaItens"][0];
    // Each case differs from a readable sale in a single key, so a failure can only come from that
    // key. `std::nullopt` takes the key out and `nullptr` writes it as null. Numbers are strict in
    // both directions: a total of 10 fails for being an integer, a version of 1.0 for being a
    // decimal.
    const Falha falhas[] = {
        {"total inteiro", com(b, "valorTotal", 10)},
        {"versão decimal", com(b, "versao", 1.0)},
        {"cliente com id sem nome", com(b, "nomeCliente", nullptr)},
        {"lista que não é lista", com(b, "vendaItens", Json::object())},
        {"item que não é objeto", com(b, "vendaItens", Json::array({1}))},
        {"item sem quantidade", com(b, "vendaItens", Json::array({com(item, "qtd", std::nullopt)}))},
        {"item sem desconto percentual", com(b, "vendaItens", Json::array({com(item, "descontoPercentual", nullptr)}))},
        {"item sem casas decimais", com(b, "vendaItens", Json::array({com(item, "casasDecimaisUnidade", std::nullopt)}))},
        {"atendimento que não é objeto", com(b, "vendaAtendimento", "mesa 7")},
        {"finalização ilegível", com(b, "dataHoraFinalizada", "ontem")},
        {"fim dos atendimentos em texto", com(b, "finalizacaoAtendimentos", "false")},
    };
    // `falha` gives an optional that holds a value when the read failed, so true here means that
    // the object was refused.
    for (const Falha &f : falhas) EXPECT_TRUE(falha<VendaContract>(f.json)) << f.nome;
}

TEST_F(EsteTerminal, DeliveryKeysAreReadOnlyForADeliveryWithTheirCodesFromOne) {
    // The object used as a base below is itself valid, with 2 in each of the four coded keys. Code
    // 2 is therefore missing from the table further down.
    const Json d = VendaContract(deliveryIFood(), kOutro).toJson();
    EXPECT_EQ(d["deliveryTipoEntrega"], 2);
    EXPECT_EQ(d["deliveryMomentoCobranca"], 2);
    EXPECT_EQ(d["deliveryFormaPagamentoEntrega"], 2);
    EXPECT_EQ(d["deliveryStatus"], 2);

    // Nothing but the delivery type. The delivery still exists with an open status and a payment
    // part whose change is 0.0, while the fee and the iFood part need keys of their own to appear.
    Json nenhuma = Json{{"tipoVenda", 2}};
    const VendaDto semChaves = ler(nenhuma);
    ASSERT_TRUE(semChaves.delivery);
    EXPECT_EQ(semChaves.delivery->status, EnumDeliveryPedidoStatus::aberto);
    EXPECT_FALSE(semChaves.delivery->taxaEntrega);
    EXPECT_FALSE(semChaves.delivery->iFood);
    EXPECT_FALSE(semChaves.delivery->tipoEntrega);
    ASSERT_TRUE(semChaves.delivery->pagamento);
    EXPECT_EQ(semChaves.delivery->pagamento->troco, 0.0);
    EXPECT_FALSE(semChaves.delivery->pagamento->momentoCobranca);

    struct Codigo {
        int codigo;
        std::optional<EnumDeliveryTipoEntrega> tipo;
        std::optional<EnumDeliveryFormaPagamentoEntrega> forma;
    };
    // One code is tried on both keys at once. Codes run from 1 to 3, so 0 and 4 fall outside and
    // give no value instead of failing: 3 reads as eating at the shop and as pix, 4 as nothing in
    // either field.
    const Codigo codigos[] = {
        {0, std::nullopt, std::nullopt},
        {1, EnumDeliveryTipoEntrega::retiradaNoLocal, EnumDeliveryFormaPagamentoEntrega::cartao},
        {3, EnumDeliveryTipoEntrega::consumirNoLocal, EnumDeliveryFormaPagamentoEntrega::pix},
        {4, std::nullopt, std::nullopt},
    };
    for (const Codigo &c : codigos) {
        const VendaDto v = ler(com(com(d, "deliveryTipoEntrega", c.codigo), "deliveryFormaPagamentoEntrega", c.codigo));
        EXPECT_EQ(v.delivery->tipoEntrega, c.tipo) << c.codigo;
        EXPECT_EQ(v.delivery->pagamento->formaPagamentoEntrega, c.forma) << c.codigo;
    }
    // The status differs from the other codes: 0 is a valid one, waiting for confirmation, and an
    // unknown one such as 42 becomes an open order.
    EXPECT_EQ(ler(com(d, "deliveryStatus", 42)).delivery->status, EnumDeliveryPedidoStatus::aberto);
    EXPECT_EQ(ler(com(d, "deliveryStatus", 0)).delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    // The fee hangs on its name. A value of 5.0 without a name gives no fee, while a name with a
    // null value gives a fee of 0.0, as checked two lines below.
    EXPECT_FALSE(ler(com(com(d, "deliveryTaxaNome", nullptr), "deliveryTaxaValor", 5.0)).delivery->taxaEntrega);
    EXPECT_FALSE(ler(com(com(d, "deliveryIFoodId", nullptr), "deliveryIFoodAgendado", nullptr)).delivery->iFood);
    EXPECT_EQ(ler(com(d, "deliveryTaxaValor", nullptr)).delivery->taxaEntrega->valor, 0.0);
    // Once the iFood id is there the part has to be complete: a null scheduling flag is refused
    // here, though it was accepted above where the id was null too.
    EXPECT_TRUE(falha<VendaContract>(com(d, "deliveryIFoodAgendado", nullptr)));
    EXPECT_TRUE(falha<VendaContract>(com(d, "deliveryIFoodCodigo", std::nullopt)));
    // The change is a decimal as well, so the integer 100 is refused.
    EXPECT_TRUE(falha<VendaContract>(com(d, "deliveryTroco", 100)));
    EXPECT_TRUE(falha<VendaContract>(com(d, "deliveryTaxaNome", 6)));
}

TEST_F(EsteTerminal, ReadingCasesOfTheSaleParts) {
    const Json b = VendaContract(balcao(), kOutro).toJson();
    const Json m = VendaContract(mesa(), kOutro).toJson();
    const Json p = VendaContract(multissabor(), kOutro).toJson();
    const Json c = VendaContract(crediario(), kOutro).toJson();
    // The parts are cut out of whole sales that were just written, so each starts as valid and
    // complete, and the cases below alter only the keys they name.
    const Json item = b["vendaItens"][0];
    const Json complemento = item["vendaItemComplementoItems"][0];
    // The second payment line is used because it is the one that carries a card transaction.
    const Json forma = b["vendaFormasPagamentos"][1];
    const Json transacao = forma["vendaFormaPagamentoTransacao"];
    const Json ordem = m["ordensPagamento"][0];
    const Json taxa = m["vendaTaxasServicos"][0];
    const Json atendimento = m["vendaAtendimento"];
    const Json transferencia = m["vendaItens"][0]["vendaItemTransferencia"];
    const Json composicao = p["vendaItensComposicoes"][0];
    const Json conta = c["contasPagarReceber"][0];
    const Json recebimento = c["recebimentosPagamentos"][0];

    // Keys that may be missing, and what they give.
    EXPECT_EQ(casos::ler<VendaItemContract>(com(item, "descontoReais", std::nullopt)).dto->descontoReais, 0.0);
    // A time made only of blanks counts as no time. It is not treated as unreadable text.
    EXPECT_EQ(casos::ler<VendaItemContract>(com(item, "dataHoraFinalizadoPreparoKds", "  ")).dto->dataHoraFinalizadoPreparoKds,
              std::nullopt);
    // Three keys are altered in one object: a missing price reads as 0.0, while a limit that is
    // null or missing stays empty, so that no limit can be told from a limit of zero.
    const auto semPreco = casos::ler<VendaItemComplementoItemContract>(
        com(com(com(complemento, "preco", std::nullopt), "limiteMinimoComplemento", nullptr), "limiteMaximoComplemento", std::nullopt));
    EXPECT_EQ(semPreco.dto->preco, 0.0);
    EXPECT_FALSE(semPreco.dto->limiteMinimoComplemento);
    EXPECT_FALSE(semPreco.dto->limiteMaximoComplemento);
    EXPECT_TRUE(casos::ler<VendaItemComposicaoContract>(composicao).dto->itens.empty());
    EXPECT_EQ(casos::ler<VendaFormaPagamentoContract>(com(forma, "valor", std::nullopt)).dto->valor, 0.0);
    EXPECT_FALSE(casos::ler<VendaFormaPagamentoContract>(forma).dto->fechadoEmCaixa);
    // An unknown card brand is dropped and the payment is still read.
    EXPECT_EQ(casos::ler<VendaFormaPagamentoContract>(com(forma, "bandeiraCartao", 98)).dto->bandeiraCartao, std::nullopt);
    EXPECT_FALSE(casos::ler<VendaFormaPagamentoTransacaoContract>(com(transacao, "tipoParcelamento", std::nullopt)).dto->tipoParcelamento);
    // An unknown order status falls back to pending. How an unknown code is treated varies by
    // field: the composition type below refuses the object instead.
    EXPECT_EQ(casos::ler<VendaOrdemPagamentoContract>(com(ordem, "status", 77)).dto->status, EnumStatusOrdemPagamento::pendente);
    // A payment order without an id or creation time is given both on reading, so code that uses
    // it later can count on a non-empty id.
    const auto semId = casos::ler<VendaOrdemPagamentoContract>(com(com(ordem, "id", std::nullopt), "dataHoraCriado", nullptr));
    EXPECT_TRUE(semId.dto->base && semId.dto->base->id && !semId.dto->base->id->isEmpty());
    EXPECT_TRUE(semId.dto->base->dataHoraCriado);
    EXPECT_EQ(casos::ler<VendaTaxaServicoContract>(com(taxa, "valorTotal", std::nullopt)).dto->valorTotal, 0.0);
    const auto semMesa = casos::ler<VendaAtendimentoContract>(com(com(atendimento, "idMesa", nullptr), "idComanda", nullptr));
    EXPECT_FALSE(semMesa.dto->idMesa);
    EXPECT_FALSE(semMesa.dto->idComanda);
    EXPECT_EQ(casos::ler<RecebimentoPagamentoContract>(com(recebimento, "carencia", std::nullopt)).dto->carencia, 0);
    EXPECT_FALSE(casos::ler<RecebimentoPagamentoContract>(com(recebimento, "tipoJuros", 9)).dto->tipoJuros);
    // Read and written again under the same sender, a receipt gives the same text, key order
    // included.
    EXPECT_EQ(RecebimentoPagamentoContract(casos::ler<RecebimentoPagamentoContract>(recebimento).dto, kOutro).toJson().dump(),
              recebimento.dump());

    // The positive flag of a receivable is the number 1 in any form.
    struct Flag {
        std::optional<Json> valor;
        bool marcada;
    };
    // 1 and 1.0 both mark the receivable as positive, because numbers compare by value. The
    // boolean true is not a number and does not, and neither does a missing key.
    const Flag flags[] = {{Json(1), true}, {Json(1.0), true}, {Json(0), false}, {Json(true), false}, {std::nullopt, false}};
    for (const Flag &f : flags) {
        const auto lida = casos::ler<ContaPagarReceberContract>(com(conta, "positivaNegativa", f.valor));
        EXPECT_EQ(lida.dto->positivaNegativa.value_or(false), f.marcada) << (f.valor ? f.valor->dump() : "ausente");
        // On the way out the flag becomes 1 or 0 whatever form it was read in, so a receivable
        // read with true goes back as 0.
        EXPECT_EQ(ContaPagarReceberContract(lida.dto, kOutro).toJson()["positivaNegativa"], f.marcada ? 1 : 0);
    }

    // A move written with a zone stays in UTC, and goes back up as local time.
    const auto z = casos::ler<VendaItemTransferenciaContract>(com(transferencia, "dataHoraAberturaVendaOriginal", "2024-03-05T17:00:00Z"));
    // The zone is checked by itself, because comparing two times would accept the same moment held
    // in local time.
    EXPECT_EQ(z.dto->dataHoraAberturaVendaOriginal->timeSpec(), Qt::UTC);
    EXPECT_EQ(VendaItemTransferenciaContract(z.dto, kOutro).toJson()["dataHoraAberturaVendaOriginal"],
              dateTimeToIso(QDateTime(QDate(2024, 3, 5), QTime(17, 0), Qt::UTC).toLocalTime()).toStdString());
    EXPECT_EQ(casos::ler<VendaItemTransferenciaContract>(transferencia).dto->operacao, EnumOperacaoTransferencia::transferenciaItens);

    struct Falha {
        const char *nome;
        std::function<bool()> falhou;
    };
    // The first argument serves only to tell the lambda which contract to read with; its value is
    // not used. The JSON is captured by copy, since the object passed in is a temporary that is
    // gone before the check runs.
    auto f = [](auto tipo, const Json &j) {
        using C = decltype(tipo);
        return [j] { return falha<C>(j).has_value(); };
    };
    // The reads are held back as functions and run in the loop below, where a failing case can be
    // reported by name. As in the sale itself, required keys, whole numbers in decimal fields and
    // unreadable dates are refused.
    const Falha falhas[] = {
        {"complemento com preço inteiro", f(VendaItemComplementoItemContract{}, com(complemento, "preco", 4))},
        {"composição sem tipo", f(VendaItemComposicaoContract{}, com(composicao, "tipoProdutoComposicao", nullptr))},
        {"composição de tipo desconhecido", f(VendaItemComposicaoContract{}, com(composicao, "tipoProdutoComposicao", 9))},
        {"composição sem cancelado", f(VendaItemComposicaoContract{}, com(composicao, "cancelado", std::nullopt))},
        {"pagamento sem cancelado", f(VendaFormaPagamentoContract{}, com(forma, "pagamentoCanceladoPeloUsuario", std::nullopt))},
        {"pagamento sem valor de recebimento", f(VendaFormaPagamentoContract{}, com(forma, "valorRecebimento", nullptr))},
        {"transação que não é objeto", f(VendaFormaPagamentoContract{}, com(forma, "vendaFormaPagamentoTransacao", "tx"))},
        {"transação sem NSU", f(VendaFormaPagamentoTransacaoContract{}, com(transacao, "nsuTransacao", nullptr))},
        {"transação sem parcelas", f(VendaFormaPagamentoTransacaoContract{}, com(transacao, "parcelas", std::nullopt))},
        {"ordem sem nome do POS", f(VendaOrdemPagamentoContract{}, com(ordem, "nomePOS", nullptr))},
        {"taxa sem tipo", f(VendaTaxaServicoContract{}, com(taxa, "tipo", nullptr))},
        {"taxa de valor inteiro", f(VendaTaxaServicoContract{}, com(taxa, "valor", 10))},
        {"atendimento sem versão", f(VendaAtendimentoContract{}, com(atendimento, "versao", std::nullopt))},
        {"atendimento com fechamento nulo", f(VendaAtendimentoContract{}, com(atendimento, "emFechamento", nullptr))},
        {"transferência de quantidade inteira", f(VendaItemTransferenciaContract{}, com(transferencia, "qtd", 2))},
        {"transferência sem operação", f(VendaItemTransferenciaContract{}, com(transferencia, "operacao", 5))},
        {"conta de valor inteiro", f(ContaPagarReceberContract{}, com(conta, "valor", 100))},
        {"recebimento com liquidação ilegível", f(RecebimentoPagamentoContract{}, com(recebimento, "dataLiquidacao", "x"))},
    };
    for (const Falha &x : falhas) EXPECT_TRUE(x.falhou()) << x.nome;
    // The counterpart of the refused quantity above: 2 fails as an integer, and 2.0 passes.
    EXPECT_FALSE(falha<VendaItemTransferenciaContract>(com(transferencia, "qtd", 2.0)));
    // A null complement list is accepted and read as empty, and writing turns it into an empty
    // array, so the null does not come back.
    EXPECT_FALSE(falha<VendaItemContract>(com(item, "vendaItemComplementoItems", nullptr)));
    EXPECT_EQ(VendaItemContract(casos::ler<VendaItemContract>(com(item, "vendaItemComplementoItems", nullptr)).dto, kOutro)
                  .toJson()["vendaItemComplementoItems"],
              Json::array());
}
