// Keys and clicks typed ahead into the customer list of a shop with thousands
// of customers (its search filtered on a worker): reached from the counter's
// payment, left by Esc, and opened as a register from the menu. Typed fast,
// the same is stored and opened as typed slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/shared/components/list/default_list.h"
#include "app/shared/utils/teclas_adiantadas.h"

#include <QListView>
#include <QToolButton>

#include <iostream>

namespace {

class TecladoMuitosClientes : public TecladoNaJanela {
protected:
    // Maria Souza first by name, then 6000 more, past the size the list
    // filters on a worker.
    void semearMais() override {
        db_->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
            "INSERT INTO cliente (id_cliente, data_hora_criado, nome, fone) "
            "SELECT printf('m%04d', i), '2026-01-01T08:00:00.000', printf('Mariana Cliente %04d', i), printf('4198888%04d', i) FROM n"));
        ASSERT_GE(6001, DefaultList::asyncThreshold);
    }

    // Once the keys acted: the sales stored since `m`, with their customers,
    // read `esperado`, the counter is at rest, the sounds made since `bipes`
    // are `sons` and no error is left.
    void conferir(const QPointer<PdvPage> &pdv, const Marca &m, int bipes, qsizetype vendas, const char *esperado, int sons = 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= vendas && emRepouso(pdv); }, espera(90000))) << estado(pdv);
        // All typed has come and nothing it set off is still counted: what
        // would come later would come from no key.
        EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString() + "\ncustomers " + clientesDasVendasDepois(*db_, m).join(u',').toStdString(), esperado);
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_ - bipes, sons) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }

    // Where the customer list's search button and first row stand on screen
    // (the list as the payment opens it, over the counter).
    struct PontosDaLista {
        QPoint buscar, primeira;
    };
    std::optional<PontosDaLista> pontosDaLista() {
        nav().push(QStringLiteral("/cliente/buscar"));
        DefaultList *lista = nullptr;
        QListView *linhas = nullptr;
        const bool pronta = QTest::qWaitFor([&] {
            lista = pagina() ? pagina()->findChild<DefaultList *>() : nullptr;
            linhas = lista ? lista->findChild<QListView *>(QStringLiteral("list rows")) : nullptr;
            return linhas && linhas->isVisible() && linhas->model()->rowCount() > 1;
        }, espera(30000));
        std::optional<PontosDaLista> p;
        auto *buscar = lista ? lista->findChild<QToolButton *>(QStringLiteral("Btn buscar")) : nullptr;
        if (pronta && buscar && buscar->isVisible())
            p = PontosDaLista{buscar->mapToGlobal(buscar->rect().center()),
                              linhas->viewport()->mapToGlobal(linhas->visualRect(linhas->model()->index(0, 0)).center())};
        nav().popPage(pagina());
        if (!QTest::qWaitFor([&] { return !nav().currentPath().startsWith(QStringLiteral("/cliente")); }, espera(10000))) p.reset();
        return p;
    }
};

// Store credit typed at the payment page: F9 opens the list of 6001
// customers, typed on at once while it is read; the first row current as the
// rows take the keyboard, Down twice and Enter pick the third by name, and
// the next sale is cash. Stored as typed slowly at every speed.
TEST_F(TecladoMuitosClientes, StoreCreditWithTheSecondCustomerPickedByKeysOnALongList) {
    emCadaRitmo({600, 0, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9 Delete n F9 Down Down Return c e s t Down Return F9 F9"), ms);
        conferir(pdv, m, bipes, 2,
                 "kind 1 | refri x1 | discount 0.00 | 2:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"
                 "customers m0001,-");
    });
}

// The same list searched: its search button clicked among the keys, a
// customer's number typed (filtered on a worker) and the first row shown for
// it clicked. The sale is that customer's at every speed, as typed slowly:
// a click made while the list is read or a digit's filter runs waits for the
// rows, and the keys typed after the row's click wait for the sale it lets
// the payment finish.
TEST_F(TecladoMuitosClientes, StoreCreditWithTheCustomerSearchedAndClickedOnALongList) {
    ASSERT_TRUE(balcaoPronto());
    const auto pontos = pontosDaLista();
    ASSERT_TRUE(pontos);
    emCadaRitmo({600, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        xdotoolSemParar(roteiro({"r e f r Down Return F9 Delete n F9", pontos->buscar, "0 0 4 2", pontos->primeira, "c e s t Down Return F9 F9"}, ms));
        conferir(pdv, m, bipes, 2,
                 "kind 1 | refri x1 | discount 0.00 | 2:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00\n"
                 "customers m0042,-");
    });
}

// Esc typed on the list F9 opened for store credit, as it is read: the
// payment page is back with the sale, and says a customer is needed. Esc
// typed once that was said takes the sale back to the counter, where F9 twice
// finishes it in cash.
TEST_F(TecladoMuitosClientes, EscOnTheCustomerListKeepsTheSaleOnThePaymentPage) {
    emCadaRitmo({600, 0, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        digitar(QStringLiteral("r e f r Down Return F9 Delete n F9 Escape"), ms);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !fechaErros_->erros().isEmpty() && teclas_adiantadas::esperando() == 0 && !QApplication::activeModalWidget() &&
                   nav().currentPath() == QLatin1String("/pdv/pdv_pagamento");
        }, espera(60000))) << estado(pdv);
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(),
                  "O cliente deve ser informado para negociações com a forma de pagamento \"Crediário\".");
        EXPECT_TRUE(vendasDepois(m).isEmpty());
        digitar(QStringLiteral("Escape F9 F9"), ms);
        // The one sound is the error's.
        conferir(pdv, m, bipes, 1, "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\ncustomers -", 1);
    });
}

// The customers' register opened from the menu, typed at while it is read:
// Down twice and Enter open the third customer's form, Esc leaves it and Esc
// the register. At every speed the same form opened, nothing was written,
// and the dashboard is back.
TEST_F(TecladoMuitosClientes, TheRegisterListOpensTheRowPickedByKeysAndEscLeavesBoth) {
    struct Aberturas : modular::RouteObserver {
        QStringList vistas;
        void didPush(const modular::Route &r, const modular::Route *) override {
            if (!r.isPage) return;
            const auto c = r.data.value<ClienteDto>();
            vistas << r.name + (c.nome ? QStringLiteral(" ") + *c.nome : QString());
        }
    } aberturas;
    nav().addObserver(&aberturas);
    const auto alterados = [this] {
        return db_->query(QStringLiteral("SELECT COUNT(*) AS n FROM cliente WHERE data_hora_ultima_alteracao IS NOT NULL OR data_hora_deletado IS NOT NULL"))
            .value(0)
            .value(QStringLiteral("n"))
            .toInt();
    };
    for (const int ms : {600, 0, 15, 60, 100}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        aberturas.vistas.clear();
        const int bipes = bipes_;
        ASSERT_TRUE(nav().push(QStringLiteral("/cliente/")));
        digitar(QStringLiteral("Down Down Return Escape Escape"), ms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return teclas_adiantadas::esperando() == 0 && naRota(QStringLiteral("/dashboard/"))() != nullptr; },
                                    espera(60000)))
            << nav().currentPath().toStdString();
        EXPECT_TRUE(pela_janela::emRepouso()) << nav().currentPath().toStdString();
        EXPECT_EQ(nav().currentPath().toStdString(), "/dashboard/");
        EXPECT_EQ(aberturas.vistas.join(QStringLiteral(" > ")).toStdString(), "/cliente/ > /cliente/atualizar Mariana Cliente 0001");
        EXPECT_EQ(alterados(), 0);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
    nav().removeObserver(&aberturas);
}

}  // namespace
