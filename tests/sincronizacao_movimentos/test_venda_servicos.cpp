// The sync services of sales, table services, item moves and sale-to-note
// links against the fake cloud base, over a real database file.
#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/grupo/grupo_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ponto_impressao_config/ponto_impressao_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/unidade/unidade_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_atendimento/venda_atendimento_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_item_transferencia/venda_item_transferencia_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/vincular_venda_nota_fiscal/vincular_venda_nota_fiscal_sinc_service.h"
#include "app/modules/pdv/submodules/venda/services/transferencias_nao_confirmadas.h"
#include "app/shared/api/api.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"
#include "tests/sincronizacao_movimentos/vendas_exemplo.h"
#include "tests/support/logs_do_dia.h"

#include <QRegularExpression>
#include <QTcpServer>

using namespace vendas_exemplo;

namespace {

using Json = nlohmann::ordered_json;

// Drives the sync services for sales, table services, item moves and sale-to-note links against a
// fake cloud and a real local database. A typical test writes records as JSON into the fake cloud
// or rows into the database, calls a service, then compares the recorded requests and what is
// stored on either side. The fixture supplies both ends: its SetUp stores the products the sample
// sales point at, and its helpers build change notices, queue rows and cloud records under the
// other device's id. The list of requests builds up during a test, so a test that makes several
// checks clears it first when the next one must see only its own requests. Forced answers stand in
// for cloud replies that stored records cannot produce, such as 204, 409 or 503.
struct ServicosVenda : NuvemComBanco {
    // The base class sets up the cloud and the database first, as the rest of the method uses
    // both. Product prod-i1 is left out of the list on purpose, so that a pulled sale naming it
    // has to ask the cloud for it.
    void SetUp() override {
        NuvemComBanco::SetUp();
        nuvem.entidade("vendas", "venda");
        // The products of the sample sales are here, but for the one a pull fetches.
        int codigo = 1;
        // The counter starts at 1 and is raised after each insert, so the seven products get the
        // distinct codes 101 to 107.
        for (const char *p : {"prod-i2", "prod-m1", "prod-d1", "prod-pizza", "prod-p1", "prod-p2", "prod-r1"})
            SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, "
                                                           "id_prod_subgrupo, id_prod_grupo, origem_mercadoria, codigo_produto, "
                                                           "qtd_estoque) VALUES (?, ?, 'u', 's', 'g', 0, ?, 0)"),
                                            {QString::fromLatin1(p), QString::fromLatin1(p), 100 + codigo++});
    }
    // The notice carries just the entity, the id and the operation, under the other device's id.
    // It holds no record data, so the service that receives it has to read the record from the
    // cloud itself.
    static SincronizacaoContract mudanca(const QString &entidade, const QString &id, const QString &operacao = QStringLiteral("insert")) {
        SincronizacaoDto c;
        c.nomeEntidade = entidade;
        c.idEntidade = id;
        c.operacao = operacao;
        return SincronizacaoContract(c, kOutro);
    }
    // Writes the queue row directly, without saving a sale, so a test can have a change waiting to
    // be sent for a sale this database does not hold.
    static void enfileirar(const QString &entidade, const QString &id) {
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) VALUES (?, ?, 'insert', ?)"),
            {entidade, id, dateTimeToIso(QDateTime::currentDateTime())});
    }
    // Goes through the repository rather than a bare count, so the answer is true when the sale
    // can really be read back.
    static bool guardada(const QString &id) { return VendaRepositoryLocal::criar()->getById(id, true).has_value(); }
    // Reads the column straight from the table. A sale that is not there gives -1, which no
    // expected number in these tests equals, so a missing sale cannot pass for a numbered one.
    static int numero(const QString &id) {
        const auto r = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT codigo_venda FROM venda WHERE id_venda = ?"), {id});
        return r.isEmpty() ? -1 : r.first().first().toInt();
    }
    // Turns the sale into the JSON the service would receive and files it under its id. Tests call
    // it again with a changed sale to simulate a newer cloud copy.
    void naNuvem(const VendaDto &v) { nuvem.gravar("vendas", VendaContract(v, kOutro).toJson()); }

    // The unit, group and subgroup ids match those stored by cadastrosDeProduto. A pull of this
    // product therefore finds them here, and the expected request lists have no entry for them.
    static ProdutoDto produto(const QString &id) {
        ProdutoDto p = ProdutoDto::novo();
        p.fields.id = id;
        p.descricao = QStringLiteral("Produto ") + id;
        p.prodUnidade.fields.id = QStringLiteral("u1");
        p.prodGrupo.fields.id = QStringLiteral("g1");
        p.prodSubgrupo.fields.id = QStringLiteral("s1");
        p.precoVenda = 9.5;
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        p.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
        p.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
        p.ncm = QStringLiteral("20091200");
        p.codigoProduto = 10;
        return p;
    }
    // The unit, group and subgroup of every product are here already.
    static void cadastrosDeProduto() {
        ProdUnidadeDto u;
        u.fields.id = QStringLiteral("u1");
        u.descricao = QStringLiteral("CX12");
        u.numeroCasasDecimais = 0;
        ProdUnidadeRepositoryLocal().save(u);
        ProdGrupoDto g;
        g.fields.id = QStringLiteral("g1");
        g.descricao = QStringLiteral("Lanches");
        ProdSubgrupoDto s;
        s.fields.id = QStringLiteral("s1");
        s.idProdGrupo = QStringLiteral("g1");
        s.descricao = QStringLiteral("Sanduíches");
        // The subgroup is stored through its group, so it has to be in the list before the group
        // is saved. Its idProdGrupo must name the same g1.
        g.prodSubgrupos.push_back(s);
        ProdGrupoRepositoryLocal().save(g);
    }
    static OperadorDto operador(const QString &id, const QString &nome) {
        BaseDtoFields b;
        b.id = id;
        b.dataHoraCriado = kCriado;
        return OperadorDto(b, nome, nome.toLower(), QStringLiteral("s3gr3do!"), EnumFuncaoOperador::admin);
    }
};

}  // namespace

// The cloud holds the sale and its related records, while this database holds just the unit, group
// and subgroup. One call to sincFromCloud has to fetch what is missing, and the second half
// repeats the call to show that records already here are not asked for again.
TEST_F(ServicosVenda, APulledSaleFetchesEachRecordItLacksOnceInOrderAndNamesItsSellers) {
    cadastrosDeProduto();
    VendaDto v = balcao();
    // The seller goes up with an id and an empty name. The name Ana checked below can then come
    // only from the operator record op2.
    v.itens[1].operador = VendaOperador{QStringLiteral("op2"), QString()};
    v.itens[1].idProduto = QStringLiteral("prod-i1");  // the same product: fetched once
    v.idNotaFiscal = QStringLiteral("nf1");
    ClienteDto cliente;
    cliente.fields.id = QStringLiteral("cli1");
    cliente.nome = QStringLiteral("João da Silva");
    cliente.cpf = QStringLiteral("52998224725");
    nuvem.gravar("clientes", ClienteContract(cliente, kOutro).toJson());
    PontoImpressaoConfigDto ponto;
    ponto.fields.id = QStringLiteral("pi1");
    ponto.descricao = QStringLiteral("Cozinha");
    ponto.servidor = QStringLiteral("10.0.0.9");
    ponto.porta = QStringLiteral("9100");
    ponto.numeroColunas = 48;
    nuvem.gravar("PontoImpressaoConfig", PontoImpressaoConfigContract(ponto, kOutro).toJson());
    nuvem.gravar("produtos", ProdutoContract(produto(QStringLiteral("prod-i1")), kOutro).toJson());
    // The complement belongs to subgroup s1, which is already here, so fetching comp1 leads to no
    // further request.
    ProdComplementoDto complemento;
    complemento.fields.id = QStringLiteral("comp1");
    complemento.nome = QStringLiteral("Adicionais");
    complemento.idProdSubgrupo = QStringLiteral("s1");
    ProdComplementoItemDto bacon;
    bacon.fields.id = QStringLiteral("ci1");
    bacon.descricao = QStringLiteral("Bacon");
    bacon.preco = 4;
    complemento.itens.push_back(bacon);
    nuvem.gravar("Complementos", ComplementoContract(complemento, kOutro).toJson());
    nuvem.gravar("operadores", OperadorContract(operador(QStringLiteral("op2"), QStringLiteral("Ana")), kOutro).toJson());
    nuvem.gravar("operadores", OperadorContract(operador(QStringLiteral("op1"), QStringLiteral("Bruno")), kOutro).toJson());
    NotaFiscalDto nota;
    nota.fields.id = QStringLiteral("nf1");
    nota.fields.dataHoraCriado = kCriado;
    nota.modelo = EnumModelo::NFCe;
    nota.ambienteProducao = true;
    nota.chaveAcesso = QStringLiteral("41240312345678000195650010000001201000001206");
    nota.serie = 1;
    nota.numero = 120;
    nota.dataHoraEmissao = kCriado;
    nota.cnf = QStringLiteral("00000120");
    nota.valorTotal = 57;
    nota.autorizacao.xmlEnviado = QByteArray("<NFe/>");
    nota.autorizacao.xmlRetornado = QByteArray("<protNFe/>");
    nota.autorizacao.protocolo = 141240000123456LL;
    nota.cMsg = QStringLiteral("100");
    nota.xMsg = QStringLiteral("Autorizado o uso da NF-e");
    nota.situacao = EnumSituacaoNotaFiscal::autorizada;
    nota.dispositivo = kOutro;
    nuvem.gravar("NotasFiscais", NotaFiscalContract(nota, kOutro).toJson());
    Json j = VendaContract(v, kOutro).toJson();
    // Set on the JSON itself, so the cloud's row names the note whatever the contract writes for
    // that field.
    j["idNotaFiscal"] = "nf1";
    nuvem.gravar("vendas", j);

    VendaSincService vendas;
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-balcao")));
    // The whole list is compared, so a repeated request, a missing one or a changed order fails.
    // Both lines name prod-i1, yet it appears once, and op2 is likewise asked for once for two
    // lines.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{
                                   "GET /vendas/v-balcao", "GET /clientes/cli1", "GET /PontoImpressaoConfig/pi1",
                                   "GET /produtos/prod-i1", "GET /Complementos/comp1", "GET /operadores/op2",
                                   "GET /NotasFiscais/nf1", "GET /operadores/op1"}));
    const auto local = VendaRepositoryLocal::criar()->getById(QStringLiteral("v-balcao"));
    ASSERT_TRUE(local);
    ASSERT_EQ(local->itens.size(), 2u);
    for (const auto &i : local->itens) {
        // An assertion that ends the test here, because the next line reads through the optional.
        ASSERT_TRUE(i.operador);
        EXPECT_EQ(i.operador->nome, QStringLiteral("Ana"));
    }
    // The pulled sale keeps the device it came from and is not taken over by the one that stored
    // it.
    EXPECT_EQ(local->idDispositivo, kOutro);
    EXPECT_EQ(local->pagamento.formasPagamento.size(), 2u);
    EXPECT_TRUE(NotaFiscalRepositoryLocal().dataExists(QStringLiteral("nf1")));

    // With everything here, the same change asks the cloud for the sale alone.
    nuvem.esquecerPedidos();
    // The sale is still read, since the notice has no data, but its customer, print point,
    // product, complement, operators and note are found here and cost no request.
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-balcao"), QStringLiteral("update")));
    EXPECT_EQ(nuvem.pedidos(), std::vector<std::string>{"GET /vendas/v-balcao"});

    // A record the cloud lacks ends the pull with nothing stored.
    VendaDto sem = balcao(QStringLiteral("v-sem-cliente"));
    // No customer with this id was put in the cloud, so the pull fails on a record the sale
    // depends on.
    sem.cliente->idCliente = QStringLiteral("cli-ausente");
    naNuvem(sem);
    EXPECT_THROW(vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-sem-cliente"))), std::exception);
    // The sale must not be left behind without its customer. A failed pull stores nothing of it,
    // so the same notice can be handled again later.
    EXPECT_FALSE(guardada(QStringLiteral("v-sem-cliente")));
}

// Runs the same pull over four kinds of sale, each with its own change still waiting in the queue.
// The finished table sale and the delivery in preparation are refused, so the local change is not
// overwritten before it is sent. The open table sale and the counter sale are accepted.
TEST_F(ServicosVenda, ASaleStillQueuedHereIsNotReplacedByTheCloudsCopy) {
    VendaSincService vendas;
    // One sale and whether its pull must be refused while it waits in the queue.
    struct Caso {
        const char *nome;
        VendaDto venda;
        bool recusada;
    };
    VendaDto finalizada = mesa(QStringLiteral("v-fin"));
    // A finished sale has to hold together: the finishing time, the paid value and one payment
    // form all agree with the total. Without the finishing time it would be the same case as the
    // open table.
    finalizada.dataHoraFinalizada = kCriado.addSecs(600);
    finalizada.valorPago = finalizada.valorTotal;
    finalizada.pagamento.formasPagamento = {forma(QStringLiteral("v-fin"), QStringLiteral("fp-fin"), EnumFormaPagamento::dinheiro, finalizada.valorTotal)};
    VendaDto aberta = mesa(QStringLiteral("v-aberta"));
    VendaDto entrega = deliveryIFood(QStringLiteral("v-entrega"));
    VendaDto contador = multissabor(QStringLiteral("v-contador"));
    // Print points and sellers are dropped because this test puts neither in the cloud. Left in,
    // the pull would stop on a missing record instead of reaching the rule under test.
    for (auto *v : {&finalizada, &aberta, &entrega, &contador})
        for (auto &i : v->itens) i.idPontoImpressaoConfig.reset(), i.operador.reset();
    // The parts of the multi-flavour sale carry print points of their own, apart from those of its
    // lines.
    for (auto &c : contador.composicoes) c.idPontoImpressaoConfig.reset();
    const Caso casos[] = {{"mesa finalizada", unica(finalizada), true}, {"mesa aberta", unica(aberta), false},
                          {"delivery em preparo", unica(entrega), true}, {"balcão", unica(contador), false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        naNuvem(c.venda);
        enfileirar(QStringLiteral("venda"), *c.venda.base.id);
        // Both outcomes are checked inside the try. When a refusal is expected and none comes, the
        // line after the call fails; when one comes unexpectedly, the handler fails. The message
        // is compared as well, so another AppException does not count as this refusal.
        try {
            vendas.sincFromCloud(mudanca(QStringLiteral("venda"), *c.venda.base.id));
            EXPECT_FALSE(c.recusada);
        } catch (const AppException &e) {
            EXPECT_TRUE(c.recusada);
            EXPECT_EQ(e.message(), QString::fromUtf8(VendaSincService::kNaFila));
        }
        // A refused sale must not be here at all, and an accepted one must be. For the open table
        // this means stored, for the delivery not stored.
        EXPECT_EQ(guardada(*c.venda.base.id), !c.recusada);
    }
    // Once the queue is empty the finished table sale is stored.
    SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM sincronizacao"));
    // The cloud's copy is the one refused earlier. Only the queue has changed, which shows that
    // the refusal came from the waiting row and not from the sale itself.
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-fin")));
    EXPECT_TRUE(guardada(QStringLiteral("v-fin")));
}

// A push sends the sale with a higher version than the stored one. Whether the raised version is
// also written back here depends on the kind of sale, and the two sales below cover both answers.
TEST_F(ServicosVenda, PushingRaisesTheVersionAndKeepsItHereOnlyForTablesAndDeliveries) {
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto contador = multissabor(QStringLiteral("v-contador"));
    VendaDto entrega = deliveryIFood(QStringLiteral("v-entrega"));
    repo->save(contador, true);
    repo->save(entrega, true);
    VendaSincService vendas;
    // The queue entry names the sale but carries none of its data. The service reads it from the
    // database, so one entry can be reused by changing its id.
    SincronizacaoDto fila;
    fila.nomeEntidade = QStringLiteral("venda");
    fila.operacao = QStringLiteral("update");
    fila.idEntidade = QStringLiteral("v-contador");
    vendas.sincToCloud(fila);
    fila.idEntidade = QStringLiteral("v-entrega");
    vendas.sincToCloud(fila);
    EXPECT_EQ((*nuvem.registro("vendas", "v-contador"))["versao"], 2);
    EXPECT_EQ((*nuvem.registro("vendas", "v-entrega"))["versao"], 3);
    // The counter sale went up as version 2 while its local row stays at 1. The delivery is at 3
    // in both places, so a later cloud copy of it can be compared with the stored one by version.
    EXPECT_EQ(repo->getById(QStringLiteral("v-contador"))->versao, 1);
    EXPECT_EQ(repo->getById(QStringLiteral("v-entrega"))->versao, 3);
    // Sent from here, it is still the sale of the device it belongs to.
    EXPECT_EQ((*nuvem.registro("vendas", "v-entrega"))["idDispositivo"], kOutro.toStdString());
}

// Covers which sales a whole upload picks, in which order and in what portions. It runs twice:
// first with nothing that qualifies, then with 44 open tables and one unfinished delivery beside
// the two sales that must stay out.
TEST_F(ServicosVenda, TheWholeUploadSendsOpenTableSalesAndUnfinishedDeliveriesInChunksOfTwenty) {
    VendaSincService vendas;
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    QStringList mensagens;
    // Collects the texts the service shows while it works, so the counts can be checked after the
    // upload.
    progresso.setMessageCallback([&](const QString &m) { mensagens << m; });
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto contador = multissabor(QStringLiteral("v-contador"));
    repo->save(contador, true);
    VendaDto entregue = deliveryIFood(QStringLiteral("v-entregue"));
    // Status, finishing time and payment are all set, so this delivery counts as finished and
    // stays out of the upload. The delivery saved further down has none of these changes and goes
    // up.
    entregue.delivery->status = EnumDeliveryPedidoStatus::finalizado;
    entregue.dataHoraFinalizada = kCriado;
    entregue.valorPago = entregue.valorTotal;
    entregue.pagamento.formasPagamento = {forma(QStringLiteral("v-entregue"), QStringLiteral("fp-e"), EnumFormaPagamento::pix, entregue.valorTotal)};
    entregue = unica(entregue);
    repo->save(entregue, true);
    // Only a counter sale and a finished delivery are here. With nothing to send, the cloud's
    // sales must not be removed either, or an empty upload would wipe them.
    vendas.enviarCargaInicial(progresso);
    EXPECT_TRUE(nuvem.pedidos().empty());  // not even the removal

    for (int n = 0; n < 44; ++n) {
        // The number is padded to two digits, giving v-mesa-00 to v-mesa-43.
        VendaDto m = unica(mesa(QStringLiteral("v-mesa-%1").arg(n, 2, 10, QLatin1Char('0'))));
        // For example, v-mesa-00 is created 44 seconds after kCriado and v-mesa-43 only 1 second
        // after it.
        m.base.dataHoraCriado = kCriado.addSecs(44 - n);  // created in the reverse order
        // Sale numbers run from 100 to 143, against the creation times. An upload sorted by number
        // would put v-mesa-00 ahead of v-mesa-43 and fail the order check at the end.
        m.codigoVenda = 100 + n;
        repo->save(m, true);
    }
    VendaDto entrega = deliveryIFood(QStringLiteral("v-entrega"));
    repo->save(entrega, true);
    vendas.enviarCargaInicial(progresso);
    // The removal comes once and before the first chunk. Sent later or repeated, it would delete
    // chunks already uploaded.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"DELETE /vendas/remover/todos", "POST /vendas/carga-inicial",
                                                          "POST /vendas/carga-inicial", "POST /vendas/carga-inicial"}));
    const auto enviados = nuvem.pedidosCompletos();
    // The body of each POST is a JSON array of sales, so its size is the size of the chunk. The 44
    // tables and the delivery make 45 sales, sent as 20, 20 and 5.
    std::vector<size_t> tamanhos;
    for (const auto &p : enviados)
        if (p.method == "POST") tamanhos.push_back(Json::parse(p.body).size());
    EXPECT_EQ(tamanhos, (std::vector<size_t>{20, 20, 5}));
    // The text appears before each chunk and counts what has already gone, so it shows 0, 20 and
    // 40. These are the last three messages, so none follows for 45 of 45.
    EXPECT_EQ(mensagens.mid(mensagens.size() - 3),
              (QStringList{QStringLiteral("Enviando atendimentos\n0 de 45 já enviados."),
                           QStringLiteral("Enviando atendimentos\n20 de 45 já enviados."),
                           QStringLiteral("Enviando atendimentos\n40 de 45 já enviados.")}));
    // The cloud ends up with the 44 tables and the delivery, and the two checks after this one
    // name the sales that must be missing.
    EXPECT_EQ(nuvem.registros("vendas").size(), 45u);
    EXPECT_FALSE(nuvem.registro("vendas", "v-contador"));
    EXPECT_FALSE(nuvem.registro("vendas", "v-entregue"));
    // Earliest first: the delivery, then the last table created.
    EXPECT_EQ(nuvem.registros("vendas")[0]["id"], "v-entrega");
    EXPECT_EQ(nuvem.registros("vendas")[1]["id"], "v-mesa-43");
}

// The cloud receives sales 7, 3 and 5 in that order, and the download has to store them by number
// instead. A second download then adds two sales without a number, next to those already stored.
TEST_F(ServicosVenda, TheWholeDownloadStoresEachPageByNumberWithTheReceivablesOfItsSales) {
    VendaDto sete = crediario(QStringLiteral("v7"));
    sete.codigoVenda = 7;
    // Leaves v7 with receivables but no receipts, while v5 keeps both and v3 has neither. The
    // three shapes go through the same download.
    sete.recebimentosPagamentos.clear();
    VendaDto tres = multissabor(QStringLiteral("v3"));
    tres.codigoVenda = 3;
    VendaDto cinco = unica(crediario(QStringLiteral("v5")));
    cinco.codigoVenda = 5;
    for (const VendaDto *v : {&sete, &tres, &cinco}) naNuvem(*v);
    VendaSincService vendas;
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    vendas.buscarCargaInicial(progresso);
    // Row ids grow with each insert, so this ordering shows the sequence in which the sales were
    // written.
    const auto ordem = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT id_venda FROM venda ORDER BY rowid"));
    QStringList ids;
    for (const auto &r : ordem) ids << r.value(QStringLiteral("id_venda")).toString();
    EXPECT_EQ(ids, (QStringList{"v7", "v5", "v3"}));  // receivables only, with receipts, without
    // The four rows belong to the two sales made by crediario. Sale v3 adds none.
    EXPECT_EQ(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM conta_pagar_receber")).size(), 4);

    // Sales the cloud holds without their number take the next ones of their
    // device, as a pulled one does.
    for (const char *id : {"v0", "v00"}) {
        VendaDto semNumero = unica(multissabor(QString::fromLatin1(id)));
        // With the number cleared, the service has to assign one when it stores the sale.
        semNumero.codigoVenda.reset();
        naNuvem(semNumero);
    }
    // The earlier sales come down again and keep their numbers. The highest is 7, so v0 takes 8
    // and v00 takes 9, in the order the cloud holds them.
    vendas.buscarCargaInicial(progresso);
    EXPECT_EQ(numero(QStringLiteral("v0")), 8);
    EXPECT_EQ(numero(QStringLiteral("v00")), 9);
    EXPECT_EQ(numero(QStringLiteral("v7")), 7);
}

// Rows the cloud holds broken (a loose service kept without its key, a
// record its reader refuses, a customer without one) are left out of a
// first download, each with its raw row and reason in the log, and told in
// one Portuguese line; every other row of the table is stored.
TEST_F(ServicosVenda, AFirstDownloadLeavesOutTheRowsTheCloudKeptBrokenAndStoresTheRest) {
    // Taking the notice also empties it, as the last check of this test shows. Done first, it
    // drops whatever earlier downloads in the same process left, so the counts below start from
    // zero.
    sinc_base::tomarDeixadosDeFora();
    // A way to damage a valid sale. The function takes the good JSON and returns the broken one,
    // so each case differs from a storable sale only in what it removes or blanks.
    struct Caso {
        const char *nome;
        std::function<Json(Json)> quebrar;
        const char *motivo;  // in the log, beside the raw row
    };
    const std::vector<Caso> casos = {
        {"a loose service without its key",
         [](Json j) {
             // The reader accepts this service, but the database refuses it for want of a key. The
             // expected reason is therefore the constraint message, whereas the next case is known
             // by the name of the missing field.
             j["vendaAtendimento"].erase("id");
             j["vendaAtendimento"]["idMesa"] = nullptr;
             return j;
         },
         "NOT NULL constraint failed: venda_atendimento.id_venda_atendimento"},
        {"a service without its version", [](Json j) {
             j["vendaAtendimento"].erase("versao");
             return j;
         }, "versao"},
    };
    QStringList quebradas;
    int n = 0;
    for (const auto &c : casos) {
        // The counter is raised here, so the ids are v-quebrada-1 and v-quebrada-2, and the sale
        // numbers set below are 41 and 42.
        const QString id = QStringLiteral("v-quebrada-%1").arg(++n);
        quebradas << id;
        VendaDto v = unica(mesa(id));
        v.codigoVenda = 40 + n;
        nuvem.gravar("vendas", c.quebrar(VendaContract(v, kOutro).toJson()));
    }
    // The sound sale is put in the cloud after the broken ones. Seeing it stored shows that the
    // download goes on past a row it had to leave out.
    VendaDto boa = unica(mesa(QStringLiteral("v-boa")));
    boa.codigoVenda = 50;
    naNuvem(boa);
    ClienteDto cliente;
    cliente.fields.id = QStringLiteral("cli-1");
    cliente.nome = QStringLiteral("Maria Souza");
    // A copy of the same customer with its key removed. The cloud then holds two customer rows, of
    // which one can be stored.
    Json semChave = ClienteContract(cliente, kOutro).toJson();
    semChave.erase("id");
    nuvem.gravar("clientes", ClienteContract(cliente, kOutro).toJson());
    nuvem.gravar("clientes", semChave);

    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    VendaSincService vendas;
    // A broken row must not end the first download. An exception here would keep the device from
    // receiving the rows that are fine.
    ASSERT_NO_THROW(vendas.buscarCargaInicial(progresso));
    ClienteSincService clientes;
    ASSERT_NO_THROW(clientes.buscarCargaInicial(progresso));

    EXPECT_TRUE(guardada(QStringLiteral("v-boa")));
    for (const QString &id : quebradas) EXPECT_FALSE(guardada(id)) << id.toStdString();
    // Nothing half-stored of a sale left out.
    EXPECT_EQ(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM venda_item WHERE id_venda LIKE 'v-quebrada%'")).size(), 0);
    // One of the two customer rows is stored, the one that kept its id.
    EXPECT_EQ(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM cliente")).size(), 1);
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nome);
        // Exactly one log entry holds the raw row, recognised by its id in compact JSON. Two
        // entries would mean that the same row was reported twice.
        EXPECT_EQ(logs_do_dia::entradasCom(QStringLiteral("\"id\":\"%1\"").arg(quebradas[int(i)])), 1);
        // At least one entry rather than exactly one, because a short reason such as versao can
        // also appear in other entries.
        EXPECT_GE(logs_do_dia::entradasCom(QString::fromLatin1(casos[i].motivo)), 1);
    }
    // The count runs across both services: two sales and one customer make three. The text is
    // therefore taken once, after both downloads.
    EXPECT_EQ(sinc_base::tomarDeixadosDeFora().toStdString(),
              "3 registros recebidos da nuvem estavam incompletos e ficaram de fora deste dispositivo (2 de vendas, 1 de "
              "clientes). Os demais dados foram baixados. Os detalhes foram gravados no registro de erros do dia.");
    // The first call handed the notice over and emptied it, so the shop is not told twice about
    // the same rows.
    EXPECT_EQ(sinc_base::tomarDeixadosDeFora(), QString());
}

// Pulls a numbered sale first, so that 41 is the highest number here, and then a sale without a
// number twice. The first pull assigns 42, and the second must keep it although the cloud's copy
// still has none.
TEST_F(ServicosVenda, APulledSaleWithoutItsNumberTakesTheNextOfItsDeviceAndKeepsItWhenChanged) {
    // Clears the print points of the parts, which this test does not put in the cloud and the pull
    // would otherwise look for.
    auto semPontoDeImpressao = [](VendaDto v) {
        for (auto &c : v.composicoes) c.idPontoImpressaoConfig.reset();
        return unica(v);
    };
    VendaDto aqui = semPontoDeImpressao(multissabor(QStringLiteral("v-local")));
    aqui.codigoVenda = 41;
    naNuvem(aqui);
    VendaSincService vendas;
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-local")));
    VendaDto v = semPontoDeImpressao(multissabor(QStringLiteral("v-sem-numero")));
    v.codigoVenda.reset();
    naNuvem(v);
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-sem-numero")));
    EXPECT_EQ(numero(QStringLiteral("v-sem-numero")), 42);
    v.observacao = QStringLiteral("trocar a borda");
    // The cloud's copy changes only in its remark and still has no number. Assigning one on every
    // pull would move the sale to 43, while storing the copy as it is would lose the 42.
    naNuvem(v);
    EXPECT_NO_THROW(vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-sem-numero"), QStringLiteral("update"))));
    const auto depois = VendaRepositoryLocal::criar()->getById(QStringLiteral("v-sem-numero"));
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->codigoVenda, 42);
    EXPECT_EQ(depois->observacao, QStringLiteral("trocar a borda"));
}

// Covers the lookups made for the table board and the listener told of stored sales. A lookup that
// finds nothing gives an empty result, both for a 204 and for an id the cloud does not hold.
TEST_F(ServicosVenda, TheBoardsReadsOfTheCloud) {
    VendaSincService vendas;
    nuvem.forcar("GET", "/vendas/atendimento-da-mesa/mesa-7", 204);
    EXPECT_FALSE(vendas.getByIdMesa(QStringLiteral("mesa-7")));
    nuvem.forcar("GET", "/vendas/atendimento-da-comanda/c-3", 200, 1, VendaContract(mesa(), kOutro).toJson());
    const auto m = vendas.getByIdComanda(QStringLiteral("c-3"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->atendimento->identificador, QStringLiteral("7"));
    naNuvem(mesa());
    auto sinc = std::make_shared<VendaSincService>();
    // The call goes through the interface type, the same way code that holds only an
    // IVendaSincService would make it.
    IVendaSincService &umaVenda = *sinc;
    EXPECT_TRUE(umaVenda.getById(QStringLiteral("v-mesa")));
    EXPECT_FALSE(umaVenda.getById(QStringLiteral("v-nenhuma")));
    // The board combines the sale service with the table settings service. A table unknown to the
    // cloud gives an empty result, not an exception.
    MesaComandaNuvem board(sinc, std::make_shared<MesaConfigSincService>());
    EXPECT_FALSE(board.getMesaById(QStringLiteral("mesa-nenhuma")));

    // What the engine stores reaches the one listener.
    std::vector<QString> vistas;
    // The id is noted before the throw, so the test can tell that the listener ran even though it
    // failed. Its failure must not undo or interrupt the pull, as the sale is already stored by
    // then.
    vendas.listenSaved([&](const VendaDto &v) {
        vistas.push_back(*v.base.id);
        throw std::runtime_error("falha do ouvinte");  // stays in the log
    });
    VendaDto aberta = mesa(QStringLiteral("v-ouvida"));
    for (auto &i : aberta.itens) i.idPontoImpressaoConfig.reset();
    naNuvem(aberta);
    EXPECT_NO_THROW(vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-ouvida"))));
    EXPECT_EQ(vistas, std::vector<QString>{QStringLiteral("v-ouvida")});
    // After this the listener must stay silent. The update that follows is pulled normally, yet
    // the count stays at one.
    vendas.disposeListenSaved();
    vendas.sincFromCloud(mudanca(QStringLiteral("venda"), QStringLiteral("v-ouvida"), QStringLiteral("update")));
    EXPECT_EQ(vistas.size(), 1u);
}

// Covers two requests that carry complete sales: an item move between two sales, and the closing
// of several services into a new one. Forced answers let the test check both the body sent and the
// way the reply is read.
TEST_F(ServicosVenda, ItemMovesAndFinishedServicesTravelAsWholeSales) {
    VendaSincService vendas;
    nuvem.forcar("POST", "/vendaTransferencia", 200, 1,
                 Json{{"vendaOrigem", VendaContract(mesa(QStringLiteral("o")), kOutro).toJson()},
                      {"vendaDestino", VendaContract(mesa(QStringLiteral("d")), kOutro).toJson()}});
    // The last argument is the caller's device. It is used only for a sale that has none of its
    // own, which the second half of the test shows.
    const auto par = vendas.postVendaTransferencia(mesa(QStringLiteral("o")), mesa(QStringLiteral("d")), kEu);
    ASSERT_TRUE(par);
    EXPECT_EQ(par->first.base.id, QStringLiteral("o"));
    EXPECT_EQ(par->second.base.id, QStringLiteral("d"));
    // Each sale goes under its own device; one without a device under the caller's.
    Json enviado = Json::parse(nuvem.pedidosCompletos().back().body);
    EXPECT_EQ(enviado["vendaOrigem"]["idDispositivo"], kOutro.toStdString());
    // The number of keys pins the full sale contract. Adding a field to it or dropping one changes
    // this count, and the test has to be updated along with it.
    EXPECT_EQ(enviado["vendaDestino"].size(), 75u);
    // This reply lacks the destination sale. A move needs both sides, so the result is empty
    // rather than a pair with one half blank.
    nuvem.forcar("POST", "/vendaTransferencia", 200, 1, Json{{"vendaOrigem", VendaContract(mesa(), kOutro).toJson()}});
    VendaDto semDispositivo = mesa(QStringLiteral("o"));
    semDispositivo.idDispositivo.reset();
    EXPECT_FALSE(vendas.postVendaTransferencia(semDispositivo, mesa(QStringLiteral("d")), kEu));
    enviado = Json::parse(nuvem.pedidosCompletos().back().body);
    EXPECT_EQ(enviado["vendaOrigem"]["idDispositivo"], kEu.toStdString());

    // Holds the new sale, the sales it replaces and the caller's device. The replaced ones go up
    // as whole sales in the order given, so b stands at index 1.
    FinalizarAtendimentos f{mesa(QStringLiteral("nova")), {mesa(QStringLiteral("a")), mesa(QStringLiteral("b"))}, kEu};
    nuvem.forcar("POST", "/finalizarAtendimentos", 204);
    vendas.postFinalizarAtendimentos(f);
    const Json fim = Json::parse(nuvem.pedidosCompletos().back().body);
    EXPECT_EQ(fim["venda"]["id"], "nova");
    ASSERT_EQ(fim["vendasADeletar"].size(), 2u);
    EXPECT_EQ(fim["vendasADeletar"][1]["id"], "b");
}

// These questions are answered by the cloud, not by the local tables. The test also covers replies
// that cannot be read, the entities that a whole upload skips, and the pull of a single service.
TEST_F(ServicosVenda, TheOnlineChecksOfServicesAskTheCloudAndReadItsFlag) {
    VendaAtendimentoSincService atendimentos;
    nuvem.forcar("GET", "/vendaAtendimento/exists/atendimento-aberto-mesa-comanda", 200, 1, Json{{"exists", false}});
    nuvem.forcar("GET", "/vendaAtendimento/exists/atendimento-aberto", 200, 1, Json{{"exists", true}});
    nuvem.forcar("POST", "/vendaAtendimento/disponivel/identificador", 200, 1, Json{{"disponivel", true}});
    EXPECT_FALSE(atendimentos.existsAtendimentoAbertoEmMesaOuComanda());
    EXPECT_TRUE(atendimentos.existsAtendimentoAberto());
    EXPECT_TRUE(atendimentos.verificaIdentificadorDisponivel(QStringLiteral("Balcão 3")));
    EXPECT_EQ(Json::parse(nuvem.pedidosCompletos().back().body), (Json{{"identificador", "Balcão 3"}}));
    // The flag is a text instead of true or false. It must be refused, as reading it loosely could
    // give either answer.
    nuvem.forcar("GET", "/vendaAtendimento/exists/atendimento-aberto", 200, 1, Json{{"exists", "sim"}});
    EXPECT_THROW(atendimentos.existsAtendimentoAberto(), AppException);
    // An empty reply is an error too. Taking it as false would tell the caller that no service is
    // open when the cloud has not said so.
    nuvem.forcar("GET", "/vendaAtendimento/exists/atendimento-aberto", 204);
    EXPECT_THROW(atendimentos.existsAtendimentoAberto(), std::exception);

    // The whole upload and download leave services, moves and links out.
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    // Drops the requests made above, so the empty list checked below speaks for the four
    // whole-load calls alone.
    nuvem.esquecerPedidos();
    atendimentos.enviarCargaInicial(progresso);
    atendimentos.buscarCargaInicial(progresso);
    VendaItemTransferenciaSincService().enviarCargaInicial(progresso);
    VincularVendaNotaFiscalSincService().enviarCargaInicial(progresso);
    EXPECT_TRUE(nuvem.pedidos().empty());

    // A pulled service is stored and reaches the board's stream.
    std::vector<VendaAtendimentoDto> vistos;
    const int token = RegistrosSalvosNuvem::atendimentos().listen([&](const VendaAtendimentoDto &a) { vistos.push_back(a); });
    // The service is stored in the cloud on its own resource, apart from the sale that contains
    // it, and is pulled by its own id at1.
    nuvem.gravar("vendaAtendimento", VendaAtendimentoContract(mesa().atendimento, kOutro).toJson());
    atendimentos.sincFromCloud(mudanca(QStringLiteral("venda_atendimento"), QStringLiteral("at1")));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].idMesa, QStringLiteral("mesa-7"));
    EXPECT_TRUE(VendaAtendimentoRepository().dataExists(QStringLiteral("at1")));
    // Delivering a record does not use the listener up; its token is still registered afterwards.
    EXPECT_TRUE(RegistrosSalvosNuvem::atendimentos().ouvindo(token));
    // The listener refers to the local list vistos, so it has to be removed before the test ends
    // and that list is gone.
    RegistrosSalvosNuvem::atendimentos().disposeListenSaved();
}

// Queues the link of a sale to its note as an update and expects a POST all the same. The test
// then goes through the possible endings: sent, already linked, server failure and a sale that
// does not exist here.
TEST_F(ServicosVenda, AQueuedLinkIsAlwaysAPostAndAConflictCountsAsSent) {
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto v = multissabor(QStringLiteral("v-nf"));
    v.idNotaFiscal = QStringLiteral("nf9");
    repo->save(v, true);
    // Sets the note on the stored row and marks the sale as deleted. There is no WHERE because
    // v-nf is the only sale in this database.
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = 'nf9', data_hora_deletado = ?"),
                                    {dateTimeToIso(QDateTime::currentDateTime())});
    VincularVendaNotaFiscalSincService links;
    EXPECT_EQ(links.getNomeEntidade(), QStringLiteral("vincular_venda_nota_fiscal"));
    SincronizacaoDto fila;
    fila.nomeEntidade = links.getNomeEntidade();
    fila.idEntidade = QStringLiteral("v-nf");
    fila.operacao = QStringLiteral("update");
    nuvem.forcar("POST", "/vincularVendaNotaFiscal", 204);
    links.sincToCloud(fila);  // deleted here, still sent
    // The link goes up under this device's id. Both customer documents are sent as null rather
    // than left out, because the sale has no customer.
    EXPECT_EQ(Json::parse(nuvem.pedidosCompletos().back().body),
              (Json{{"idDispositivo", kEu.toStdString()}, {"idNotaFiscal", "nf9"}, {"idVenda", "v-nf"}, {"versao", 1},
                    {"cpfCliente", nullptr}, {"cnpjCliente", nullptr}}));
    // A conflict means that the cloud already has the link, so the queue entry has done its work.
    // Throwing here would keep it being sent again with the same answer.
    nuvem.forcar("POST", "/vincularVendaNotaFiscal", 409, 1, Json{{"message", "vínculo já existe"}});
    EXPECT_NO_THROW(links.sincToCloud(fila));
    // A server error says nothing about the link, so it has to reach the caller instead of
    // counting as sent.
    nuvem.forcar("POST", "/vincularVendaNotaFiscal", 500);
    EXPECT_THROW(links.sincToCloud(fila), std::exception);
    nuvem.esquecerPedidos();
    // Without the sale there is no note to link. The call returns quietly and sends nothing.
    fila.idEntidade = QStringLiteral("v-nenhuma");
    links.sincToCloud(fila);
    EXPECT_TRUE(nuvem.pedidos().empty());
}

// Sends one move with post and pulls the same record back, so both directions are checked against
// one resource name.
TEST_F(ServicosVenda, AnItemMoveGoesUpAndComesBackOnItsOwnResource) {
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto m = mesa();
    repo->save(m, true);  // the sale and the line the move points at
    VendaItemTransferenciaSincService transferencias;
    // Starts from the move found on the sample sale's first line and gives it a new id, sale and
    // line. The sale and the line must be the ones just saved.
    VendaItemTransferenciaDto t = *mesa().itens[0].vendaItemTransferencia;
    t.base->id = QStringLiteral("tr-nova");
    t.idVendaOriginal = QStringLiteral("v-mesa");
    t.idVendaItem = QStringLiteral("m1");
    EXPECT_EQ(transferencias.endPoint(), QStringLiteral("VendaItensTransferencia"));
    const auto enviada = transferencias.post(t);
    EXPECT_EQ(enviada.base, t.base);
    // Compares the serialized text rather than the parsed values. As the JSON type keeps insertion
    // order, a change in the order of the keys fails as well.
    EXPECT_EQ(nuvem.registro("VendaItensTransferencia", "tr-nova")->dump(), transferencias.createContract(t).toJson().dump());
    EXPECT_EQ(nuvem.pedidos(), std::vector<std::string>{"POST /VendaItensTransferencia"});
    transferencias.sincFromCloud(mudanca(QStringLiteral("venda_item_transferencia"), QStringLiteral("tr-nova")));
    const auto lida = VendaItemTransferenciaRepositoryLocal().getById(QStringLiteral("tr-nova"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->qtd, 1.0);
    EXPECT_EQ(lida->operacao, EnumOperacaoTransferencia::transferenciaItens);
}

// A repair that could not count the sales of this device it lost keeps its
// numbering apart at the highest number it could read, for the cloud's copy to
// confirm. Every page of the cloud's sales is read, and the next sale is
// numbered after the highest of this device's there (the other device's numbers are not
// this one's). A failure (offline) leaves the numbering as it was, to be asked
// again; so do the sales numbered here meanwhile: one whose number the cloud
// holds for another sale keeps it and is listed to the shop, one the cloud
// holds as itself (sent meanwhile) is not. Without a repair's check, or once
// the cloud answered, nothing is asked.
TEST_F(ServicosVenda, AfterARepairTheNextSaleIsNumberedAfterTheCloudsCopyOfThisDevicesSales) {
    // Builds a cloud sale whose id holds the device and the number, such as v-1-30 for sale 30 of
    // device 1. Print points and sellers are dropped, so the sale refers to neither.
    const auto venda = [](int n, int dispositivo) {
        VendaDto v = balcao(QStringLiteral("v-%1-%2").arg(dispositivo).arg(n));
        v.codigoVenda = n;
        v.codigoDispositivo = dispositivo;
        for (auto &i : v.itens) i.idPontoImpressaoConfig.reset(), i.operador.reset();
        return unica(v);
    };
    // A sale of this device's in this file: only its id and number count here.
    const auto guardarAqui = [](const QString &id, int n) {
        // The insert bypasses the repository and fixes the device at 1 and the total at 12.5. That
        // total shows up again in the line listed to the shop.
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, codigo_venda, codigo_dispositivo, id_dispositivo, "
                           "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                           "valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                           "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                           "valor_total, valor_pago, valor_troco) VALUES (?, ?, ?, 1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.5, 12.5, 0)"),
            {id, dateTimeToIso(kCriado), n, kEu});
    };
    // Returns a fixed text when the table has no row, so an absent check can be told from one with
    // an empty notice.
    const auto aviso = [] {
        const auto r = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT aviso FROM venda_numeracao_conferencia"));
        return r.isEmpty() ? QStringLiteral("(nenhuma conferência)") : r.first().first().toString();
    };
    // Pages of 20: this device's sales 1 to 45 among another device's.
    for (int n = 1; n <= 45; ++n) {
        // Both devices use the numbers 1 to 45, which makes 90 sales under 90 different ids. The
        // service has to tell them apart by device, not by number.
        naNuvem(venda(n, 1));
        naNuvem(venda(n, 2));
    }
    // This file kept sale 001.30, the last it could read.
    guardarAqui(QStringLiteral("v-1-30"), 30);
    ASSERT_EQ(numero(QStringLiteral("v-1-30")), 30);
    // A fresh repository is made for each reading, so the next number comes from what the database
    // holds at that moment.
    const auto proxima = [] { return VendaRepositoryLocal::criar()->getProximoCodigoVenda(); };
    const auto nunca = [] { return false; };

    nuvem.esquecerPedidos();
    VendaSincService().conferirNumeracao(nunca);
    EXPECT_TRUE(nuvem.pedidos().empty()) << "no repair: nothing to ask";
    EXPECT_EQ(proxima(), 31);

    // Records 30 as the number to continue from and leaves a check open. The call above, made
    // before this line, sent nothing; those below ask the cloud.
    VendaRepositoryLocal::numerarDepoisDe(*SQFLiteHelper::getDb(), 1, 30, true);
    VendaSincService depoisDoReparo;
    nuvem.forcar("GET", "/vendas/count", 503);
    // The count fails before any sale is read. The next number stays 31, and the check stays open,
    // as the later call shows by asking again.
    EXPECT_ANY_THROW(depoisDoReparo.conferirNumeracao(nunca));
    EXPECT_EQ(proxima(), 31);
    // Sold meanwhile: 31 here is another sale than the cloud's 31; 32 went
    // up already and is the cloud's 32.
    guardarAqui(QStringLiteral("aqui-31"), 31);
    guardarAqui(QStringLiteral("v-1-32"), 32);
    nuvem.esquecerPedidos();
    depoisDoReparo.conferirNumeracao(nunca);
    // The request for the count is made again after the failure. The 90 sales fit in one request
    // of 200, so a single page follows.
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /vendas/count", "GET /vendas/0/offset/200/limit"}));
    // The highest number of this device in the cloud is 45 and the highest here is 32, so the next
    // sale is 46.
    EXPECT_EQ(proxima(), 46);
    const QString lista = aviso();
    // The line breaks at both ends make sure the number, date and value form a whole line of the
    // list.
    EXPECT_TRUE(lista.contains(QStringLiteral("\n001.31 de ") + ext::formatted(kCriado) + QStringLiteral(", ") + ext::money(12.5) + QStringLiteral("\n")))
        << lista.toStdString();
    EXPECT_FALSE(lista.contains(QStringLiteral("001.32"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("As próximas vendas seguem a partir da 001.46."))) << lista.toStdString();
    nuvem.esquecerPedidos();
    // A new service object asks nothing either, so the answered state outlives the object that did
    // the check.
    VendaSincService().conferirNumeracao(nunca);
    EXPECT_TRUE(nuvem.pedidos().empty()) << "answered: nothing to ask";
    EXPECT_EQ(proxima(), 46);
}

// A sale a repair put back in part under a new number (its own was lost, so
// no receipt carries the new one) that the cloud holds for another sale of
// this device: the check moves it past the highest number instead of listing
// it, and the next sale comes after it; one the cloud holds as itself takes
// the cloud's number; a sale sold here meanwhile with a
// number the cloud holds is still listed, as its receipt carries it.
TEST_F(ServicosVenda, ARebuiltSaleOnANumberTheCloudHoldsMovesPastTheHighest) {
    // The cloud holds numbers 1 to 12 of this device, so 12 is the highest that the check can find
    // there.
    for (int n = 1; n <= 12; ++n) {
        VendaDto v = balcao(QStringLiteral("v-%1").arg(n));
        v.codigoVenda = n;
        v.codigoDispositivo = 1;
        for (auto &i : v.itens) i.idPontoImpressaoConfig.reset(), i.operador.reset();
        naNuvem(unica(v));
    }
    // Works as the insert in the previous test does, with the remark added. Apart from id and
    // number, the remark is the one thing in which the two rebuilt sales differ from aqui-10.
    const auto guardarAqui = [](const QString &id, int n, const QString &observacao) {
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, codigo_venda, codigo_dispositivo, id_dispositivo, "
                           "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                           "valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                           "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                           "valor_total, valor_pago, valor_troco, observacao) VALUES (?, ?, ?, 1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                           "12.5, 12.5, 0, ?)"),
            {id, dateTimeToIso(kCriado), n, kEu, observacao});
    };
    // The file's last whole sale 8; the repair gave the sale it put back 9.
    guardarAqui(QStringLiteral("v-8"), 8, {});
    guardarAqui(QStringLiteral("refeita"), 9,
                QStringLiteral("Venda recuperada em parte: a venda se perdeu com o dano; os itens, taxas e pagamentos são os que ficaram."));
    // The numbering continues from 8, the last whole sale. The rebuilt 9 lies above it and was not
    // confirmed by anything in the file.
    VendaRepositoryLocal::numerarDepoisDe(*SQFLiteHelper::getDb(), 1, 8, true);
    guardarAqui(QStringLiteral("aqui-10"), 10, {});
    // Another put back under a new number, which the cloud holds as itself: it takes the cloud's.
    guardarAqui(QStringLiteral("v-12"), 15,
                QStringLiteral("Venda recuperada em parte: a venda se perdeu com o dano; os itens, taxas e pagamentos são os que ficaram."));
    // Of the sales here, v-12 has the same id in the cloud and goes from 15 to 12. The sale
    // refeita holds 9, which the cloud has for v-9, so it moves past 12 to 13. The sale aqui-10
    // clashes with v-10 but has no remark, so it keeps 10. The next free number is then 14.
    VendaSincService().conferirNumeracao([] { return false; });
    EXPECT_EQ(numero(QStringLiteral("v-12")), 12);
    EXPECT_EQ(numero(QStringLiteral("refeita")), 13);
    EXPECT_EQ(numero(QStringLiteral("aqui-10")), 10);
    EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), 14);
    const auto r = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT aviso FROM venda_numeracao_conferencia"));
    ASSERT_FALSE(r.isEmpty());
    const QString aviso = r.first().first().toString();
    // Only a number that stays in conflict needs to be told to the shop. The rebuilt sale has left
    // its number 9, so it must not be in the list.
    EXPECT_TRUE(aviso.contains(QStringLiteral("\n001.10 de "))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("001.9 "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("As próximas vendas seguem a partir da 001.14."))) << aviso.toStdString();
}

// The cloud lists sales in the order it received them: the hold-out shop's
// first upload sent them by creation time, which is not their number order,
// and a terminal may send this device's sales late. Whatever the order, the
// highest number of this device's in the cloud is found (here 2018, past the
// 1999 the repair vouched for), in one request for the count and one per 200
// sales, and the next sale is numbered after it.
TEST_F(ServicosVenda, TheHighestNumberTheCloudHoldsIsFoundWhateverOrderItListsTheSalesIn) {
    // The id depends on the number alone, so the same sale can be removed and stored again in
    // another order for the next case.
    const auto venda = [](int n) {
        VendaDto v = balcao(QStringLiteral("v-%1").arg(n));
        v.codigoVenda = n;
        v.codigoDispositivo = 1;
        for (auto &i : v.itens) i.idPontoImpressaoConfig.reset(), i.operador.reset();
        return unica(v);
    };
    // The range 1790 to 2018 makes 229 sales, which is more than one request of 200 returns.
    std::vector<int> numeros;
    for (int n = 1790; n <= 2018; ++n) numeros.push_back(n);  // 229 sales: two pages
    std::vector<int> criacao = numeros;
    // Created out of number order: every 7th number taken from the end.
    std::stable_partition(criacao.begin(), criacao.end(), [](int n) { return n % 7 != 0; });
    std::vector<int> reversa(numeros.rbegin(), numeros.rend());
    const struct {
        const char *ordem;
        std::vector<int> lista;
    } casos[] = {{"by number", numeros}, {"newest first", reversa}, {"by creation, not number", criacao}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ordem);
        // Each case starts without numbering or a check from the case before. Otherwise the
        // numbering would already stand past 2018, and a wrong search could go unnoticed.
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM venda_numeracao_conferencia"));
        SQFLiteHelper::getDb()->execute(QStringLiteral("DELETE FROM venda_numeracao"));
        // Removed before being stored again, so the sales take the new order instead of keeping
        // their old places.
        for (int n : caso.lista) nuvem.apagar("vendas", QStringLiteral("v-%1").arg(n).toStdString());
        for (int n : caso.lista) naNuvem(venda(n));
        VendaRepositoryLocal::numerarDepoisDe(*SQFLiteHelper::getDb(), 1, 1999, true);
        nuvem.esquecerPedidos();
        VendaSincService().conferirNumeracao([] { return false; });
        // With 229 sales, the pages start at 0 and 200, and no third request follows. The list is
        // the same in all three cases, as the order must not change how much is read.
        EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /vendas/count", "GET /vendas/0/offset/200/limit",
                                                              "GET /vendas/200/offset/200/limit"}));
        // The repair gave 1999, but the cloud holds 2018, so the next sale is 2019.
        EXPECT_EQ(VendaRepositoryLocal::criar()->getProximoCodigoVenda(), 2019);
        // With nothing to tell the shop, the check leaves no row behind. In the tests above the
        // row stays, because it carries a notice.
        EXPECT_TRUE(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM venda_numeracao_conferencia")).isEmpty())
            << "answered, and no sale here carries a number the cloud holds";
    }
}

// A table's sale read from the cloud twice: by the table worker (its copy
// fetched while another terminal was still writing, so older: version 5, a
// line later deleted still live, the bill open) and by a pass's pull (the
// newer one: version 6, that line deleted, the bill asked for). Whichever is
// stored last, the newer stays: its version, its service's, the deleted line
// deleted; the older copy's store hands back the sale stored here. A service
// pulled on its own, older than the stored one, leaves it alone too.
TEST_F(ServicosVenda, ACloudCopyOlderThanTheStoredOneNeverReplacesIt) {
    // Builds one state of the same table sale. The id stays fixed while the version, the deleted
    // mark on the second line and the closing flag vary, so two copies differ as two reads of one
    // sale would.
    const auto copia = [](const QString &id, int versao, bool linhaDeletada, bool emFechamento) {
        VendaDto v = mesa(id);
        v.itens.push_back(item(id, QStringLiteral("m2"), 1, 5));
        v.itens.back().idProduto = QStringLiteral("prod-m1");
        for (auto &i : v.itens) i.idPontoImpressaoConfig.reset(), i.operador.reset(), i.vendaItemTransferencia.reset();
        v.versao = versao;
        // The sale and its service each carry a version, and both are set alike. The comparison of
        // a service pulled alone relies on the second one.
        v.atendimento->versao = versao;
        v.atendimento->emFechamento = emFechamento;
        if (linhaDeletada) v.itens[1].base.dataHoraDeletado = kCriado.addSecs(300);
        return unica(completa(v));
    };
    // The sale's version, its service's, the closing flag, the second line deleted.
    const auto estado = [](const QString &id) {
        const auto r = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT v.versao AS v, a.versao AS a, a.em_fechamento AS f, (SELECT data_hora_deletado IS NOT NULL FROM "
                           "venda_item WHERE id_venda_item = ?) AS d FROM venda v JOIN venda_atendimento a ON a.id_venda = "
                           "v.id_venda WHERE v.id_venda = ?"),
            {id + QStringLiteral("-m2"), id});
        if (r.isEmpty()) return QStringLiteral("(nenhuma)");
        QStringList c;
        for (const char *k : {"v", "a", "f", "d"}) c << r.first().value(QString::fromLatin1(k)).toString();
        return c.join(QLatin1Char(' '));
    };
    const QString nova = QStringLiteral("6 6 1 1");
    VendaSincService vendas;
    IVendaSincService &mesaDoQuadro = vendas;
    // Both orders of arrival start from version 4 here, with version 6 in the cloud and version 5
    // in the table worker's hands. They must end in the same state.
    for (const bool puxadaPrimeiro : {true, false}) {
        SCOPED_TRACE(puxadaPrimeiro ? "pull, then the table worker" : "table worker, then pull");
        // Each order uses its own sale id, so the second does not start from the version 6 that
        // the first left behind.
        const QString id = puxadaPrimeiro ? QStringLiteral("v-guarda-1") : QStringLiteral("v-guarda-2");
        VendaDto guardada = copia(id, 4, false, false);
        VendaRepositoryLocal::criar()->save(guardada, true);
        naNuvem(copia(id, 6, true, true));
        VendaDto antiga = copia(id, 5, false, false);
        if (puxadaPrimeiro) {
            vendas.sincFromCloud(mudanca(QStringLiteral("venda"), id, QStringLiteral("update")));
            // The parameter is also the result. Version 5 is older than the stored 6, so nothing
            // is written and antiga comes back holding the stored sale, closing flag included.
            mesaDoQuadro.gravarDaNuvem(antiga);
            EXPECT_EQ(antiga.versao, 6) << "the older copy's store hands back the stored sale";
            EXPECT_TRUE(antiga.atendimento && antiga.atendimento->emFechamento);
        } else {
            // Here 5 is newer than the stored 4, so the copy is written. The pull that follows
            // brings 6 and replaces it in turn.
            mesaDoQuadro.gravarDaNuvem(antiga);
            EXPECT_EQ(estado(id), QStringLiteral("5 5 0 0")) << "newer than what was here: stored";
            vendas.sincFromCloud(mudanca(QStringLiteral("venda"), id, QStringLiteral("update")));
        }
        EXPECT_EQ(estado(id), nova);
    }
    // The service pulled on its own: an older copy leaves the stored one and
    // the board is told of the stored one.
    VendaAtendimentoSincService atendimentos;
    std::vector<VendaAtendimentoDto> vistos;
    RegistrosSalvosNuvem::atendimentos().listen([&](const VendaAtendimentoDto &a) { vistos.push_back(a); });
    // Takes just the service of a version 5 copy, while the sale v-guarda-1 and its service are
    // stored at version 6.
    VendaAtendimentoDto velho = *copia(QStringLiteral("v-guarda-1"), 5, false, false).atendimento;
    nuvem.gravar("vendaAtendimento", VendaAtendimentoContract(velho, kOutro).toJson());
    atendimentos.sincFromCloud(mudanca(QStringLiteral("venda_atendimento"), *velho.base->id, QStringLiteral("update")));
    EXPECT_EQ(estado(QStringLiteral("v-guarda-1")), nova);
    // The board is told once even though nothing was written, and it receives the stored version
    // 6. Passing on the pulled copy would make the board show the bill as open again.
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].versao, 6);
    EXPECT_TRUE(vistos[0].emFechamento);
    RegistrosSalvosNuvem::atendimentos().disposeListenSaved();
}

// What a connection meets before any answer is said in Portuguese, never by
// the transport's own number: each kind of failure, each system error.
TEST_F(ServicosVenda, EveryTransportFailureCarriesAPortugueseReason) {
    using K = kordan::TransportError::Kind;
    // Pairs a kind of failure with a system error, where the kind alone may not be enough to
    // choose the text. Connect comes both with several numbers and with 0, so the reason has to
    // exist without a number too.
    const struct {
        K kind;
        int erro;
    } casos[] = {{K::Connect, 0},   {K::Connect, 7},   {K::Connect, 101},       {K::Connect, 111}, {K::Connect, 113},
                 {K::Connect, 110}, {K::Resolve, 0},   {K::ConnectTimeout, 0}, {K::Timeout, 0},   {K::Tls, 0},
                 {K::Aborted, 0},   {K::Other, 104}, {K::Other, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.erro);
        try {
            // This call has to throw. If it returns, the test goes on to the failure after the
            // handler, and an exception of another type leaves the loop and fails the test.
            Api::throwable(kordan::TransportError(c.kind, 7, c.erro, "falha"));
        } catch (const FalhaDeTransporteException &e) {
            EXPECT_FALSE(e.motivo().isEmpty());
            // No digit may appear in the text, which keeps the system's error number from reaching
            // the user.
            EXPECT_FALSE(e.motivo().contains(QRegularExpression(QStringLiteral("[0-9]")))) << e.motivo().toStdString();
            continue;
        }
        ADD_FAILURE() << "not a transport failure";
    }
}

// A move whose answer was lost, checked while the cloud cannot be asked: the
// refusal says why in Portuguese (the cloud's own HTTP code stays, as the
// cloud's): its address refusing connections, a name that does not resolve,
// no internet.
TEST_F(ServicosVenda, AnUnsettledMoveThatCannotBeCheckedSaysWhyInPortuguese) {
    // Describes a move that was sent but whose outcome is unknown. The two descriptions appear in
    // the message, and the destination sale v-2 is the one asked for in the last check.
    VendaTransferenciaPendenteDto p;
    p.idVendaOrigem = QStringLiteral("v-1");
    p.idVendaDestino = QStringLiteral("v-2");
    p.descricaoOrigem = QStringLiteral("Mesa 1");
    p.descricaoDestino = QStringLiteral("Mesa 2");
    p.itensDestino = {QStringLiteral("i-1")};
    TransferenciasNaoConfirmadas pendentes(std::make_shared<VendaSincService>());
    pendentes.guardar(p);
    // A port that was free a moment ago: nothing listens there.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const QString fechado = QStringLiteral("https://127.0.0.1:%1/api/").arg(livre.serverPort());
    // Closed only after its number was read. The address then points at this machine, but the
    // connection is turned down at once.
    livre.close();
    // Switches the cloud address and the online state, runs the check and returns the text of the
    // refusal. A check that passes returns a fixed text instead, so it cannot be mistaken for one
    // of the expected reasons.
    const auto mensagem = [&](const QString &endereco, bool online) {
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", endereco);
        ConnectivityUtils::setOnlineForTesting(online);
        try {
            pendentes.conferir(p);
        } catch (const AppException &e) {
            return e.message();
        }
        return QStringLiteral("(sem recusa)");
    };
    const QString inicio = QStringLiteral("A transferência de itens entre Mesa 1 e Mesa 2 ainda não foi confirmada pela nuvem e não foi "
                                          "possível consultá-la agora (");
    const QString fim = QStringLiteral("). Verifique a conexão com a internet e tente novamente.");
    // The name under .invalid cannot resolve, as that ending is reserved for this use. The offline
    // case keeps the address of the working fake cloud, so its reason can come only from the
    // connectivity state.
    const struct {
        const char *caso;
        QString endereco;
        bool online;
        QString motivo;
    } casos[] = {
        {"a port nobody listens on", fechado, true, QStringLiteral("o servidor não aceitou a conexão")},
        {"a name that does not resolve", QStringLiteral("https://nuvem.invalid/api/"), true,
         QStringLiteral("o endereço do servidor não foi encontrado")},
        {"offline", nuvem.base() + QStringLiteral("api/"), false, QStringLiteral("sem conexão com a internet")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(mensagem(c.endereco, c.online).toStdString(), (inicio + c.motivo + fim).toStdString());
    }
    // Here the cloud does answer, with an error on the destination sale. The reason then gives the
    // HTTP code, unlike the failures above, where no answer came.
    nuvem.forcar("GET", "/vendas/v-2", 503);
    EXPECT_EQ(mensagem(nuvem.base() + QStringLiteral("api/"), true).toStdString(),
              (inicio + QStringLiteral("código 503") + fim).toStdString());
    // The online state is set through a static call and outlasts this test, so it is left at
    // online for the tests that follow.
    ConnectivityUtils::setOnlineForTesting(true);
}
