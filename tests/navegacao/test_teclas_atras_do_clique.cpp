// Keys typed right behind a click that opens a page (a scanner read the
// moment the page is asked for) go where the same keys go typed once the
// page is up: none lost, none on the page the click left.
#include "tests/navegacao/teclado_com_comandas.h"

#include <QLineEdit>
#include <QStyleHints>

namespace {

class TeclasAtrasDoClique : public TecladoComMesas {
protected:
    QWidget *alcancavel(const char *nome) {
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] {
                w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
                return w && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center());
            }, espera(20000)))
            return nullptr;
        return w;
    }
    // Where the program stands once all is at rest: the routes, the dialog
    // in front, the texts of the fields shown, the sale's lines and the sounds.
    std::string deixadoNoFim(int bipes) {
        EXPECT_TRUE(pela_janela::emRepouso()) << "still busy";
        (void)pela_janela::emRepouso();
        QStringList rotas;
        for (const modular::Route &r : nav().routes()) rotas << r.name;
        QWidget *m = QApplication::activeModalWidget();
        QStringList campos;
        if (QWidget *p = m ? m : pagina())
            for (QLineEdit *e : p->findChildren<QLineEdit *>())
                if (e->isVisible() && !e->text().isEmpty()) campos << e->objectName() + QStringLiteral("=") + e->text();
        QString linhas;
        if (PdvPage *pdv = balcao())
            linhas = QStringLiteral(" | lines ") + QString::number(pdv->controller().venda.value()->itensNaoCancelados().size());
        return (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | dialog ") + (m ? QString::fromLatin1(m->metaObject()->className()) : QStringLiteral("none")) +
                QStringLiteral(" | fields ") + campos.join(u',') + linhas + QStringLiteral(" | sounds ") + QString::number(bipes_ - bipes) +
                QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
            .toStdString();
    }
};

// Each target clicked, the keys typed a second after the click (the page
// up), then right behind it at 0, 20 and 60 ms a key: each leaves what the
// slow hand left.
TEST_F(TeclasAtrasDoClique, KeysRightBehindAClickThatOpensAPageGoWhereTheyGoOnceItIsUp) {
    caixaAberto();
    const struct {
        const char *caso, *tela, *alvo, *teclas;
    } casos[] = {
        {"a table's number behind the Mesas tile", "/dashboard/", "BtnMesasComandasCard", "1 Return"},
        {"a barcode behind the Caixa tile", "/dashboard/", "BtnCaixaCard", "7 8 9 1 0 0 0 1 0 0 1 0 3 Return"},
        {"letters behind the Produtos tile", "/dashboard/", "BtnProdutosCard", "c e s"},
        {"letters behind the Clientes tile", "/dashboard/", "BtnClientesCard", "a n a"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::string devagar;
        for (const int ms : {-1, 0, 20, 60}) {
            SCOPED_TRACE(ms < 0 ? std::string("once the page is up") : std::to_string(ms) + " ms a key, right behind");
            ASSERT_TRUE(abrirMenu(QString::fromLatin1(caso.tela)));
            QWidget *w = alcancavel(caso.alvo);
            ASSERT_TRUE(w);
            const QPoint p = w->mapToGlobal(w->rect().center());
            janela_->activateWindow();
            ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            const int bipes = bipes_;
            QStringList xdo{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")};
            if (ms < 0) xdo << QStringLiteral("sleep") << QStringLiteral("1.5");
            xdo << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(std::max(ms, 0)) << QString::fromLatin1(caso.teclas).split(u' ');
            xdotoolSemParar(xdo);
            const std::string deixado = deixadoNoFim(bipes);
            if (ms < 0) devagar = deixado;
            else EXPECT_EQ(deixado, devagar);
            for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
                if (auto *d = qobject_cast<DefaultDialog *>(QApplication::activeModalWidget())) d->closeWith({});
                else QApplication::activeModalWidget()->close();
                QTest::qWait(50);
            }
        }
    }
}

}  // namespace
