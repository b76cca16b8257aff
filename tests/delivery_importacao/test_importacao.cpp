#include "app/modules/administrativo/sincronizacao/repositories/sincronizacao_repository_local.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/catalogo_online_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/delivery_importacao/importacao_fixture.h"
#include "tests/support/nuvem_falsa.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <map>

#include <gtest/gtest.h>

namespace {

using pedidos_catalogo::Json;

class Importacao : public ImportacaoFixture {};

// A delivery order and a table order for a shop without tables.
TEST_F(Importacao, DeliverySavedTableOrderRecordedCursorAtTheLastSoundOnce) {
    responder({pedidos_catalogo::delivery(41), pedidos_catalogo::mesa(42, 7)});
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(cursores_, std::vector<qint64>{0});
    EXPECT_EQ(cursor(), 42);
    EXPECT_EQ(avisos_, std::vector<bool>{false}) << "one sound, once";
    EXPECT_EQ(nuvem_->chamadas, QStringList{QStringLiteral("POST")}) << "the cloud first";

    const auto venda = vendas_->getById(salvas[0].base.id);
    ASSERT_TRUE(venda && venda->delivery);
    EXPECT_EQ(venda->delivery->idCatalogoOnline, QStringLiteral("41"));
    EXPECT_EQ(venda->delivery->codigoCatalogoOnline, QStringLiteral("C41"));
    EXPECT_EQ(venda->delivery->status, EnumDeliveryPedidoStatus::aguardandoConfirmacao);
    EXPECT_EQ(venda->delivery->tipoEntrega, EnumDeliveryTipoEntrega::entregaNoEndereco);
    EXPECT_EQ(venda->delivery->pagamento->momentoCobranca, EnumDeliveryMomentoCobranca::cobrancaNaEntrega);
    EXPECT_EQ(venda->delivery->pagamento->formaPagamentoEntrega, EnumDeliveryFormaPagamentoEntrega::dinheiro);
    EXPECT_EQ(venda->delivery->pagamento->troco, 50);
    EXPECT_EQ(venda->delivery->taxaEntrega, (VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), 5}));
    EXPECT_TRUE(venda->pagamento.formasPagamento.empty()) << "charged on delivery";
    EXPECT_EQ(venda->idDispositivo, QStringLiteral("dev-1"));
    EXPECT_EQ(venda->codigoDispositivo, 3);
    EXPECT_EQ(venda->codigoVenda, 1);
    EXPECT_EQ(venda->versao, 2);
    ASSERT_EQ(venda->itens.size(), 1u);
    EXPECT_EQ(venda->itens[0].idProduto, QStringLiteral("p1"));
    EXPECT_EQ(venda->itens[0].qtd, 2);
    EXPECT_EQ(venda->itens[0].valorUnitario, 7.5);
    EXPECT_EQ(venda->itens[0].observacao, QStringLiteral("sem gelo"));
    EXPECT_EQ(venda->valorTotal, 20) << "items and fee";
    EXPECT_EQ(venda->cliente->nomeCliente, QStringLiteral("Ana"));
    EXPECT_EQ(venda->observacao, QStringLiteral("portão azul"));

    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("3/42/Módulo de mesas e comandas desabilitado.")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    // The failed import keeps the order's own creation time.
    EXPECT_EQ(scalar("SELECT data_hora_criado FROM integracoes_pedido_error").toString(),
              dateTimeToIso(QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone(-3 * 3600)).toLocalTime()));
}

TEST_F(Importacao, NoContentDuplicateAndMissingProduct) {
    // 204: nothing moves, nothing is recorded, no sound.
    EXPECT_THROW(service_->obterNovosPedidos(), NoContentException);
    EXPECT_EQ(cursor(), 0);
    EXPECT_TRUE(avisos_.empty());

    // An order whose only line names an unknown product is no sale: kept as failed.
    Json semProduto = pedidos_catalogo::delivery(49);
    semProduto["Itens"][0]["Produto"]["Id"] = "nao-existe";
    responder({semProduto, pedidos_catalogo::delivery(50)});
    auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("2/49/Nenhum produto do pedido foi encontrado no cadastro.")});
    EXPECT_EQ(cursor(), 50);

    // The same order again: no sale, no failed import; the cursor still moves past it.
    responder({pedidos_catalogo::delivery(50), pedidos_catalogo::delivery(51)});
    salvas = service_->obterNovosPedidos();
    EXPECT_EQ(cursores_.back(), 50);
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("51"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 2);
    EXPECT_EQ(errosGravados().size(), 1);
    EXPECT_EQ(cursor(), 51);
    EXPECT_EQ(avisos_.size(), 2u) << "a duplicate sounds too";
}

// An order that does not read is kept with its text and reason, and the ones
// after it are imported in the same cycle.
TEST_F(Importacao, AnUnreadableOrderIsRecordedAndTheOthersImported) {
    Json ilegivel = pedidos_catalogo::delivery(61);
    ilegivel["Total"] = nullptr;
    Json reply = pedidos_catalogo::envelope({ilegivel, pedidos_catalogo::delivery(62), pedidos_catalogo::delivery(63)});
    responder(200, reply.dump());
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 2u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("62"));
    EXPECT_EQ(salvas[1].delivery->idCatalogoOnline, QStringLiteral("63"));
    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("2/61/Valor inválido.")});
    EXPECT_EQ(cursor(), 63);
    EXPECT_EQ(avisos_.size(), 1u);

    // Listed and counted as any failed import, with the text as received.
    const auto lista = erros_->getByIntegradores({EnumIntegrador::catalogoOnline});
    ASSERT_EQ(lista.size(), 1u);
    ASSERT_TRUE(lista[0].pedido);
    EXPECT_EQ(lista[0].pedido->descricao(), QStringLiteral("Pedido ilegível"));
    EXPECT_EQ(lista[0].pedido->toJson()["PedidoIlegivel"], reply[0]["Pedido"]);
    EXPECT_EQ(erros_->getQtdPedidosComErro({EnumIntegrador::catalogoOnline}), 1);

    // Not JSON, not text, an unreadable table order: each kept, the good one after them imported.
    reply = Json::array({Json{{"Pedido", "{\"Id\": 70, nao"}}, Json{{"Pedido", 71}}});
    Json mesa = pedidos_catalogo::mesa(72, 3);
    mesa["Itens"] = "nao e lista";
    reply.push_back({{"Pedido", mesa.dump()}});
    reply.push_back({{"Pedido", pedidos_catalogo::delivery(73).dump()}});
    responder(200, reply.dump());
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    // The two without an id are kept under "Não especificado" and a digest of their text.
    QStringList gravados = errosGravados();
    gravados.replaceInStrings(QRegularExpression(QStringLiteral(" #[0-9a-f]{8}/")), QStringLiteral("/"));
    gravados.sort();
    EXPECT_EQ(gravados, (QStringList{QStringLiteral("2/61/Valor inválido."),
                                     QStringLiteral("2/Não especificado/Pedido do Catálogo Online ilegível."),
                                     QStringLiteral("2/Não especificado/Tipo de valor inválido no campo \"Pedido\" do pedido."),
                                     QStringLiteral("3/72/Tipo de valor inválido no campo \"Itens\" do pedido.")}));
    EXPECT_EQ(cursor(), 73);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 3);
}

// The cursor moves on its own: a subdomain check that now says "taken" (or
// any other settings check) never holds the orders after the first.
TEST_F(Importacao, TheCursorMovesWithoutTheSettingsSave) {
    dominios_.ocupados.insert("lojadaana");
    const int perguntas = dominios_.perguntas;
    responder({pedidos_catalogo::delivery(90), pedidos_catalogo::delivery(91)});
    EXPECT_EQ(service_->obterNovosPedidos().size(), 2u);
    EXPECT_EQ(cursor(), 91);
    EXPECT_EQ(dominios_.perguntas, perguntas) << "no remote check for a cursor";
    EXPECT_TRUE(SincronizacaoRepositoryLocal().getFull().empty()) << "sync is off: nothing queued";
}

// With sync on the cursor moves here first and the cloud copy follows through
// the change queue: a cloud that refuses never holds the orders behind the
// first, and no older copy (pulled, or saved from a screen opened before)
// takes the cursor back.
TEST_F(Importacao, WithSyncOnAFailingCloudNeverHoldsTheOrders) {
    NuvemFalsa nuvem;
    auto sinc = std::make_shared<CatalogoOnlineSincService>(configCatalogo_);
    catalogo_ = criarCatalogo(sinc);
    service_ = criarServico(nuvem_);
    setCloud(true);
    const ConfiguracaoCatalogoDto antes = *configCatalogo_->getFirst();
    const std::string id = antes.fields.id->toStdString();
    // The cloud copy of the settings cannot be changed for the next four tries.
    nuvem.forcar("PATCH", "/ConfiguracoesCatalogo", 503, 4);
    int ultimo = 163;
    porCursor_ = [&ultimo](qint64 c) -> std::pair<int, std::string> {
        Json reply = Json::array();
        for (int id = 161; id <= ultimo; ++id)
            if (id > c) reply.push_back({{"Pedido", pedidos_catalogo::delivery(id).dump()}});
        return reply.empty() ? std::pair<int, std::string>{204, {}} : std::pair{200, reply.dump()};
    };
    for (int poll = 0; poll < 4; ++poll) {
        try {
            service_->obterNovosPedidos();
        } catch (const std::exception &) {
        }
    }
    EXPECT_EQ(cursor(), 163);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 3);
    EXPECT_EQ(cursores_, (std::vector<qint64>{0, 163, 163, 163})) << "each order asked for once";

    // One pending push of the row, which the sync cycle sends as it is then;
    // while the cloud refuses it stays queued.
    auto fila = SincronizacaoRepositoryLocal().getFull();
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(fila[0].nomeEntidade, QStringLiteral("config_catalogo"));
    EXPECT_EQ(fila[0].idEntidade, QString::fromStdString(id));
    EXPECT_EQ(fila[0].operacao, QStringLiteral("update"));
    for (int ciclo = 0; ciclo < 4; ++ciclo) EXPECT_THROW(sinc->sincToCloud(fila[0]), std::exception);
    sinc->sincToCloud(fila[0]);
    auto naNuvem = nuvem.registro("ConfiguracoesCatalogo", id);
    ASSERT_TRUE(naNuvem);
    EXPECT_EQ((*naNuvem)["ultimoIdPedidoImportado"], 163);

    // Another terminal saved its copy with an older cursor: the rest of it is
    // taken, the cursor stays.
    (*naNuvem)["ultimoIdPedidoImportado"] = 100;
    (*naNuvem)["avisoSonoro"] = false;
    nuvem.gravar("ConfiguracoesCatalogo", *naNuvem);
    SincronizacaoDto mudanca;
    mudanca.nomeEntidade = QStringLiteral("config_catalogo");
    mudanca.idEntidade = QString::fromStdString(id);
    mudanca.operacao = QStringLiteral("update");
    sinc->sincFromCloud(SincronizacaoContract(mudanca, QStringLiteral("outro-terminal")));
    EXPECT_FALSE(configCatalogo_->getFirst()->avisoSonoro);
    EXPECT_EQ(cursor(), 163);

    // The settings screen saves what it read before these orders came.
    ConfiguracaoCatalogoDto tela = antes;
    tela.avisoSonoroContinuo = true;
    catalogo_->saveOrUpdate(tela);
    EXPECT_TRUE(configCatalogo_->getFirst()->avisoSonoroContinuo);
    EXPECT_EQ(cursor(), 163);
    EXPECT_EQ((*nuvem.registro("ConfiguracoesCatalogo", id))["ultimoIdPedidoImportado"], 163);

    // Another terminal turns the continuous sound off; the next cursor move
    // reaches the cloud alone and leaves that change there.
    naNuvem = nuvem.registro("ConfiguracoesCatalogo", id);
    (*naNuvem)["avisoSonoroContinuo"] = false;
    nuvem.gravar("ConfiguracoesCatalogo", *naNuvem);
    ultimo = 164;
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    fila = SincronizacaoRepositoryLocal().getFull();
    ASSERT_EQ(fila.size(), 1u);
    sinc->sincToCloud(fila[0]);
    naNuvem = nuvem.registro("ConfiguracoesCatalogo", id);
    EXPECT_EQ((*naNuvem)["ultimoIdPedidoImportado"], 164);
    EXPECT_EQ((*naNuvem)["avisoSonoroContinuo"], false) << "the other terminal's change stays";
}

// The cursor only moves forward, to positive ids: an older order, one with
// a negative id and an unreadable one whose id is negative are still
// imported or kept, and the next request asks after the newest order.
TEST_F(Importacao, TheCursorNeverGoesBack) {
    Json ilegivel = pedidos_catalogo::delivery(-5);
    ilegivel["Total"] = nullptr;
    responder({pedidos_catalogo::delivery(500)});
    responder({pedidos_catalogo::delivery(50)});
    responder({pedidos_catalogo::delivery(-7), ilegivel});
    responder({pedidos_catalogo::delivery(501)});
    for (int poll = 0; poll < 4; ++poll) service_->obterNovosPedidos();
    EXPECT_EQ(cursores_, (std::vector<qint64>{0, 500, 500, 500}));
    EXPECT_EQ(cursor(), 501);
    for (const char *id : {"500", "50", "-7", "501"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_catalogo_online_id = ?"), {id}), 1) << id;
    EXPECT_EQ(errosGravados(), QStringList{QStringLiteral("2/-5/Valor inválido.")});

    // With sync on, a cursor that does not move queues nothing for the cloud.
    setCloud(true);
    responder({pedidos_catalogo::delivery(60)});
    service_->obterNovosPedidos();
    EXPECT_EQ(cursor(), 501);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM sincronizacao WHERE nome_entidade = 'config_catalogo'")), 0);
}

// What the local save refuses is refused before the cloud write: the order
// is kept as failed with the save's reason, and no sale is left here or in
// the cloud; the order after it goes on.
TEST_F(Importacao, AnOrderTheLocalSaveRefusesNeverReachesTheCloud) {
    Json semNumero = pedidos_catalogo::delivery(120);
    semNumero["Cliente"]["Numero"] = "";
    // Add-ons of a group this terminal does not have.
    const Json grupoDesconhecido = Json::parse(R"([{"Complemento": {"Id": "grupo-de-outro-terminal", "Nome": "Borda",
        "QuantidadeMinima": 0, "QuantidadeMaxima": 1}, "Itens": [{"Id": "o1", "Nome": "Catupiry", "Valor": 0}]}])");
    Json semGrupo = pedidos_catalogo::delivery(121);
    semGrupo["Itens"][0]["SubItens"] = grupoDesconhecido;
    responder({semNumero, semGrupo, pedidos_catalogo::delivery(122)});
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("122"));
    const QString vinculo = QStringLiteral(": ele está vinculado a um dado que não existe ou que ainda está em uso.");
    const QStringList gravados = errosGravados();
    ASSERT_EQ(gravados.size(), 2);
    EXPECT_EQ(gravados[0], QStringLiteral("2/120/Deve ser informado o endereço completo do cliente para atendimento com "
                                          "entrega no endereço."));
    EXPECT_TRUE(gravados[1].startsWith(QStringLiteral("2/121/"))) << gravados[1].toStdString();
    EXPECT_TRUE(gravados[1].endsWith(vinculo)) << gravados[1].toStdString();
    ASSERT_EQ(nuvem_->enviadas.size(), 1u) << "only the order the terminal can store";
    EXPECT_EQ(nuvem_->enviadas[0].delivery->idCatalogoOnline, QStringLiteral("122"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item")), 1);
    EXPECT_EQ(cursor(), 122);

    // A retry refuses the same way, before the cloud.
    EXPECT_THROW(service_->convertePedidoParaDelivery(ImportarPedidoCatalogoDto::fromJson(semNumero), true), AppException);
    EXPECT_EQ(nuvem_->enviadas.size(), 1u);

    // Paid online while this terminal's till is closed: the sale's own row is refused here.
    db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dev-1'"));
    db_->execute(QStringLiteral("UPDATE fechamento_caixa SET data_fechamento = '2026-01-01T18:00:00.000'"));
    Json pago = pedidos_catalogo::delivery(125);
    pago["CobrancaAntecipada"] = true;
    pago["FormaPagamento"] = {{"Codigo", 2}, {"Nome", "Pix"}};
    responder({pago});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(errosGravados().last(), QStringLiteral("2/125/Não é possível realizar esta operação com o caixa fechado."));
    EXPECT_EQ(nuvem_->enviadas.size(), 1u);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);

    // A table order joining an open service: the changed service never reaches the cloud either.
    setCloud(true);
    habilitarMesas({7});
    responder({pedidos_catalogo::mesa(130, 7)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    Json mesaSemGrupo = pedidos_catalogo::mesa(131, 7);
    mesaSemGrupo["Itens"][0]["SubItens"] = grupoDesconhecido;
    responder({mesaSemGrupo});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(nuvem_->chamadas, (QStringList{QStringLiteral("POST"), QStringLiteral("POST")})) << "no PUT";
    EXPECT_TRUE(errosGravados().last().startsWith(QStringLiteral("3/131/"))) << errosGravados().join('\n').toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital = '131'")), 0);
}

TEST_F(Importacao, LockedTableServiceEndsTheCycleAndComesAgain) {
    // A service already stored is changed only through the cloud.
    setCloud(true);
    habilitarMesas({7});

    // The first order opens the table's service; the cloud then locks it.
    responder({pedidos_catalogo::mesa(70, 7)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    EXPECT_EQ(cursor(), 70);
    EXPECT_TRUE(avisos_.empty()) << "digital-menu orders never sound";
    nuvem_->travado = true;
    responder({pedidos_catalogo::mesa(71, 7), pedidos_catalogo::delivery(72)});
    EXPECT_THROW(service_->obterNovosPedidos(), LockedException);
    EXPECT_EQ(cursor(), 70);
    EXPECT_TRUE(errosGravados().isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital = '71'")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_catalogo_online_id = '72'")), 0);

    // Unlocked: the same order joins the open service.
    nuvem_->travado = false;
    responder({pedidos_catalogo::mesa(71, 7)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u) << errosGravados().join(';').toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital IN ('70', '71')")), 2);
    EXPECT_EQ(nuvem_->chamadas, (QStringList{QStringLiteral("POST"), QStringLiteral("PUT"), QStringLiteral("PUT")}));

    // Polled again (a stop before the cursor moved): skipped, nothing recorded.
    responder({pedidos_catalogo::mesa(71, 7)});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_TRUE(errosGravados().isEmpty());
    EXPECT_EQ(cursor(), 71);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_pedido_menu_digital = '71'")), 1);
}

// A reply past 16 MiB is read as it arrives: an order too large to hold is
// kept as a failed import under its id, the good one beside it is imported,
// and the cursor moves past both.
TEST_F(Importacao, AnOversizedReplyDoesNotStopTheFeed) {
    Json enorme = pedidos_catalogo::delivery(95);
    enorme["Observacao"] = std::string(17 * 1024 * 1024, 'x');
    responder({enorme, pedidos_catalogo::delivery(96)});
    const auto salvas = service_->obterNovosPedidos();
    ASSERT_EQ(salvas.size(), 1u);
    EXPECT_EQ(salvas[0].delivery->idCatalogoOnline, QStringLiteral("96"));
    EXPECT_EQ(errosGravados(),
              QStringList{QStringLiteral("2/95/O pedido recebido tem 17,0 MB, mais que o máximo de 4,0 MB por pedido.")});
    EXPECT_EQ(cursor(), 96);
    // What is kept of it is its head, enough to tell it by.
    const auto lista = erros_->getByIntegradores({EnumIntegrador::catalogoOnline});
    ASSERT_EQ(lista.size(), 1u);
    const std::string texto = lista[0].pedido->toJson()["PedidoIlegivel"].get<std::string>();
    EXPECT_LT(texto.size(), 100u * 1024);
    EXPECT_EQ(texto.substr(0, 30), enorme.dump().substr(0, 30));

    // Orders that together pass what one cycle holds: the ones past it come
    // with the next request, each imported once.
    porCursor_ = [](qint64 c) -> std::pair<int, std::string> {
        Json reply = Json::array();
        for (int id = 101; id <= 106; ++id) {
            if (id <= c) continue;
            Json p = pedidos_catalogo::delivery(id);
            p["Observacao"] = std::string(3584 * 1024, 'y');
            reply.push_back({{"Pedido", p.dump()}});
        }
        return reply.empty() ? std::pair<int, std::string>{204, {}} : std::pair{200, reply.dump()};
    };
    cursores_.clear();
    for (int poll = 0; poll < 3; ++poll) {
        try {
            service_->obterNovosPedidos();
        } catch (const NoContentException &) {
        }
    }
    EXPECT_EQ(cursores_, (std::vector<qint64>{96, 104, 106}));
    EXPECT_EQ(cursor(), 106);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 7);
    EXPECT_EQ(errosGravados().size(), 1);
}

// Two orders whose id does not read are two failed imports, each with its own
// text; the same one received again makes no second record.
TEST_F(Importacao, UnreadableOrdersWithoutAnIdAreEachKept) {
    Json abc = pedidos_catalogo::delivery(1);
    abc["Id"] = "abc";
    Json def = pedidos_catalogo::delivery(2);
    def["Id"] = "def";
    responder({abc, def, pedidos_catalogo::delivery(90)});
    ASSERT_EQ(service_->obterNovosPedidos().size(), 1u);
    EXPECT_EQ(cursor(), 90);
    const auto kept = [this] {
        std::map<std::string, std::string> porTexto;
        for (const auto &e : erros_->getByIntegradores({EnumIntegrador::catalogoOnline}))
            porTexto[e.pedido->toJson()["PedidoIlegivel"].get<std::string>()] = e.idPedido.toStdString();
        return porTexto;
    };
    auto lista = kept();
    ASSERT_EQ(lista.size(), 2u);
    ASSERT_TRUE(lista.count(abc.dump()) && lista.count(def.dump()));
    EXPECT_EQ(lista[abc.dump()].substr(0, 5), "abc #");
    EXPECT_EQ(lista[def.dump()].substr(0, 5), "def #");

    responder({abc});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(kept(), lista);
}

// Until the cloud sync of sales is installed, every order is kept as failed.
TEST_F(Importacao, WithoutTheCloudOfSalesTheOrderIsRecordedWithItsMessage) {
    service_ = criarServico(nullptr);
    responder({pedidos_catalogo::delivery(80)});
    EXPECT_TRUE(service_->obterNovosPedidos().empty());
    EXPECT_EQ(errosGravados(),
              QStringList{QStringLiteral("2/80/A gravação de vendas na nuvem não está disponível nesta versão.")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
    EXPECT_EQ(cursor(), 80);

    // A retry passes the failure on and records nothing more.
    const auto pedido = ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(80));
    EXPECT_THROW(service_->convertePedidoParaDelivery(pedido, true), AppException);
    EXPECT_EQ(errosGravados().size(), 1);
}

// Offline, the cloud of sales takes no order, with sync on or off; the text
// kept with the order says why, and names sync only when it is on.
TEST_F(Importacao, OfflineTheOrderIsKeptWithAMessageForSyncOnAndOff) {
    habilitarMesas({7});
    service_ = criarServico(std::make_shared<VendaSincService>());
    struct SemRede {
        SemRede() { ConnectivityUtils::setOnlineForTesting(false); }
        ~SemRede() { ConnectivityUtils::setOnlineForTesting(std::nullopt); }
    } semRede;
    struct Caso {
        bool sync;
        QString texto;
    };
    const Caso casos[] = {
        {true, QStringLiteral("Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação "
                              "não pode ser realizada no momento.")},
        {false, QStringLiteral("Sem conexão com a internet.\nO pedido é gravado na nuvem e não pode ser importado no momento.")},
    };
    qint64 id = 90;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sync ? "sync on" : "sync off");
        setCloud(c.sync);
        db_->execute(QStringLiteral("DELETE FROM integracoes_pedido_error"));
        const qint64 delivery = ++id, mesa = ++id;
        responder({pedidos_catalogo::delivery(delivery), pedidos_catalogo::mesa(mesa, 7)});
        EXPECT_TRUE(service_->obterNovosPedidos().empty());
        EXPECT_EQ(errosGravados(), (QStringList{QStringLiteral("2/%1/").arg(delivery) + c.texto,
                                                QStringLiteral("3/%1/").arg(mesa) + c.texto}));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM venda")), 0);
    }
}

}  // namespace
