// Work a key sets off a moment later (the prices a product's form works out
// and writes back once typing pauses) is the key's: the keys typed after it
// wait for it, so that typed fast they leave what they leave typed slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include <QLineEdit>

namespace {

class TeclasEOTrabalhoAdiado : public TecladoNaJanela {
protected:
    // The form's tour of the automatic registration seen already.
    void SetUp() override {
        TecladoNaJanela::SetUp();
        db_->execute(QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1"));
    }
    // A new product's form on top, at rest.
    bool formularioNovo() {
        if (!abrirMenu(QStringLiteral("/produto/"))) {
            ADD_FAILURE() << "no product list: " << nav().currentPath().toStdString();
            return false;
        }
        QWidget *mais = nullptr;
        if (!QTest::qWaitFor([&] {
                mais = pagina() ? pagina()->findChild<QWidget *>(QStringLiteral("FAB")) : nullptr;
                return mais && pela_janela::emRepouso(0) && pela_janela::alcancavel(mais, mais->rect().center());
            }, espera(20000))) {
            ADD_FAILURE() << "no + on " << nav().currentPath().toStdString();
            return false;
        }
        pela_janela::clicar(mais);
        if (!QTest::qWaitFor([&] { return naRota(QStringLiteral("/produto/adicionar"))() && pela_janela::emRepouso(0); }, espera(20000))) {
            ADD_FAILURE() << "no form: " << nav().currentPath().toStdString();
            return false;
        }
        if (!pela_janela::emRepouso()) {
            ADD_FAILURE() << "the form never at rest";
            return false;
        }
        return true;
    }
    QLineEdit *campo(const char *nome) { return pagina() ? pagina()->findChild<QLineEdit *>(QString::fromUtf8(nome)) : nullptr; }
    // The four price fields as they read.
    std::string precos() {
        QStringList t;
        for (const char *n : {"Preço de custo", "Outros custos", "Margem", "Preço de venda"}) {
            QLineEdit *c = campo(n);
            t << QString::fromUtf8(n) + QStringLiteral(" ") + (c ? c->text() : QStringLiteral("?"));
        }
        return t.join(QStringLiteral(" | ")).toStdString();
    }
};

// Prices typed into a new product's form at 0.6 s a key, then as fast as
// xdotool goes and at 15 and 60 ms: each speed leaves the fields as the
// slow typing left them, with no key refused.
TEST_F(TeclasEOTrabalhoAdiado, PricesTypedFastLeaveWhatTheyLeaveTypedSlowly) {
    const struct {
        const char *caso, *campo, *teclas;
    } casos[] = {
        {"the cost, then the margin", "Preço de custo", "1 0 0 0 Tab Tab 5 0"},
        {"the sale price", "Preço de venda", "2 5 0 0"},
        {"the margin", "Margem", "3 5"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::string devagar;
        for (const int ms : {600, 0, 15, 60}) {
            SCOPED_TRACE(std::to_string(ms) + " ms a key");
            ASSERT_TRUE(formularioNovo());
            QLineEdit *c = campo(caso.campo);
            ASSERT_TRUE(c);
            pela_janela::clicar(c);
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->hasFocus() && pela_janela::emRepouso(0); }, espera(5000)));
            const int bipes = bipes_;
            digitar(QString::fromLatin1(caso.teclas), ms);
            EXPECT_TRUE(pela_janela::emRepouso());
            const std::string deixado = precos() + " | sounds " + std::to_string(bipes_ - bipes);
            if (ms == 600) devagar = deixado;
            else EXPECT_EQ(deixado, devagar);
            // Left without saving: the question the form asks is answered to discard.
            for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
                QApplication::activeModalWidget()->close();
                QTest::qWait(50);
            }
        }
    }
}

}  // namespace
