// The loss report of a database repair on a rebuilt shop file whose sales
// were lost while their lines came back: every line points at a sale the
// rebuilt file lacks and the damaged file had (target at 1,000,000 such
// lines: under 10 s, and a peak of memory that does not grow with them).
// Four lines a sale, so each missing sale is asked of the damaged file once
// for four lines. Counters: the lines found, and the peak resident memory of
// the run (VmHWM, reset before it) and its growth over the memory before.
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/paths.h"
#include "tests/support/loja_linhas.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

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

struct Arquivos {
    QTemporaryDir dir;
    QString danificado, recuperado;
    explicit Arquivos(int linhas) {
        danificado = dir.filePath(QStringLiteral("danificado.db"));
        recuperado = dir.filePath(QStringLiteral("recuperado.db"));
        {
            auto db = SQFLiteHelper::abrir(danificado);
            inserirEmpresaLoja(*db, QStringLiteral("Mercado Bom Preço"));
            inserirProdutosLoja(*db, QStringLiteral("Mercearia"), {{"p1", "Arroz tipo 1 5kg", "7891000100103", 25.9}});
            db->execute(QStringLiteral("INSERT INTO operador (id_operador, nome, login, senha, funcao) VALUES ('o1', 'Ana', "
                                       "'ana', ?, 0)"),
                        {Encrypt::encrypt(QStringLiteral("1"))});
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
                              "valor_total, valor_pago, valor_troco) SELECT printf('venda-%07d', x), "
                              "'2026-01-02T10:00:00.000', x, 1, 'dispositivo', 25.9, 0, 0, 25.9, 0, 0, 0, 25.9, 0, 25.9, 25.9, "
                              "0 FROM c"),
                          {(linhas + 3) / 4});
                t.execute(QStringLiteral(
                              "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ? - 1) "
                              "INSERT INTO venda_item (id_venda_item, data_hora_criado, id_venda, id_produto, descricao, unidade, "
                              "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, "
                              "desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                              "desconto_reais_operacao, taxa_entrega_reais_operacao, valor_total_operacao, cancelado) "
                              "SELECT printf('item-%08d', x), '2026-01-02T10:00:00.000', printf('venda-%07d', x / 4 + 1), 'p1', "
                              "'Arroz tipo 1 5kg', 'UN', 0, 1, 25.9, 25.9, 0, 0, 0, 25.9, 0, 0, 25.9, 0 FROM c"),
                          {linhas});
            });
        }
        QFile::copy(danificado, recuperado);
        SqlConnection db(recuperado);
        db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.execute(QStringLiteral("DELETE FROM venda"));
    }
};

Arquivos &arquivos(int linhas) {
    static std::map<int, std::unique_ptr<Arquivos>> feitos;
    auto &a = feitos[linhas];
    if (!a) a = std::make_unique<Arquivos>(linhas);
    return *a;
}

void medir(benchmark::State &state, const std::function<QStringList(const Arquivos &)> &relatorio) {
    const Arquivos &a = arquivos(int(state.range(0)));
    qint64 pico = 0, antes = 0;
    QString linha;
    for (auto _ : state) {
        antes = statusKb("VmRSS:");
        zerarPico();
        const QStringList orfas = relatorio(a);
        pico = statusKb("VmHWM:");
        linha = orfas.join(QLatin1Char('\n'));
    }
    state.counters["pico_rss_mb"] = double(pico) / 1024;
    state.counters["crescimento_rss_mb"] = double(pico - antes) / 1024;
    state.SetLabel(linha.toStdString());
}

// The count alone, on the rebuilt file.
void BM_LinhasOrfas(benchmark::State &state) {
    medir(state, [](const Arquivos &a) {
        SqlConnection db(a.recuperado, false, true);
        return ErroInicializacaoAppRepositoryLocal::linhasOrfas(db, a.danificado);
    });
}
BENCHMARK(BM_LinhasOrfas)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rebuilt file opened as a start opens it, the count at its end.
void BM_AberturaComoInicio(benchmark::State &state) {
    medir(state, [](const Arquivos &a) { return ErroInicializacaoAppRepositoryLocal::abrirComoInicio(a.recuperado, a.danificado).orfas; });
}
BENCHMARK(BM_AberturaComoInicio)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
