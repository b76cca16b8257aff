// Opening a file written at schema 102, and one written at schema 22 (integer
// keys), that hold 10,000 products and 200,000 sale items (40,000 sales of
// five lines): the upgrade to the current schema, which the shop waits for
// after an update (target: under 10 s). Then the full load of a 5-line sale
// on those files and on a new file of the same rows (target: within twice the
// new file's).

#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "tests/database_upgrade/early_files.h"
#include "tests/database_upgrade/old_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// `count` rows of `table`: the key from `key` (an SQL expression of n), the
// given columns, and any other required column filled by its type.
void preencher(SqlExecutor &db, const QString &table, int count, const QString &key,
               const QMap<QString, QString> &colunas = {}) {
    // Names and values grow in step, so position k of one list always belongs to position k of the
    // other. The key column is taken to be id_ plus the table name.
    QStringList nomes{QStringLiteral("id_") + table};
    QStringList valores{key};
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        valores << it.value();
    }
    // Adds the columns an insert could not leave out: not null, without a default and not given by
    // the caller. They get 'x' when the type is TEXT and 0 otherwise.
    for (const auto &c : db.query(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"))) {
        const QString nome = c.value("name").toString();
        if (nomes.contains(nome) || c.value("notnull").toInt() == 0 || !c.value("dflt_value").isNull()) continue;
        nomes << nome;
        valores << (c.value("type").toString().toUpper() == QStringLiteral("TEXT") ? QStringLiteral("'x'")
                                                                                : QStringLiteral("0"));
    }
    // n runs from 0 to count - 1, so 10000 gives 0 to 9999; count must be at least 1, as row 0 is
    // always produced. The last arg scans the joined values again, so a modulo must keep a space
    // after its sign, as in n % 10000. Written as %2, it would be taken for the lowest marker and
    // %4 would stay unfilled.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT "
                              "n + 1 FROM s WHERE n < %4) SELECT n FROM s)")
                   .arg(table, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))
                   .arg(count - 1));
}

void loja(SqlExecutor &db) {
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    preencher(db, QStringLiteral("produto"), 10000, QStringLiteral("'p' || n"),
              {{QStringLiteral("codigo_produto"), QStringLiteral("n")}, {QStringLiteral("descricao"), QStringLiteral("'Produto ' || n")}});
    preencher(db, QStringLiteral("venda"), 40000, QStringLiteral("'v' || n"),
              {{QStringLiteral("data_hora_criado"), QStringLiteral("'2025-01-01T10:00:00.000'")},
               {QStringLiteral("codigo_venda"), QStringLiteral("n")}});
    // Integer division puts five lines on each sale: items 100000 to 100004 belong to v20000 and
    // hold products p0 to p4.
    preencher(db, QStringLiteral("venda_item"), 200000, QStringLiteral("'i' || n"),
              {{QStringLiteral("id_venda"), QStringLiteral("'v' || (n / 5)")},
               {QStringLiteral("id_produto"), QStringLiteral("'p' || (n % 10000)")}});
    preencher(db, QStringLiteral("venda_forma_pagamento"), 40000, QStringLiteral("'f' || n"),
              {{QStringLiteral("id_venda"), QStringLiteral("'v' || n")}});
}

// Prepares the template files once. The benchmarks work on copies of them, so an upgrade does not
// alter the originals.
struct Arquivos {
    QTemporaryDir dir;
    QString antigo;  // at 102, with the shop's rows
    QString novo;    // a new file with the same rows
    Arquivos() {
        os::Paths::setBaseDirForTesting(dir.path());
        {
            auto db = SQFLiteHelper::getDb();
            loja(*db);
        }
        // The handle above is released by its block and the database closed before the copy, so
        // the file is not copied while in use.
        SQFLiteHelper::closeDb();
        novo = dir.filePath(QStringLiteral("novo.db"));
        QFile::copy(SQFLiteHelper::getPath(), novo);
        {
            SqlConnection c(SQFLiteHelper::getPath());
            // Takes the same rows back to the older layout, then marks the file with version 102
            // so that opening it starts the upgrade from there.
            upgrade::downgradeTo(c, 102);
            c.execute(QStringLiteral("PRAGMA user_version = 102"));
            // Rebuilds the file, so pages freed by the downgrade are not carried into the
            // template.
            c.execute(QStringLiteral("VACUUM"));
        }
        antigo = dir.filePath(QStringLiteral("antigo.db"));
        QFile::copy(SQFLiteHelper::getPath(), antigo);
    }
    // Puts a template in the place where getDb looks. The old file must be removed first, because
    // QFile::copy does not overwrite an existing target.
    void usar(const QString &arquivo) {
        SQFLiteHelper::closeDb();
        QFile::remove(SQFLiteHelper::getPath());
        QFile::copy(arquivo, SQFLiteHelper::getPath());
    }
};

// Built on the first call and shared by all the benchmarks, so the slow filling happens once per
// process.
Arquivos &arquivos() {
    static Arquivos a;
    return a;
}

// The same shop in a file of schema 22, whose keys are still integers.
struct Arquivo22 {
    QString caminho;
    Arquivo22() {
        // Using the other fixture here also builds it first, so its temporary folder outlives this
        // object.
        auto &a = arquivos();
        caminho = a.dir.filePath(QStringLiteral("antigo22.db"));
        {
            // The block closes this connection before the upgrade steps open the same file by its
            // path. Unit 1 is inserted now because the products below refer to it.
            SqlConnection c(caminho);
            upgrade::writeVersion1(c);
            c.executeScript(QStringLiteral("INSERT INTO prod_unidade (id_prod_unidade, descricao, numero_casas_decimais) "
                                           "VALUES (1, 'UN', 0); INSERT INTO app_config (id_app_config) VALUES (1);"));
        }
        upgrade::runSteps(caminho, 1, 22);
        SqlConnection c(caminho);
        // Keys are n + 1, so they start at 1. Items with n from 100000 to 100004 go to sale 100000
        // / 5 + 1 = 20001, with products 1 to 5.
        preencher(c, QStringLiteral("produto"), 10000, QStringLiteral("n + 1"),
                  {{QStringLiteral("descricao"), QStringLiteral("'Produto ' || n")},
                   {QStringLiteral("id_prod_unidade"), QStringLiteral("1")}});
        preencher(c, QStringLiteral("venda"), 40000, QStringLiteral("n + 1"),
                  {{QStringLiteral("data_hora_criado"), QStringLiteral("'2025-01-01T10:00:00.000'")}});
        preencher(c, QStringLiteral("venda_item"), 200000, QStringLiteral("n + 1"),
                  {{QStringLiteral("id_venda"), QStringLiteral("n / 5 + 1")},
                   {QStringLiteral("id_produto"), QStringLiteral("n % 10000 + 1")}});
        preencher(c, QStringLiteral("venda_forma_pagamento"), 40000, QStringLiteral("n + 1"),
                  {{QStringLiteral("id_venda"), QStringLiteral("n + 1")}});
        c.execute(QStringLiteral("VACUUM"));
    }
};

Arquivo22 &arquivo22() {
    static Arquivo22 a;
    return a;
}

void BM_AtualizacaoDe22(benchmark::State &state) {
    auto &a = arquivos();
    // Fetched before the loop, so building the schema 22 file is not timed.
    const QString antigo = arquivo22().caminho;
    for (auto _ : state) {
        state.PauseTiming();
        // Opening upgrades the working file in place, so each pass needs a new copy of the old
        // one; otherwise the second pass would find nothing to upgrade.
        a.usar(antigo);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SQFLiteHelper::getDb());
    }
    SQFLiteHelper::closeDb();
}
BENCHMARK(BM_AtualizacaoDe22)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AtualizacaoDe102(benchmark::State &state) {
    auto &a = arquivos();
    for (auto _ : state) {
        state.PauseTiming();
        a.usar(a.antigo);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SQFLiteHelper::getDb());
    }
    SQFLiteHelper::closeDb();
}
BENCHMARK(BM_AtualizacaoDe102)->Unit(benchmark::kMillisecond)->Iterations(3);

void cargaCompleta(benchmark::State &state, const QString &arquivo, const QString &venda) {
    arquivos().usar(arquivo);
    // Opens the file, and upgrades it where needed, before the loop, so only the loading of the
    // sale is measured.
    SQFLiteHelper::getDb();
    const auto repo = VendaRepositoryLocal::criar();
    for (auto _ : state) benchmark::DoNotOptimize(repo->getById(venda));
    SQFLiteHelper::closeDb();
}
void BM_CargaVendaArquivoNovo(benchmark::State &state) { cargaCompleta(state, arquivos().novo, QStringLiteral("v20000")); }
void BM_CargaVendaArquivoAtualizado(benchmark::State &state) {
    cargaCompleta(state, arquivos().antigo, QStringLiteral("v20000"));
}
// The sale whose integer key was 20001.
void BM_CargaVendaArquivoDe22(benchmark::State &state) {
    // The counterpart of v20000 in the other files: both come from n = 20000 and have five lines
    // and one payment, which keeps the three loads comparable.
    cargaCompleta(state, arquivo22().caminho, QStringLiteral("00000000-0000-0000-0000-000000020001"));
}
BENCHMARK(BM_CargaVendaArquivoNovo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CargaVendaArquivoAtualizado)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CargaVendaArquivoDe22)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
