// What a cashier may do while a table's call of the cloud is held 2 s: the
// window's close keys, Esc, keys and clicks on the page beneath. The progress
// stays until the cloud answers, the answer lands once and whole, and the
// program goes on afterwards.
#include "tests/nuvem_na_tela/nuvem_na_tela_fixture.h"
#include "tests/window_manager/x11_tools.h"

using nuvem_lenta::Pulso;
using nuvem_lenta::Vigia;

// "Fechar conta" confirmed with the cloud 2 s late, and while it is held the
// window manager's close key (Alt+F4) pressed, then Esc: both are refused
// while the progress is up, the bill ends closed here and in the cloud, and the
// window stays open on the board.
TEST_F(NuvemNaTela, TheCloseKeysPressedWhileTheBillsCloseIsHeldWaitForTheCloud) {
    ASSERT_NO_FATAL_FAILURE(mesa1NoPagamento());
    Pulso pulso;
    std::optional<Vigia> vigia;
    bool confirmou = false, teclou = false;
    int progressosVistos = 0;
    QTimer olhar;
    olhar.setInterval(20);
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (qobject_cast<LoadingDialog *>(m)) {
            ++progressosVistos;
            // Once the cloud holds the close: the keys the cashier may try, on
            // whichever window the window manager has given the keyboard.
            if (!teclou && vigia && vigia->retidos() > 0) {
                teclou = true;
                x11::key(QStringLiteral("alt+F4"));
                x11::key(QStringLiteral("Escape"));
            }
            return;
        }
        if (confirmou) return;
        for (QWidget *b : m->findChildren<QWidget *>(QStringLiteral("btn confirmar")))
            if (b->isVisible() && b->isEnabled()) {
                confirmou = true;
                vigia.emplace(*nuvem, pulso);
                // Unscaled: a slow run stays within the cloud's limit.
                nuvem->demorar(2000);
                QTimer::singleShot(0, b, [b] { window_input::click(b); });
                return;
            }
    });
    olhar.start();
    pagamento_->setFocus();
    QTest::keyClick(pagamento_, Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmou; }, espera(20000))) << "no question";
    ASSERT_TRUE(QTest::qWaitFor([&] { return teclou; }, espera(20000))) << "no progress while the cloud held the close";
    ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->emCurso() == 0 && !QApplication::activeModalWidget(); }, espera(30000)));
    olhar.stop();
    nuvem->demorar(0);
    vigia->conferir("the bill's close");
    vigia.reset();
    EXPECT_EQ(t->erros.tomar().join(QLatin1Char('\n')).toStdString(), "");
    // The close landed once and whole, and the window is still the program's.
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {venda_}).toInt(), 1);
    const auto v = nuvem->registro("vendas", venda_.toStdString());
    ASSERT_TRUE(v);
    EXPECT_TRUE((*v)["vendaAtendimento"].value("emFechamento", false));
    ASSERT_TRUE(t->widget);
    EXPECT_TRUE(t->widget->isVisible()) << "the window closed under the held call";
    // The program goes on: the board, then the table again, its payment page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<PdvPagamentoPage *>(nav().currentPage()); }, espera(10000)))
        << nav().currentPath().toStdString();
    ASSERT_TRUE(quadro());
    ASSERT_NO_FATAL_FAILURE(pagamentoDaMesa1());
}
