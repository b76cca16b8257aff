/*
 * Exercises the local storage of integrated payments against the fixture's database: terminal and
 * device settings, card transaction rows, payment orders of a sale and the queue of transactions
 * waiting for the cloud. Tests usually write through a service or repository, then read back
 * through it or with plain SQL, so column values and mapped fields are both checked. Soft deletion
 * and status decide what a lookup still sees, which is why saves, updates and deletions must run
 * in the order shown. The last two tests need no database and cover the order store's flags and
 * the conversion of terminal transactions.
 */
#include "app/modules/ordem_pagamento/services/ordem_pagamento_config_services.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_config_service.h"
#include "app/modules/pagamento_integrado/services/pagamento_integrado_pos_service.h"
#include "app/modules/pdv/submodules/venda/submodules/transacao/repositories/venda_forma_pagamento_transacao_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_ordem_pagamento/repositories/venda_ordem_pagamento_repository_local.h"
#include "tests/pagamento_integrado/fixture.h"

namespace {

// Builds the smallest terminal the tests need. possuiPix is set to true so that a save and reload
// can show the flag surviving; name and serial are left to the caller because validation depends
// on them.
PagamentoIntegradoPOSDto pos(const QString &nome, const QString &serial) {
    PagamentoIntegradoPOSDto p;
    p.nome = nome;
    p.serial = serial;
    p.possuiPix = true;
    return p;
}

// Stands in for the cloud's device list: getAll returns whatever the test put in lista, so a
// device name can be resolved without a network.
struct DispositivosFixos : IDispositivoClienteService {
    QList<DispositivoClienteDto> lista;
    QList<DispositivoClienteDto> getAll() const override { return lista; }
};

}  // namespace

// Adds nothing to BancoFixture; the subclass gives these tests their own suite name while they
// share its db and scalar helpers.
class PagamentoIntegradoTabelas : public BancoFixture {};

// The serial identifies a linked terminal, not its name: a second save with another name but the
// same serial must throw. Once the first link is deleted, the serial is free again.
TEST_F(PagamentoIntegradoTabelas, SerialLinkedTwiceIsRefusedWhileTheFirstIsLive) {
    PagamentoIntegradoPOSService service;
    auto primeiro = service.saveOrUpdate(pos(QStringLiteral("Caixa 1"), QStringLiteral("S-1")));
    try {
        service.saveOrUpdate(pos(QStringLiteral("Outro nome"), QStringLiteral("S-1")));
        // FAIL returns from the test rather than throwing, so the catch below can't swallow it.
        FAIL() << "duplicate accepted";
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Este POS já está vinculado com o seu dispositivo."))) << e.message().toStdString();
    }
    // The deletion has to come before the next save, which would otherwise be refused like the one
    // above.
    service.deleteRecord(primeiro);
    auto denovo = service.saveOrUpdate(pos(QStringLiteral("Caixa 1"), QStringLiteral("S-1")));
    ASSERT_EQ(service.getAll().size(), 1u);
    // Comparing ids shows that the surviving record is the new link and not the deleted one
    // brought back.
    EXPECT_EQ(service.getAll().front().base().id, denovo.base().id);
    EXPECT_TRUE(service.getAll().front().possuiPix);
}

// Name is checked before serial, and a text of blanks counts as missing. The first case leaves
// both empty and must report the name; the second has a name, so the serial is reported. The
// device settings follow the same order.
TEST_F(PagamentoIntegradoTabelas, ValidationMessagesInOrder) {
    PagamentoIntegradoPOSService posService;
    PagamentoIntegradoConfigService config;
    // Pairs a save that must fail with the exact message it must raise. The lambdas capture the
    // two services by reference, so those must outlive the table.
    struct Caso {
        std::function<void()> grava;
        QString mensagem;
    } casos[] = {
        {[&] { posService.saveOrUpdate(pos(QStringLiteral("  "), QString())); }, QStringLiteral("Informe o nome do POS.")},
        {[&] { posService.saveOrUpdate(pos(QStringLiteral("A"), QStringLiteral(" "))); }, QStringLiteral("Informe o serial do POS.")},
        {[&] {
             PagamentoIntegradoConfigDto c;
             c.nomeDispositivo = QStringLiteral(" ");
             config.saveOrUpdate(c);
         },
         QStringLiteral("Informe o nome do dispositivo.")},
        {[&] {
             PagamentoIntegradoConfigDto c;
             c.nomeDispositivo = QStringLiteral("Balcão");
             config.saveOrUpdate(c);
         },
         QStringLiteral("Informe o serial do dispositivo.")},
    };
    for (auto &c : casos) {
        try {
            c.grava();
            // ADD_FAILURE records the problem and carries on, so one accepted save doesn't hide
            // the remaining cases.
            ADD_FAILURE() << "accepted: " << c.mensagem.toStdString();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
}

TEST_F(PagamentoIntegradoTabelas, DeviceNamePrefersStoredRowThenCloudRegistrationThenComputer) {
    auto dispositivos = std::make_shared<DispositivosFixos>();
    DispositivoClienteDto registro;
    registro.idDispositivo = QStringLiteral("disp-7");
    registro.nome = QStringLiteral("Caixa da frente");
    dispositivos->lista = {registro};
    // The repository is the real one, while the device list and the computer's name are injected,
    // which makes the three sources of the name distinguishable in the results.
    PagamentoIntegradoConfigService service(std::make_shared<PagamentoIntegradoConfigRepositoryLocal>(), dispositivos,
                                            [] { return QStringLiteral("pc-loja"); });
    BaseCentralizadaDto estado;
    // Nothing is stored and estado is not activated, so the registered device is ignored and the
    // computer's name wins.
    EXPECT_EQ(service.getNomeDispositivo(estado), QStringLiteral("pc-loja"));
    estado.ativada = true;
    estado.idDispositivo = QStringLiteral("disp-7");
    EXPECT_EQ(service.getNomeDispositivo(estado), QStringLiteral("Caixa da frente"));
    // An activated base whose device id isn't in the list falls back to the computer's name
    // instead of failing.
    estado.idDispositivo = QStringLiteral("desconhecido");
    EXPECT_EQ(service.getNomeDispositivo(estado), QStringLiteral("pc-loja"));

    PagamentoIntegradoConfigDto c;
    c.nomeDispositivo = QStringLiteral("Balcão");
    c.serialDispositivo = QStringLiteral("serial-1");
    c = service.saveOrUpdate(c);
    // estado still holds the unknown id here; the stored row is enough to decide the name.
    EXPECT_EQ(service.getNomeDispositivo(estado), QStringLiteral("Balcão"));
    // A stored empty name is still the stored one.
    db->execute(QStringLiteral("UPDATE config_pagamento_integrado SET nome_dispositivo = ''"));
    // A null QString compares equal to an empty one, so this accepts either form but rejects a
    // fallback to "pc-loja".
    EXPECT_EQ(service.getNomeDispositivo(estado), QString());
}

// One fully filled row goes through saveInTransaction and fromMap, then copies of it with altered
// columns show which stored codes can be read.
TEST_F(PagamentoIntegradoTabelas, TransactionRowsKeepEveryFieldAndRefuseUnknownModels) {
    // Creates the payment row that idVendaFormaPagamento refers to below, so it must exist before
    // the transaction is saved.
    inserirFormaPagamentoMinima(*db, QStringLiteral("fp-1"), QStringLiteral("v-fp"));
    VendaFormaPagamentoTransacaoRepositoryLocal repo;
    VendaFormaPagamentoTransacaoDto t;
    t.idTransacao = QStringLiteral("tx-1");
    t.codigoAutorizacao = QStringLiteral("AUT9");
    t.nsuTransacao = QStringLiteral("NSU1");
    t.parcelas = 3;
    t.tipoParcelamento = EnumTipoParcelamentoPos::parceladoEmissor;
    t.modeloPos = EnumModeloPOS::naoIntegrado;
    t.idVendaFormaPagamento = QStringLiteral("fp-1");
    t.idConfigPagamentoIntegradoPos = QStringLiteral("pos-1");
    t.serialPagamentoIntegradoAplicativo = QStringLiteral("S-1");
    // The 250 ms matter: the equality check below would expose a time stored with whole seconds.
    t.dataHoraTransacao = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 5, 250));
    db->transaction([&](Transaction &txn) { repo.saveInTransaction(t, txn); });
    auto rows = db->query(QStringLiteral("SELECT * FROM venda_forma_pagamento_transacao"));
    ASSERT_EQ(rows.size(), 1);
    // The raw column is checked as well as the mapped value, because a round trip alone would also
    // pass if both directions used the same wrong code.
    EXPECT_EQ(rows[0].value("modelo_pos").toInt(), 99);
    EXPECT_EQ(rows[0].value("parcela").toInt(), 3);
    EXPECT_EQ(repo.fromMap(rows[0]), t);

    // One altered row: the two column values, whether fromMap may read it, and the instalment kind
    // expected if so. Null and 0 both read as no kind, 2 reads as parceladoLojista, and model 7
    // makes the read throw.
    struct Caso {
        QVariant tipo;
        QVariant modelo;
        bool le;
        std::optional<EnumTipoParcelamentoPos> tipoLido;
    } casos[] = {
        {QVariant(), 99, true, std::nullopt},
        {0, 6, true, std::nullopt},
        {2, 0, true, EnumTipoParcelamentoPos::parceladoLojista},
        {1, 7, false, std::nullopt},
    };
    for (const auto &c : casos) {
        // Each case starts from a fresh copy of the valid row, so no change leaks into the next
        // one.
        QVariantMap row = rows[0];
        row["tipo_parcelamento"] = c.tipo;
        row["modelo_pos"] = c.modelo;
        if (!c.le) {
            EXPECT_THROW(repo.fromMap(row), AppException);
            continue;
        }
        EXPECT_EQ(repo.fromMap(row).tipoParcelamento, c.tipoLido);
    }
    // The lookup by description is case-sensitive: the capitalised text finds the value, the
    // lower-case one gives nullopt.
    EXPECT_EQ(enumGetByDescription<EnumModeloPOS>(QStringLiteral("Fiserv")), EnumModeloPOS::fivserv);
    EXPECT_EQ(enumGetByDescription<EnumModeloPOS>(QStringLiteral("fiserv")), std::nullopt);
}

// Two orders share one sale, so an update keyed on the sale id would change both. Cancelling the
// first must leave the second pending.
TEST_F(PagamentoIntegradoTabelas, TwoPendingOrdersOfOneSaleAreUpdatedSeparately) {
    inserirVendaMinima(*db, QStringLiteral("v-1"));
    VendaOrdemPagamentoRepositoryLocal repo;
    BaseDtoFields base;
    base.id = QStringLiteral("v-1");
    VendaDto venda(base, {}, 1);
    venda.ordensPagamento = {VendaOrdemPagamentoDto{std::nullopt, 10, std::nullopt, QStringLiteral("POS A"),
                                                    EnumStatusOrdemPagamento::pendente},
                             VendaOrdemPagamentoDto{std::nullopt, 11, std::nullopt, QStringLiteral("POS B"),
                                                    EnumStatusOrdemPagamento::pendente}};
    // The orders are built without base fields, yet their ids are read from venda further down, so
    // saveChildren has to write them back into the object it receives.
    db->transaction([&](Transaction &txn) { repo.saveChildren(venda, QStringLiteral("v-1"), txn); });
    EXPECT_TRUE(repo.ordemPagamentoPendenteByIdVenda(QStringLiteral("v-1")));

    // Copied after the save so that it carries the stored id the update needs.
    auto cancelada = venda.ordensPagamento[0];
    cancelada.status = EnumStatusOrdemPagamento::cancelada;
    repo.atualizarVendaOrdemPagamento(cancelada);
    // Sorting by order number fixes rows[0] as order 10 and rows[1] as order 11.
    auto rows = db->query(QStringLiteral("SELECT * FROM venda_ordem_pagamento ORDER BY id_ordem_pagamento"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(repo.fromMap(rows[0]).status, EnumStatusOrdemPagamento::cancelada);
    EXPECT_EQ(repo.fromMap(rows[1]).status, EnumStatusOrdemPagamento::pendente);
    EXPECT_EQ(repo.fromMap(rows[1]).nomePOS, QStringLiteral("POS B"));
    EXPECT_EQ(repo.fromMap(rows[1]).base->id, venda.ordensPagamento[1].base->id);

    // A finished order is not touched any more.
    cancelada.nomePOS = QStringLiteral("mudou");
    // The stored row is already cancelada, so this update must be ignored and the name stays "POS
    // A".
    repo.atualizarVendaOrdemPagamento(cancelada);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome_pos FROM venda_ordem_pagamento WHERE id_ordem_pagamento = 10")).toString(),
              QStringLiteral("POS A"));

    // A soft-deleted pending row still counts as pending.
    db->execute(QStringLiteral("UPDATE venda_ordem_pagamento SET data_hora_deletado = '2026-01-01T00:00:00.000'"));
    // Order 11 is the pending row that keeps v-1 true; v-2 has no orders and gives false.
    EXPECT_TRUE(repo.ordemPagamentoPendenteByIdVenda(QStringLiteral("v-1")));
    EXPECT_FALSE(repo.ordemPagamentoPendenteByIdVenda(QStringLiteral("v-2")));

    QVariantMap ruim = rows[0];
    // fromMap must reject a status code outside the known ones rather than return some default.
    ruim["status"] = 4;
    EXPECT_THROW(repo.fromMap(ruim), AppException);
}

TEST_F(PagamentoIntegradoTabelas, OrderPosLookupsOnlySeeLiveRows) {
    OrdemPagamentoConfigPosService service;
    OrdemPagamentoConfigPosDto p;
    p.idPos = 42;
    p.nome = QStringLiteral("Maquininha");
    p.serial = QStringLiteral("SER-42");
    // Takes back the saved record, which deleteRecord is given below.
    p = service.saveOrUpdate(p);
    OrdemPagamentoConfigPosRepositoryLocal repo;
    EXPECT_TRUE(repo.existsByIdPos(42));
    EXPECT_FALSE(repo.existsByIdPos(43));
    ASSERT_TRUE(service.getBySerial(QStringLiteral("SER-42")));
    EXPECT_FALSE(service.getBySerial(QStringLiteral("nenhum")));
    // Deletion must hide the terminal from both lookups, by idPos and by serial, which are asked
    // through different objects.
    service.deleteRecord(p);
    EXPECT_FALSE(repo.existsByIdPos(42));
    EXPECT_FALSE(service.getBySerial(QStringLiteral("SER-42")));
}

#include "app/modules/pdv/submodules/venda/submodules/transacao/services/transacao_pendente_service.h"

// The service reads the pending rows, passes them to the sender as JSON and clears the table if
// the sender returns true. The four rows cover order, already sent and soft-deleted.
TEST_F(PagamentoIntegradoTabelas, PendingTransactionsAreHandedOverOldestFirstAndCleared) {
    auto repo = std::make_shared<TransacaoPendenteRepositoryLocal>();
    // Inserts by column position, so the bound values must follow the table's column order. A null
    // deletado is bound as a null QVariant, which marks the row as live.
    auto linha = [&](const char *id, const char *criado, int enviada, const char *deletado) {
        db->execute(QStringLiteral("INSERT INTO transacao_pendente VALUES (?, ?, ?, NULL, ?, ?, 'log', 1)"),
                    {id, criado, deletado ? QVariant(deletado) : QVariant(), R"({"id":"v","tipoVenda":1,"valorTotal":12.5})", enviada});
    };
    // The newer row goes in first, so plain insertion order would hand over b before a and fail
    // the check.
    linha("b", "2026-01-02T00:00:00.000", 0, nullptr);
    linha("a", "2026-01-01T00:00:00.000", 0, nullptr);
    linha("enviada", "2026-01-01T00:00:00.000", 1, nullptr);
    linha("apagada", "2026-01-01T00:00:00.000", 0, "2026-01-03T00:00:00.000");

    std::vector<nlohmann::ordered_json> recebidas;
    bool aceita = false;
    // Both variables are captured by reference: the test can switch aceita later without building
    // a new service.
    TransacaoPendenteService service(repo, [&](const auto &l) {
        recebidas = l;
        return aceita;
    });
    service.enviarTransacoesAnalytics();
    // Two of four: the row marked as sent and the deleted one are held back.
    ASSERT_EQ(recebidas.size(), 2u);
    EXPECT_EQ(recebidas[0]["id"], "a");
    EXPECT_EQ(recebidas[0]["venda"]["id"], "v");
    EXPECT_EQ(recebidas[0]["venda"]["valorTotal"], 12.5);
    EXPECT_EQ(recebidas[0]["venda"].size(), 75u);  // read back and written as the sale's cloud record
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM transacao_pendente")).toInt(), 4) << "refused: kept";

    // An empty list must delete nothing, rather than be taken as no filter at all.
    repo->deletarEnviadosAnalytics({});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM transacao_pendente")).toInt(), 4);
    aceita = true;
    service.enviarTransacoesAnalytics();
    // After an accepted delivery the table is empty, so the sent and soft-deleted rows go together
    // with the two just delivered.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM transacao_pendente")).toInt(), 0);

    db->execute(QStringLiteral("INSERT INTO transacao_pendente VALUES ('x', NULL, NULL, NULL, 'não é json', 0, '', 1)"));
    EXPECT_THROW(repo->getAll(), AppException);
    db->execute(QStringLiteral("UPDATE transacao_pendente SET venda_json = '{\"valorTotal\": 10}' WHERE id_transacao_pendente = 'x'"));
    EXPECT_THROW(repo->getAll(), AppException) << "a sale the cloud record cannot read";
    // No exception may leave enviarTransacoesAnalytics: row x still makes getAll throw, and the
    // sender would throw too. Anything escaping would fail the test.
    TransacaoPendenteService(repo, [](const auto &) -> bool { throw std::runtime_error("fora do ar"); }).enviarTransacoesAnalytics();
}

#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

TEST(VendaOrdemPagamentoStore, FlagsFollowTheStatus) {
    // Without base fields, novo creates them with an id and a creation time; with base fields, the
    // given id is kept.
    const auto novo = VendaOrdemPagamentoDto::novo(std::nullopt, 5, QStringLiteral("v"), QStringLiteral("POS"),
                                                   EnumStatusOrdemPagamento::pendente);
    ASSERT_TRUE(novo.base && novo.base->id && novo.base->dataHoraCriado);
    BaseDtoFields proprio;
    proprio.id = QStringLiteral("mantido");
    EXPECT_EQ(VendaOrdemPagamentoDto::novo(proprio, 5, {}, {}, EnumStatusOrdemPagamento::pendente).base->id, QStringLiteral("mantido"));

    auto store = VendaOrdemPagamentoStoreFactory::fromDto(novo);
    // Expected permission to change the sale for each status: it is refused while the order is
    // pending or imported, and granted once finished or cancelled.
    struct Caso {
        EnumStatusOrdemPagamento status;
        bool podeAlterar;
    } casos[] = {{EnumStatusOrdemPagamento::pendente, false},
                 {EnumStatusOrdemPagamento::importada, false},
                 {EnumStatusOrdemPagamento::finalizada, true},
                 {EnumStatusOrdemPagamento::cancelada, true}};
    for (const auto &c : casos) {
        // One store is reused, so the flags must also fall back: finalizada turns true in the
        // third case and has to be false again in the fourth.
        store->status = c.status;
        EXPECT_EQ(store->podeAlterarVenda(), c.podeAlterar) << enumTexto(c.status);
        EXPECT_EQ(store->finalizada.value(), c.status == EnumStatusOrdemPagamento::finalizada);
        EXPECT_EQ(store->cancelada.value(), c.status == EnumStatusOrdemPagamento::cancelada);
    }
    // The loop leaves the status at cancelada, so "importada" must appear in the text even when it
    // isn't the current status.
    std::string texto;
    store->appendTexto(texto);
    EXPECT_NE(texto.find("importada"), std::string::npos) << texto;
}

#include "app/shared/helpers/pos_utils.h"

// A terminal reports the instalment kind as a number, while the stored record uses an enum: 3
// becomes parceladoEmissor and must come back as 3.
TEST(POSUtilsParcelamento, TerminalTransactionCarriesTheInstalmentKindBothWays) {
    TransacaoPOS t;
    t.dataHoraTransacao = QDateTime::currentDateTime();
    t.codigoTransacao = QStringLiteral("C1");
    t.tipoParcelamento = 3;
    t.modeloPos = EnumModeloPOS::getnet;
    const auto d = POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(t);
    EXPECT_EQ(d.tipoParcelamento, EnumTipoParcelamentoPos::parceladoEmissor);
    EXPECT_EQ(d.codigoTransacao, QStringLiteral("C1"));
    const auto volta = POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(d, 10, std::nullopt, std::nullopt);
    EXPECT_EQ(volta.tipoParcelamento, 3);
    // 0 means no kind and becomes nullopt instead of an enum value.
    t.tipoParcelamento = 0;
    EXPECT_EQ(POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(t).tipoParcelamento, std::nullopt);
}
