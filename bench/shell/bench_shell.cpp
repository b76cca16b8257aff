// From the program's entry to its first screen drawn, on a file with a company
// and 50 operators (the login, with its list filled). Target: under 500 ms.
#include "app/app_widget.h"
#include "app/main.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/operadores/submodules/login/login_page.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Fills a temporary database once, through the program's own services. It must outlive every run
// of the benchmark, since its destructor deletes the directory.
struct Base {
    QTemporaryDir dir;
    Base() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Mercado");
        e.cpfCnpj = QStringLiteral("11222333000181");
        e.endereco.logradouro = QStringLiteral("Rua A");
        e.endereco.numero = QStringLiteral("1");
        e.endereco.bairro = QStringLiteral("Centro");
        e.endereco.cep = QStringLiteral("01001000");
        // front() needs at least one match, so the city table must already hold São Paulo, SP when
        // this runs.
        e.endereco.cidade = std::make_shared<CidadeDto>(CidadeTableService().getByFilters("São Paulo", "SP").front());
        DadosEmpresaService().saveOrUpdate(e);
        OperadorService operadores;
        // op0 is the admin and op1 to op49 are cashiers; the benchmark waits for this same count
        // of 50.
        for (int i = 0; i < 50; ++i)
            operadores.saveOrUpdate(OperadorDto(std::nullopt, QStringLiteral("Operador %1").arg(i),
                                                QStringLiteral("op%1").arg(i), QStringLiteral("senha"),
                                                i == 0 ? EnumFuncaoOperador::admin : EnumFuncaoOperador::caixa));
        // Closed so that the first timed start opens the file itself, as the later ones do.
        SQFLiteHelper::closeDb();
    }
};

void BM_EntradaAtePrimeiraTela(benchmark::State &state) {
    Base base;
    for (auto _ : state) {
        std::unique_ptr<QWidget> root(appMain({}));
        auto *app = dynamic_cast<AppWidget *>(root.get());
        root->resize(1280, 800);
        root->show();
        LoginPage *login = nullptr;
        // The current page is read again on each pass: while it is something other than the login,
        // the cast gives null and the loop goes on. A login whose list is still short of 50 names
        // keeps it waiting too.
        while (!login || login->usuarios()->count() < 50) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            login = qobject_cast<LoginPage *>(app->navigator().currentPage());
        }
        // grab() renders the window into a pixmap, so layout and painting count in the time.
        benchmark::DoNotOptimize(root->grab());
        state.PauseTiming();
        // The window goes before the database is closed, both off the clock.
        root.reset();
        SQFLiteHelper::closeDb();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EntradaAtePrimeiraTela)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv) {
    // QApplication picks its platform plugin when constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
