/*
 * Times saving, loading and listing sales on real SQLite files with Google Benchmark, next to a
 * hand-written insert loop that serves as the yardstick. Each benchmark opens its own Banco,
 * builds sales with venda(), which draws on linha() and forma(), and runs only the measured work
 * inside the state loop. Seeding stays before the loop and result checks after it, so neither
 * shows up in the times. The database path, the open database and the installation settings are
 * reached through static calls and so outlive a benchmark, which is why each one must put back
 * what it changed before the next starts.
 */
#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// A fresh database file with two products and an open till.
struct Banco {
    // The base directory is redirected before getDb(), so that the file is created inside the
    // temporary directory and goes away with it.
    Banco() {
        os::Paths::setBaseDirForTesting(dir.path());
        db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The two products get distinct codes, p1 code 1 and p2 code 2, and a stock of 1,000,000
        // each, large enough for repeated sales of one unit per line.
        for (const char *p : {"p1", "p2"})
            db->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, "
                                       "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque) VALUES (?, ?, "
                                       "'u', 's', 'g', 0, ?, 1000000)"),
                        {QString::fromUtf8(p), QString::fromUtf8(p), QString::fromUtf8(p) == QStringLiteral("p1") ? 1 : 2});
        // The till is opened under the same device id that venda() and forma() write, so sale,
        // payment and till agree.
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', ?)"),
                    {QStringLiteral("00000000-0000-0000-0000-000000000000")});
    }
    // The own reference is dropped first, then the shared helper closes the database. Both happen
    // in the destructor body, before the members are destroyed, so the file is closed by the time
    // the directory is removed.
    ~Banco() {
        db.reset();
        SQFLiteHelper::closeDb();
    }
    // Declared before db so that it is destroyed after it: members go in reverse order of
    // declaration.
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

// Odd lines sell p1 and even lines p2, so a 50-line sale has 25 of each. One unit at 5 makes the
// line total 5, and venda() counts on that when it sets the sale total to 5 times n.
VendaItemDto linha(int i) {
    VendaItemDto d;
    d.idProduto = i % 2 ? QStringLiteral("p1") : QStringLiteral("p2");
    d.descricao = QStringLiteral("Produto %1").arg(i);
    d.unidade = QStringLiteral("UN");
    d.valorUnitario = d.valorTotalBruto = d.valorTotalLiquido = d.valorTotalOperacao = 5;
    d.qtd = 1;
    d.precoCustoUnitario = 2;
    d.outrosCustosUnitario = d.margem = d.valorTotalComplementos = d.descontoReaisOperacao = d.taxaEntregaReaisOperacao =
        d.taxaServicoReaisOperacao = 0;
    d.informadoDescontoPercentualOuReais = false;
    return d;
}

// The id in base is left empty; callers that bypass save() fill it themselves, as the list
// benchmark does.
VendaFormaPagamentoDto forma(EnumFormaPagamento f, double valor) {
    VendaFormaPagamentoDto p;
    p.idDispositivo = QStringLiteral("00000000-0000-0000-0000-000000000000");
    p.formaPagamento = f;
    p.valor = valor;
    return p;
}

// A counter sale of `n` lines, every other one with two add-ons, paid in two forms.
VendaDto venda(int n, int composicoes = 0, int formas = 2) {
    std::vector<VendaItemDto> itens;
    for (int i = 0; i < n; ++i) {
        auto d = linha(i);
        if (i % 2 == 0)
            for (int c = 0; c < 2; ++c) {
                VendaItemComplementoItemDto a;
                // Add-ons get their id here, unlike the sale, its lines and its payment forms,
                // whose base stays empty. A caller that saves the same model twice must therefore
                // renew these ids.
                a.base = BaseDtoFields{generateUuidV1(), {}, {}, {}};
                a.descricao = QStringLiteral("Adicional %1").arg(c);
                a.preco = 1;
                d.vendaItemComplementoItems.push_back(a);
            }
        itens.push_back(d);
    }
    VendaDto v(BaseDtoFields{}, std::move(itens), 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.idDispositivo = QStringLiteral("00000000-0000-0000-0000-000000000000");
    v.dataHoraFinalizada = QDateTime(QDate(2026, 3, 5), QTime(14, 0));
    v.valorTotalBrutoItens = v.valorTotalLiquidoItens = v.valorTotalLiquido = v.valorTotal = v.valorPago = 5.0 * n;
    v.valorTotalComplementosItens = v.valorTotalDescontoReaisItens = v.valorTotalTaxasServico = 0;
    // The compositions are not linked to any line here; the caller sets idVendaItemComposicao on
    // the lines it wants inside one.
    for (int c = 0; c < composicoes; ++c) {
        VendaItemComposicaoDto comp;
        comp.base = BaseDtoFields{generateUuidV1(), {}, {}, {}};
        comp.idProduto = QStringLiteral("p1");
        comp.descricao = QStringLiteral("Pizza");
        comp.unidade = QStringLiteral("UN");
        comp.valorTotalLiquido = 10;
        v.composicoes.push_back(comp);
    }
    // The total is split evenly: 50 lines give 250, so two forms get 125 each. With formas = 0 the
    // loop body, and so the division, never runs.
    for (int f = 0; f < formas; ++f) v.pagamento.formasPagamento.push_back(forma(EnumFormaPagamento::dinheiro, v.valorTotal / formas));
    return v;
}

// Saving a 50-line counter sale: one committed transaction, triggers included (target: 5 ms).
void BM_SalvarVenda50Itens(benchmark::State &state) {
    Banco banco;
    const auto repo = VendaRepositoryLocal::criar();
    const VendaDto modelo = venda(50);
    for (auto _ : state) {
        // Each round saves a copy, because the model must stay as built, with no sale or line ids.
        // The copy and the 50 new UUIDs are made inside the loop and count towards the measured
        // time.
        VendaDto v = modelo;
        for (auto &i : v.itens)
            for (auto &a : i.vendaItemComplementoItems) a.base->id = generateUuidV1();
        repo->save(v);
    }
}
BENCHMARK(BM_SalvarVenda50Itens)->Unit(benchmark::kMillisecond);

// The contingency days every sale write reads from the stored NFC-e settings
// (a 4 KB certificate among them), here in contingency for five days: what
// the program's count adds to each save of the one above.
void BM_DiasEmContingenciaDaGravacao(benchmark::State &state) {
    Banco banco;
    // The key is set before the settings are saved, since the certificate and its password are
    // stored through the service. It is a static test override, so the last line of the function
    // removes it again for the benchmarks that follow.
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    auto servico = std::make_shared<NfeConfigService>(std::make_shared<NfeConfigRepositoryLocal>());
    NfeConfigDto n;
    n.isNfcHabilitada = true;
    n.certificadoDigital = CertificadoDigitalDto{};
    n.certificadoDigital->certificadoDigitalArquivo = QByteArray(4096, 'c');
    n.certificadoDigital->senha = QStringLiteral("segredo");
    n.idCsc = 1;
    n.csc = QStringLiteral("0123456789ABCDEF");
    n.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    n.justificativaContingenciaNfce = QStringLiteral("Internet indisponível");
    // Counted back from the current time, so that the expected answer of 5 does not depend on the
    // date of the run.
    n.dataHoraEntradaEmContingencia = QDateTime::currentDateTime().addDays(-5);
    n.serieNfce = n.serieNfe = 1;
    n.ultimoNumeroNfce = n.ultimoNumeroNfe = 0;
    n.ambiente = EnumAmbiente::homologacao;
    n.codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional;
    servico->saveOrUpdate(n);
    // Only nfeConfig is filled in. The counted path has to manage with that service alone; if it
    // came to need another, this setup would have to supply it.
    AppController::Servicos s;
    s.nfeConfig = servico;
    const AppController app(std::move(s), AppController::Plataforma{});
    for (auto _ : state) benchmark::DoNotOptimize(app.diasEmContingencia());
    // Checked once after the timing, so that a quick but wrong count is reported as an error and
    // not as a good time.
    if (app.diasEmContingencia() != 5) state.SkipWithError("contagem errada");
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
}
BENCHMARK(BM_DiasEmContingenciaDaGravacao)->Unit(benchmark::kMicrosecond);

// The same rows through the plain C API, prepared once, for comparison (ours: at most 3 times this).
void BM_InsercaoCrua50Itens(benchmark::State &state) {
    Banco banco;
    const auto repo = VendaRepositoryLocal::criar();
    VendaItemRepositoryLocal itens;
    VendaFormaPagamentoRepositoryLocal formas;
    VendaItemComplementoItemRepositoryLocal complementos;
    sqlite3 *h = banco.db->connection().handle();
    // Builds the INSERT from the map's keys. QVariantMap is sorted by key, so keys() and a later
    // walk over the values follow the same order, and the nth marker belongs to the nth key. A map
    // with keys a, b and c gives "(a,b,c) VALUES (?,?,?)".
    auto preparar = [&](const QString &tabela, const QVariantMap &m) {
        QStringList marcas;
        for (int i = 0; i < m.size(); ++i) marcas << QStringLiteral("?");
        const QByteArray sql = (QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + m.keys().join(QStringLiteral(",")) +
                                QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(",")) + QStringLiteral(")"))
                                   .toUtf8();
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr);
        return s;
    };
    // Binds by position, so the map must hold exactly the keys the statement was prepared with. A
    // key added later would shift the values after it into the wrong columns, which is why the
    // loop below only replaces values of existing columns.
    auto executar = [](sqlite3_stmt *s, const QVariantMap &m) {
        // SQLite numbers its parameters from 1, not 0.
        int i = 1;
        // SQLITE_STATIC tells SQLite not to copy the text, so these buffers must live until the
        // step is done. Holding them in the vector keeps them alive past the loop iteration that
        // made them.
        std::vector<QByteArray> textos;
        textos.reserve(m.size());
        for (const auto &v : m) {
            // Null is tested first because a QVariant can have a type and still be null, and would
            // otherwise be bound as 0 or an empty text.
            if (v.isNull()) sqlite3_bind_null(s, i);
            else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(s, i, v.toDouble());
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(s, i, v.toLongLong());
            else {
                textos.push_back(v.toString().toUtf8());
                sqlite3_bind_text(s, i, textos.back().constData(), -1, SQLITE_STATIC);
            }
            ++i;
        }
        sqlite3_step(s);
        // A stepped statement must be reset before new values can be bound. The reset keeps the
        // old bindings, whose buffers end with this call, but the next call binds each parameter
        // again before it steps.
        sqlite3_reset(s);
    };
    // The rows are built once, outside the timing, with fresh keys per round.
    VendaDto modelo = venda(50);
    // These rows do not go through save(), so the fields of the sale itself are filled by hand
    // before toMap() reads them.
    modelo.base.generateInitialFields();
    modelo.codigoVenda = 1;
    modelo.codigoDispositivo = 1;
    QVariantMap mv = repo->toMap(modelo);
    auto *sv = preparar(QStringLiteral("venda"), mv);
    QVariantMap mi = itens.toMap(modelo.itens[0]);
    auto *si = preparar(QStringLiteral("venda_item"), mi);
    QVariantMap mf = formas.toMap(modelo.pagamento.formasPagamento[0]);
    auto *sf = preparar(QStringLiteral("venda_forma_pagamento"), mf);
    QVariantMap mc = complementos.toMap(modelo.itens[0].vendaItemComplementoItems[0]);
    auto *sc = preparar(QStringLiteral("venda_item_complemento_item"), mc);
    int rodada = 0;
    for (auto _ : state) {
        ++rodada;
        // Keys are built from the round number and so never repeat. Round 1 writes sale v1 with
        // code 100001, lines v1-0 to v1-49, add-ons such as v1-0-c1 and forms v1-f0 and v1-f1.
        const QString idVenda = QStringLiteral("v%1").arg(rodada);
        // IMMEDIATE takes the write lock at the start. One round is 1 sale, 50 lines, 50 add-ons
        // and 2 forms: 103 rows under one commit, the same shape as the sale saved through the
        // repository.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        mv.insert(QStringLiteral("id_venda"), idVenda);
        mv.insert(QStringLiteral("codigo_venda"), 100000 + rodada);
        executar(sv, mv);
        for (int i = 0; i < 50; ++i) {
            const QString idItem = idVenda + QStringLiteral("-%1").arg(i);
            mi.insert(QStringLiteral("id_venda_item"), idItem);
            mi.insert(QStringLiteral("id_venda"), idVenda);
            executar(si, mi);
            if (i % 2 == 0)
                for (int c = 0; c < 2; ++c) {
                    mc.insert(QStringLiteral("id_venda_item_complemento_item"), idItem + QStringLiteral("-c%1").arg(c));
                    mc.insert(QStringLiteral("id_venda_item"), idItem);
                    executar(sc, mc);
                }
        }
        for (int f = 0; f < 2; ++f) {
            mf.insert(QStringLiteral("id_venda_forma_pagamento"), idVenda + QStringLiteral("-f%1").arg(f));
            mf.insert(QStringLiteral("id_venda"), idVenda);
            executar(sf, mf);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements must be finalized before Banco closes the connection, as SQLite does not fully
    // close one that still has prepared statements.
    for (auto *s : {sv, si, sf, sc}) sqlite3_finalize(s);
}
BENCHMARK(BM_InsercaoCrua50Itens)->Unit(benchmark::kMillisecond);

// Full load of one sale of 200 lines, 2 compositions and 3 forms (target: 20 ms).
void BM_GetFull200Itens(benchmark::State &state) {
    Banco banco;
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto v = venda(200, 2, 3);
    // Even lines go to composition 0 and odd ones to composition 1, 100 lines each. The index i %
    // 2 needs the two compositions requested from venda() above.
    for (int i = 0; i < 200; ++i) v.itens[i].idVendaItemComposicao = v.composicoes[i % 2].base->id;
    // The sale is built without an id, so v.base.id is usable for the read only after this call.
    repo->save(v);
    for (auto _ : state) benchmark::DoNotOptimize(repo->getById(v.base.id));
}
BENCHMARK(BM_GetFull200Itens)->Unit(benchmark::kMillisecond);

// Full load of a 5-line sale in a shop whose receipts, receivables, terminal
// transactions, services, fees and payment orders hold 30,000 rows each (other
// sales'): the joins must not read those tables whole.
void BM_GetFullComHistorico(benchmark::State &state) {
    Banco banco;
    const auto repo = VendaRepositoryLocal::criar();
    VendaDto v = venda(5);
    repo->save(v);
    // The recursive query yields the numbers 1 to 30000. It is appended to each INSERT ... SELECT
    // below, which is why those texts stop after their column list and use n without a FROM.
    const QString n = QStringLiteral(" FROM (WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 30000) SELECT n FROM s)");
    // Six tables get 30,000 rows each, 180,000 in all. Their ids, such as 'v1' and 'f1', point at
    // sales and forms that do not exist, which works only because foreign keys are off.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO venda_forma_pagamento_transacao (id_venda_forma_pagamento_transacao, id_transacao, "
                         "codigo_autorizacao, nsu_transacao, parcela, id_venda_forma_pagamento) SELECT 't' || n, 't', 'a', 'n', 1, 'f' || n"),
          QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, tipo_conta, positiva_negativa, valor, "
                         "id_venda_forma_pagamento, id_venda, data_hora_criado) SELECT 'c' || n, 1, 1, 10, 'f' || n, 'v' || n, "
                         "'2026-01-01T10:00:00.000'"),
          QStringLiteral("INSERT INTO recebimento_pagamento (id_recebimento_pagamento, id_venda, id_conta_pagar_receber, valor, "
                         "carencia, tipo_juros, juros_percentual, juros_reais, multa_percentual, multa_reais, valor_liquido, "
                         "valor_liquidado, data_liquidacao) SELECT 'r' || n, 'v' || n, 'c' || n, 1, 0, 0, 0, 0, 0, 0, 1, 1, '2026-01-01'"),
          QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, id_venda) SELECT 'a' || n, 'v' || n"),
          QStringLiteral("INSERT INTO venda_taxa_servico (id_venda_taxa_servico, id_venda, id_taxa_servico, nome, tipo) "
                         "SELECT 'x' || n, 'v' || n, 'x', 'Taxa', 1"),
          QStringLiteral("INSERT INTO venda_ordem_pagamento (id_venda_ordem_pagamento, id_ordem_pagamento, id_venda, nome_pos, "
                         "status) SELECT 'o' || n, n, 'v' || n, 'POS', 1")})
        banco.db->execute(sql + n);
    for (auto _ : state) benchmark::DoNotOptimize(repo->getById(v.base.id));
}
BENCHMARK(BM_GetFullComHistorico)->Unit(benchmark::kMillisecond);

// The sale list over 20,000 finished sales of two lines and two forms each (target: 300 ms).
void BM_ListaVendas20000(benchmark::State &state) {
    Banco banco;
    const auto repo = VendaRepositoryLocal::criar();
    const QDateTime inicio(QDate(2026, 1, 1), QTime(8, 0));
    // One transaction spans the whole seeding, so 20,000 sales cost one commit instead of one for
    // each batch.
    banco.db->transaction([&](Transaction &txn) {
        Batch batch;
        std::vector<VendaDto> lote;
        for (int n = 0; n < 20000; ++n) {
            VendaDto v = venda(2);
            // Sales lie two minutes apart, so the list is spread over almost 28 days: the last one
            // starts 19999 * 120 = 2,399,880 seconds after the first.
            const QDateTime quando = inicio.addSecs(n * 120);
            // Ids, dates and codes are set here for the sale and its child rows, so the batch
            // receives complete records and the dates follow the simulated time, not the clock.
            v.base = BaseDtoFields{generateUuidV1(), quando, {}, quando};
            v.dataHoraFinalizada = quando;
            v.codigoVenda = n + 1;
            v.codigoDispositivo = 1;
            for (auto &i : v.itens) {
                i.base = BaseDtoFields{generateUuidV1(), quando, {}, quando};
                for (auto &a : i.vendaItemComplementoItems) a.base = BaseDtoFields{generateUuidV1(), quando, {}, quando};
            }
            for (auto &f : v.pagamento.formasPagamento) f.base = BaseDtoFields{generateUuidV1(), quando, {}, quando};
            lote.push_back(std::move(v));
            // Batches of 500 divide 20,000 evenly into 40, so nothing is left over after the loop.
            // Other numbers need a final flush for the remainder. Clearing lote is what lets its
            // size reach 500 again.
            if (lote.size() == 500) {
                repo->saveInBatch(lote, batch);
                batch.commit(txn);
                batch.clear();
                lote.clear();
            }
        }
    });
    FiltroVendasSimple filtro;
    filtro.situacao = EnumVendaSituacao::qualquer;
    // Kept outside the loop so that the row count of the last read can be checked once the timing
    // is over.
    size_t linhas = 0;
    for (auto _ : state) {
        const auto lista = repo->getVendasSimple({}, filtro);
        linhas = lista.size();
        benchmark::DoNotOptimize(lista.data());
    }
    if (linhas != 20000) state.SkipWithError("a lista não trouxe as 20000 vendas");
}
BENCHMARK(BM_ListaVendas20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
