// Keys typed in the program's window, as the user types them: the counter at
// a cashier's speed (every key of a whole run of sales sent at once, as a
// keyboard buffers what the program has not read yet, then only the outcome
// awaited).
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "tests/navegacao/balcao_na_janela.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QPointer>

namespace {

class TecladoNoPrograma : public LojaNaJanela {
protected:
    void TearDown() override {
        semDocumento_.reset();
        LojaNaJanela::TearDown();
    }
    void semearMais() override {
        db_->execute(QStringLiteral(
            "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
            "origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, cst_pis_cofins) "
            "SELECT 'cerveja', '2026-01-01T08:00:00.000', 'Cerveja lata 350ml', id_prod_unidade, 'subgrupo', 'grupo', 0, 3, 100, 4.75, "
            "'22030000', '102', '07' FROM prod_unidade WHERE descricao = 'UN'"));
    }
    PdvPage *balcao() { return qobject_cast<PdvPage *>(pagina()); }
    // The finished sales, oldest first, each with its items and payment forms.
    struct Gravada {
        QStringList itens;       // "<product> x <qty>"
        QList<int> formas;       // forma_pagamento of each form
        double pago = 0;
    };
    QList<Gravada> finalizadas() {
        QList<Gravada> out;
        const auto vendas = db_->query(QStringLiteral(
            "SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL AND data_hora_deletado IS NULL "
            "AND id_venda NOT IN (SELECT id_venda FROM venda_item WHERE id_produto = 'refri') ORDER BY data_hora_finalizada"));
        for (const auto &v : vendas) {
            const QVariant id = v.value(QStringLiteral("id_venda"));
            Gravada g;
            for (const auto &i : db_->query(QStringLiteral("SELECT id_produto, qtd FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id}))
                g.itens << i.value(QStringLiteral("id_produto")).toString() + QStringLiteral(" x ") + i.value(QStringLiteral("qtd")).toString();
            for (const auto &f : db_->query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id})) {
                g.formas << f.value(QStringLiteral("forma_pagamento")).toInt();
                g.pago += f.value(QStringLiteral("valor")).toDouble();
            }
            out << g;
        }
        return out;
    }

    std::unique_ptr<SemDocumentoNaNota> semDocumento_ = std::make_unique<SemDocumentoNaNota>();
};

// Each sale is typed as a cashier does: the product's first letters, Down,
// Enter to add it, F9 for the payment page and F9 again to finish it in cash.
// Everything reaches, in order, the page in front when it is read: the second
// F9 the payment page that was still opening, the next sale's letters the
// counter once the payment page has gone. Each sale is stored once, in cash.
TEST_F(TecladoNoPrograma, SalesTypedAheadAreEachStoredOnceInCash) {
    const struct {
        const char *caso;
        int vendas;
        QString depois;  // typed after the last sale: what the counter's search then reads
    } casos[] = {
        {"ten sales in a row", 10, QString()},
        {"F9 twice, then the next product's letters", 1, QStringLiteral("cerv")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
        const QPointer<PdvPage> pdv = balcao();
        ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && telhaDoProduto(pdv, QStringLiteral("Cerveja lata 350ml")); }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        const int antes = finalizadas().size();

        QStringList teclas;
        for (int i = 0; i < caso.vendas; ++i) teclas << QStringLiteral("c e r v Down Return F9 F9");
        for (QChar ch : caso.depois) teclas << QString(ch);
        // Typed while the program reads nothing (xdotool's own pace, a key
        // every 12 ms: a press within the millisecond of the same key's
        // release reads as that key held down), so that all of it waits in
        // the keyboard's buffer before the program takes the first key.
        x11::key(teclas.join(u' '));

        auto fim = [&] {
            return finalizadas().size() >= antes + caso.vendas && pdv && pagina() == pdv && !QApplication::activeModalWidget() &&
                   !pdv->controller().isLoading.value() && pdv->controller().textoPesquisa.value() == caso.depois;
        };
        const bool chegou = QTest::qWaitFor(fim, espera(60000));
        const auto gravadas = finalizadas().mid(antes);
        EXPECT_TRUE(chegou) << nav().currentPath().toStdString() << " | "
                            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "")
                            << " | search \"" << (pdv ? pdv->controller().textoPesquisa.value().toStdString() : "") << "\" | "
                            << gravadas.size() << " stored";
        ASSERT_EQ(gravadas.size(), caso.vendas);
        for (int i = 0; i < gravadas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(gravadas[i].itens, QStringList{QStringLiteral("cerveja x 1")});
            EXPECT_EQ(gravadas[i].formas, QList<int>{enumValor(EnumFormaPagamento::dinheiro)});
            EXPECT_DOUBLE_EQ(gravadas[i].pago, 4.75);
        }
        ASSERT_TRUE(pdv);
        EXPECT_TRUE(pdv->controller().venda.value()->itensNaoCancelados().isEmpty()) << "a sale was left in progress";
        EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
        // The letters typed after are the next sale's: taken back for the next case.
        for (int i = 0; i < caso.depois.size(); ++i) x11::key(QStringLiteral("BackSpace"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().textoPesquisa.value().isEmpty(); }, espera(10000)));
    }
}

}  // namespace
