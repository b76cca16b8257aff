/*
 * Kills a process in the middle of saving sales and checks what is left in the database file. In
 * each round a forked child saves sales through the service and the local repository until SIGKILL
 * stops it. The parent waits for a byte on a pipe, sleeps a random time, kills the child, then
 * opens the same file and compares the totals of the sales with the sums of their rows. The file
 * is kept between rounds, so a later child works on what earlier kills left.
 */
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "tests/venda/venda_banco_fixture.h"

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process killed at any moment while it saves sales leaves a sound file in
// which every sale is whole: items, payment forms and receivables all there.
class Queda : public VendaBanco {
public:
    // Runs in the child: saves credit-and-cash sales until killed; a byte on
    // `pronto` says the first save is about to start.
    [[noreturn]] static void salvarParaSempre(int pronto) {
        try {
            auto db = SQFLiteHelper::getDb();
            db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            db->execute(QStringLiteral("INSERT OR IGNORE INTO cliente (id_cliente, nome) VALUES ('c', 'Ana')"));
            VendaService service(VendaService::Dependencias(VendaRepositoryLocal::criar(),
                                  std::make_shared<ContaPagarReceberService>(
                                      std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                      [](const QStringList &) { return std::vector<VendaDto>{}; })));
            const char um = 1;
            if (write(pronto, &um, 1) != 1) _exit(4);
            for (int n = 0;; ++n) {
                std::vector<VendaItemDto> itens;
                // The line count cycles from one to five: n = 2 gives three lines, p2, p1 and p2.
                for (int i = 0; i < 1 + n % 5; ++i) itens.push_back(item(i % 2 ? QStringLiteral("p1") : QStringLiteral("p2"), 1));
                VendaDto v = balcao(itens);
                v.cliente = clienteVenda(QStringLiteral("c"), QStringLiteral("Ana"));
                v.codigoDispositivo = 1;
                // One unit is paid in cash and the rest on credit, so the two forms add up to the
                // total. No receivable is added here: those that verificar sums must come out of
                // saveOrUpdate.
                auto credito = forma(EnumFormaPagamento::crediario, v.valorTotal - 1);
                credito.base.id = generateUuidV1();
                credito.vencimento = QDateTime(QDate(2026, 4, 5), QTime(0, 0));
                v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 1), credito};
                service.saveOrUpdate(v);
            }
        } catch (...) {
        }
        // Reached only when something above threw. _exit skips the exit handlers and buffers
        // inherited from the test process, and ending without a signal makes the parent's
        // WIFSIGNALED check fail.
        _exit(3);
    }

    // Integrity and wholeness of what the killed process left.
    static QString verificar(const QString &caminho) {
        SqlConnection c(caminho, false);
        const auto ok = c.query(QStringLiteral("PRAGMA integrity_check")).first().first().toString();
        if (ok != QStringLiteral("ok")) return ok;
        // COALESCE turns a sale without rows into a sum of 0, which then differs from the stored
        // total. Code 2 is crediario. A table without sales passes, which is why the test also
        // counts rounds with sales.
        const auto rows = c.query(QStringLiteral(
            "SELECT v.id_venda, v.valor_total_liquido_itens AS itens_venda, v.valor_pago, "
            "(SELECT COALESCE(SUM(valor_total_liquido), 0) FROM venda_item i WHERE i.id_venda = v.id_venda) AS itens, "
            "(SELECT COALESCE(SUM(valor), 0) FROM venda_forma_pagamento f WHERE f.id_venda = v.id_venda) AS formas, "
            "(SELECT COALESCE(SUM(valor), 0) FROM venda_forma_pagamento f WHERE f.id_venda = v.id_venda AND "
            "f.forma_pagamento = 2) AS credito, "
            "(SELECT COALESCE(SUM(valor), 0) FROM conta_pagar_receber r WHERE r.id_venda = v.id_venda) AS contas "
            "FROM venda v"));
        for (const auto &r : rows) {
            auto d = [&](const char *c) { return r.value(QString::fromUtf8(c)).toDouble(); };
            // The last condition is needed because a sale that lost both its credit form and its
            // receivable would compare 0 with 0.
            if (std::abs(d("itens") - d("itens_venda")) > 1e-6 || std::abs(d("formas") - d("valor_pago")) > 1e-6 ||
                std::abs(d("credito") - d("contas")) > 1e-6 || d("contas") <= 0)
                return QStringLiteral("venda incompleta: ") + r.value(QStringLiteral("id_venda")).toString();
        }
        return {};
    }
};

TEST_F(Queda, KilledMidSaveTwoHundredTimes) {
    const QString caminho = SQFLiteHelper::getPath();
    // An SQLite connection must not be carried across fork, so the parent lets go of its own
    // before the first child exists.
    db_.reset();
    SQFLiteHelper::closeDb();
    std::mt19937 aleatorio(29);
    std::uniform_int_distribution<int> espera(0, 38000);  // microseconds after the first save starts
    int comVendas = 0;
    for (int vez = 0; vez < 200; ++vez) {
        int canal[2];
        ASSERT_EQ(pipe(canal), 0);
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            close(canal[0]);
            salvarParaSempre(canal[1]);
        }
        // With the parent's copy of the write end closed, a child that dies early hangs up the
        // pipe and wakes poll at once instead of after 30 seconds.
        close(canal[1]);
        // The kill counts from the first save, not from the start: on a loaded
        // machine opening the file alone can take longer than the window.
        pollfd p{canal[0], POLLIN, 0};
        char byte = 0;
        if (poll(&p, 1, 30000) == 1) (void)!read(canal[0], &byte, 1);
        close(canal[0]);
        usleep(espera(aleatorio));
        kill(filho, SIGKILL);
        int status = 0;
        // Besides collecting the status, this makes sure the child and its file locks are gone
        // before the file is opened.
        waitpid(filho, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "o processo terminou sozinho na vez " << vez;
        const QString problema = verificar(caminho);
        ASSERT_TRUE(problema.isEmpty()) << problema.toStdString() << " na vez " << vez;
        SqlConnection c(caminho, false);
        // Adds one per round whose file holds a sale, not the number of sales.
        comVendas += c.query(QStringLiteral("SELECT COUNT(*) AS n FROM venda")).first().value(QStringLiteral("n")).toInt() > 0;
    }
    EXPECT_GT(comVendas, 0);
}

}  // namespace
