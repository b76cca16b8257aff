// The customer looked up by CPF or CNPJ (counter, delivery, imports) over a
// register of 20,000 customers, each with one address. Target: under 20 ms.
#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kClientes = 20000;

struct Base {
    QTemporaryDir dir;
    Base() {
        // Any open database is closed first, so that getDb opens one under the temporary folder
        // set on the next line.
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        db->transaction([&](Transaction &t) {
            // The first nine digits of cpf hold the customer number, which keeps them unique:
            // 15000 gives 000, 015 and 000. The last two are i % 100, not computed check digits.
            t.execute(QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO cliente (id_cliente, data_hora_criado, nome, cpf, fone) "
                          "SELECT 'c' || i, '2026-01-01T00:00:00.000', 'Cliente ' || i, "
                          "printf('%03d.%03d.%03d-%02d', i / 1000000 % 1000, i / 1000 % 1000, i % 1000, i % 100), "
                          "'(11) 9' || printf('%04d', i % 10000) || '-0000' FROM n"),
                      {kClientes});
            // Runs after the customers exist, since it makes one address from each of their rows.
            // The city must already be in the cidade table, or id_cidade would be null.
            t.execute(QStringLiteral(
                "INSERT INTO cliente_endereco (id_cliente_endereco, data_hora_criado, logradouro, id_cidade, id_cliente, "
                "principal, nome) SELECT 'e' || id_cliente, data_hora_criado, 'Rua ' || id_cliente, "
                "(SELECT id_cidade FROM cidade WHERE codigo_cidade = 3550308), id_cliente, 1, 'Principal' FROM cliente"));
        });
    }
};

// Filled on the first call and kept until the program ends, so repeated runs of the benchmark
// share one register.
Base &base() {
    static Base b;
    return b;
}

void BM_GetByCpfCnpj(benchmark::State &state) {
    // Called before the loop to keep the filling out of the timing.
    base();
    ClienteService service(std::make_shared<ClienteRepositoryLocal>());
    const QString cpf = QStringLiteral("000.015.000-00");  // customer 15000
    std::optional<ClienteDto> achado;
    for (auto _ : state) {
        achado = service.getByCpfCnpj(cpf);
        benchmark::DoNotOptimize(achado);
    }
    // Checks the last result, so that a lookup that misses the customer or leaves out the address
    // is reported as an error and not as a time.
    if (!achado || achado->clienteEnderecos.size() != 1) state.SkipWithError("cliente não encontrado");
}
BENCHMARK(BM_GetByCpfCnpj)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must come before the static Base removes the folder at program exit.
    SQFLiteHelper::closeDb();
    return 0;
}
