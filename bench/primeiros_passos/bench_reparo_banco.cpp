// The repair of a damaged shop file. A shop of the tests' month fixture grown
// to `vendas` sales (750,000: about a gigabyte), with a leaf of its sale
// lines zeroed and the page of the schema that declares the sales lost (so
// every sale comes back from rows .recover leaves apart), repaired whole:
// target, on a shop's computer of 4 to 8 GB, a peak of memory of the program
// (VmHWM, reset before the run) under 500 MB, whatever the file's size, while
// .recover's script, several gigabytes, streams through it. Counters: that
// peak, its growth over the memory before the run, the largest of the two
// sqlite3 runs (ru_maxrss of the children), the rows the count showed while
// the rescue ran and how many times it moved. And the sales the rebuilt file
// lacks that a million sale lines point at, put back in part from them (under
// 10 s).
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/vista_danificada.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "platform/os/paths.h"
#include "tests/primeiros_passos/loja_do_mes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

// A line of /proc/self/status, in KiB.
qint64 statusKb(const char *campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo)) return l.mid(int(qstrlen(campo))).trimmed().split(' ').first().toLongLong();
    return -1;
}

void zerarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

qint64 pagina(SqlConnection &db, const QString &onde) {
    return db.query(QStringLiteral("SELECT pageno FROM dbstat WHERE %1").arg(onde)).value(0).value(QStringLiteral("pageno")).toLongLong();
}

void zerar(const QString &path, qint64 pagina) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return;
    f.seek((pagina - 1) * 4096);
    f.write(QByteArray(4096, '\0'));
}

// The shop, written once per size, and the two pages its damage zeroes.
struct Loja {
    QTemporaryDir dir;
    QString original;
    qint64 folhaDeItens = 0, esquemaDasVendas = 0, bytes = 0;
    explicit Loja(int vendas) {
        original = dir.filePath(QStringLiteral("loja.db"));
        loja_do_mes::criar(original, vendas, false, 5000);
        SqlConnection db(original, false, true);
        const qint64 folhas = db.query(QStringLiteral("SELECT count(*) AS n FROM dbstat WHERE name = 'venda_item' AND pagetype = "
                                                      "'leaf'"))
                                  .value(0)
                                  .value(QStringLiteral("n"))
                                  .toLongLong();
        folhaDeItens = pagina(db, QStringLiteral("name = 'venda_item' AND pagetype = 'leaf' LIMIT 1 OFFSET %1").arg(folhas / 2));
        // The leaf of the schema whose bytes declare the sales' table.
        QFile f(original);
        f.open(QIODevice::ReadOnly);
        for (const auto &r : db.query(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_schema' AND pagetype = 'leaf'"))) {
            const qint64 p = r.value(QStringLiteral("pageno")).toLongLong();
            f.seek((p - 1) * 4096);
            if (p > 1 && f.read(4096).contains("CREATE TABLE venda (")) esquemaDasVendas = p;
        }
        bytes = QFileInfo(original).size();
    }
};

Loja &loja(int vendas) {
    static std::map<int, std::unique_ptr<Loja>> feitas;
    auto &l = feitas[vendas];
    if (!l) l = std::make_unique<Loja>(vendas);
    return *l;
}

void BM_Reparo(benchmark::State &state) {
    Loja &l = loja(int(state.range(0)));
    const QString banco = l.dir.filePath(QStringLiteral("quelto_db.db"));
    qint64 pico = 0, antes = 0, contagens = 0, linhas = 0, reparado = 0;
    QString resumo;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &f : QDir(l.dir.path()).entryList({QStringLiteral("quelto_db*")}, QDir::Files))
            QFile::remove(l.dir.filePath(f));
        QFile::copy(l.original, banco);
        zerar(banco, l.folhaDeItens);
        zerar(banco, l.esquemaDasVendas);
        antes = statusKb("VmRSS:");
        zerarPico();
        state.ResumeTiming();
        Repo repo(Repo::Opcoes{banco, QStandardPaths::findExecutable(QStringLiteral("sqlite3")), 30 * 60 * 1000, [] {}, {}});
        try {
            QElapsedTimer relogio;
            relogio.start();
            const bool mostrar = qEnvironmentVariableIsSet("REPARO_ETAPAS");
            const auto reparo = repo.restaurarBancoDeDadosCorrompido([&](const QString &etapa) {
                // REPARO_ETAPAS: each step and when it came, on the standard error.
                if (mostrar) fprintf(stderr, "%7.1f s %s\n", relogio.elapsed() / 1000.0, qPrintable(etapa.section('\n', 1)));
                static const QString prefixo = QStringLiteral("Recuperando as linhas do arquivo danificado... (");
                if (const qsizetype i = etapa.indexOf(prefixo); i >= 0) {
                    ++contagens;
                    linhas = etapa.mid(i + prefixo.size()).section(' ', 0, 0).remove('.').toLongLong();
                }
            });
            resumo = reparo.resumo();
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
        }
        pico = statusKb("VmHWM:");
        reparado = QFileInfo(banco).size();
    }
    rusage filhos{};
    getrusage(RUSAGE_CHILDREN, &filhos);
    state.counters["arquivo_mb"] = double(l.bytes) / (1 << 20);
    state.counters["reparado_mb"] = double(reparado) / (1 << 20);
    state.counters["pico_rss_mb"] = double(pico) / 1024;
    state.counters["crescimento_rss_mb"] = double(pico - antes) / 1024;
    state.counters["pico_sqlite3_mb"] = double(filhos.ru_maxrss) / 1024;
    state.counters["linhas_contadas"] = double(linhas);
    state.counters["contagens_na_tela"] = double(contagens);
    state.SetLabel(resumo.left(160).toStdString());
}
BENCHMARK(BM_Reparo)->Arg(20000)->Arg(750000)->Unit(benchmark::kSecond)->Iterations(1);

// The sales the rebuilt file lacks and the damaged file had, put back in part
// from the lines that point at them: a million lines, four a sale.
struct Orfas {
    QTemporaryDir dir;
    QString danificado, recuperado;
    explicit Orfas(int linhas) {
        danificado = dir.filePath(QStringLiteral("danificado.db"));
        recuperado = dir.filePath(QStringLiteral("recuperado.db"));
        {
            auto db = SQFLiteHelper::abrir(danificado);
            db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            db->transaction([&](Transaction &t) {
                // The triggers of a sale's lines keep the stock: not what is measured.
                for (const auto &g : t.query(QStringLiteral(
                         "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name IN ('venda', 'venda_item')")))
                    t.execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(g.value(QStringLiteral("name")).toString()));
                t.execute(QStringLiteral(
                              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                              "INSERT INTO venda (id_venda, data_hora_criado, codigo_venda, codigo_dispositivo, id_dispositivo, "
                              "valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                              "valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                              "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                              "valor_total, valor_pago, valor_troco) SELECT printf('%08x-0006-1000-8000-%012x', x, x), "
                              "'2026-01-02T10:00:00.000', x, 1, 'dispositivo', 25.9, 0, 0, 25.9, 0, 0, 0, 25.9, 0, 25.9, 25.9, "
                              "0 FROM c"),
                          {(linhas + 3) / 4});
                t.execute(QStringLiteral(
                              "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ? - 1) "
                              "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                              "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, "
                              "desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                              "desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado) "
                              "SELECT printf('%08x-0007-1000-8000-%012x', x, x), '2026-01-02T10:00:00.000', "
                              "printf('%08x-0006-1000-8000-%012x', x / 4 + 1, x / 4 + 1), "
                              "'00000001-0001-1000-8000-000000000001', 'Arroz tipo 1 5kg', 'UN', 0, 1, 25.9, 25.9, 0, 0, 0, "
                              "25.9, 0, 0, 25.9, 0 FROM c"),
                          {linhas});
            });
        }
        SQFLiteHelper::closeDb();
        QFile::copy(danificado, recuperado);
        SqlConnection db(recuperado);
        db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.execute(QStringLiteral("DELETE FROM venda"));
    }
};

void BM_LinhasOrfas(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Orfas>> feitos;
    auto &a = feitos[int(state.range(0))];
    if (!a) a = std::make_unique<Orfas>(int(state.range(0)));
    qint64 pico = 0, antes = 0, orfas = 0;
    for (auto _ : state) {
        antes = statusKb("VmRSS:");
        zerarPico();
        vista_danificada::Vista vista(a->danificado);
        SqlConnection db(a->recuperado, false);
        for (const auto &r : Repo::refazerPais(db, &vista, {}, {}, {QStringLiteral("venda")}))
            if (r.tabela == QLatin1String("venda"))
                for (const auto &f : r.filhas) orfas += f.linhas;
        pico = statusKb("VmHWM:");
    }
    state.counters["linhas"] = double(orfas);  // pointing at the sales put back
    state.counters["pico_rss_mb"] = double(pico) / 1024;
    state.counters["crescimento_rss_mb"] = double(pico - antes) / 1024;
}
BENCHMARK(BM_LinhasOrfas)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dados;
    os::Paths::setBaseDirForTesting(dados.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
