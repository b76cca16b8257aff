// Keys typed ahead at the counter through a cashier's sequences that open a
// page of their own in the middle of a sale: typed fast, the same is stored as
// typed slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/utils/teclas_adiantadas.h"

#include <QTimer>

#include <iostream>

namespace {

using TecladoQuebra2 = TecladoNaJanela;

// Store credit typed at the payment page with no customer yet: F9 opens the
// customer list from within its handler, Down and Enter pick Maria, the sale
// is finished on her credit, and the next sale typed at once behind is cash.
// At each speed the two sales are stored as typed slowly, the first one
// Maria's.
TEST_F(TecladoQuebra2, StoreCreditWithTheCustomerPickedByKeysIsStoredAsTyped) {
    const QString teclas = QStringLiteral("r e f r Down Return F9 Delete n F9 Down Return c e s t Down Return F9 F9");
    std::string lenta;
    for (const int ms : {600, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const Marca m = marca();
        const int bipes = bipes_;
        // The list stood in front for longer than the test waits: left, so
        // that the failure ends within the test (F9's handler waits on it).
        QTimer saida;
        saida.setSingleShot(true);
        QObject::connect(&saida, &QTimer::timeout, [&] {
            if (!nav().currentPath().startsWith(QStringLiteral("/cliente"))) return;
            ADD_FAILURE() << "still on the customer list, " << teclas_adiantadas::esperando() << " keys waiting";
            nav().popPage(nav().currentPage());
        });
        saida.start(espera(60000));
        digitar(teclas, ms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 2 && emRepouso(pdv); }, espera(90000))) << estado(pdv);
        QTest::qWait(1000);
        QStringList clientes;
        for (const auto &r : db_->query(QStringLiteral("SELECT id_venda, COALESCE(id_cliente, '-') AS c FROM venda WHERE data_hora_finalizada "
                                                       "IS NOT NULL ORDER BY data_hora_finalizada, rowid")))
            if (!m.contains(r.value(QStringLiteral("id_venda")).toString())) clientes << r.value(QStringLiteral("c")).toString();
        const std::string deixado = vendasDepois(m).join(u'\n').toStdString() + "\ncustomers " + clientes.join(u',').toStdString();
        if (ms == 600) {
            lenta = deixado;
            std::cout << "typed slowly: " << lenta << std::endl;
        }
        EXPECT_EQ(deixado, "kind 1 | refri x1 | discount 0.00 | 2:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"
                           "customers cli,-");
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

}  // namespace
