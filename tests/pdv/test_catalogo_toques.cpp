// Taps on the catalogue's tiles, sent through the counter's window on a
// desktop (X server and window manager): each press and release on a tile
// adds one unit of its product, however quickly the taps follow one another.
#include "tests/pdv/pdv_fixture.h"

#include "app/modules/pdv/components/catalogo/catalogo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_produtos_page.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <map>
#include <vector>

namespace {

struct ContaDuplos : QObject {
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        n += e->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

class CatalogoToques : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        produtos_->lista = {produto("a", "Arroz 5kg", 24.9), produto("f", "Feijão carioca", 8.5), produto("o", "Óleo de soja", 7.2)};
    }
    void TearDown() override {
        delete page_;
        PdvFixture::TearDown();
    }
    void abrir(bool grade) {
        if (!appConfig_->config) appConfig_->config = AppConfigDto{};
        appConfig_->config->exibirProdutosPdvEmGrid = grade;
        controller_ = std::make_shared<PdvController>(dependencias());
        page_ = new PdvPage(controller_, EnumTipoVenda::negociacao);
        page_->setGeometry(60, 40, 1280, 720);
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_, 5000));
        page_->abrir();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grade_() && grade_()->model()->rowCount() == 3 && grade_()->isVisible(); }, 5000));
        QTest::qWait(50);
    }
    ProdutosGridView *grade_() const { return page_->produtos() ? page_->produtos()->produtosNormais() : nullptr; }
    // Left press and release on the tile of that row, handed to the window as
    // the windowing system hands them over, stamped `depoisMs` after the last
    // event: Qt itself decides from the stamps whether a press is a double
    // click (QTest's own clicks are spaced so that none ever is).
    void tocar(int linha, int depoisMs) {
        ProdutosGridView *v = grade_();
        const QPoint noVisor = v->visualRect(v->model()->index(linha, 0)).center();
        const QPointF naJanela = v->viewport()->mapTo(page_, noVisor);
        QWindow *janela = page_->windowHandle();
        const QPointF global = janela->mapToGlobal(naJanela.toPoint());
        int &t = QTest::lastMouseTimestamp;
        t += depoisMs;
        qt_handleMouseEvent(janela, naJanela, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, t);
        t += 40;  // a finger's tap
        qt_handleMouseEvent(janela, naJanela, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, t);
        QApplication::processEvents();
    }
    // Units of each product in the sale.
    std::map<QString, double> quantidades() const {
        std::map<QString, double> q;
        for (const auto &i : controller_->venda.value()->itens.value()) q[i->idProduto] += i->qtd.value();
        return q;
    }

    PdvPage *page_ = nullptr;
};

TEST_F(CatalogoToques, EveryTapOnATileAddsOneUnitHoweverQuickTheTapsCome) {
    const int rapido = 60;  // the next press 100 ms after the last: within the double-click interval
    const int lento = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200;
    struct Caso {
        const char *nome;
        bool grade;
        std::vector<std::pair<int, int>> toques;  // tile row, time since the tap before
        std::map<QString, double> esperado;
        int duplos;  // of them, the presses Qt takes for a double click
    };
    const Caso casos[] = {
        {"one tap", true, {{0, lento}}, {{"a", 1}}, 0},
        {"two quick taps", true, {{0, lento}, {0, rapido}}, {{"a", 2}}, 1},
        {"three quick taps", true, {{0, lento}, {0, rapido}, {0, rapido}}, {{"a", 3}}, 1},
        {"four quick taps", true, {{1, lento}, {1, rapido}, {1, rapido}, {1, rapido}}, {{"f", 4}}, 2},
        {"quick taps on two tiles", true, {{0, lento}, {1, rapido}, {0, rapido}}, {{"a", 2}, {"f", 1}}, 0},
        {"two slow taps", true, {{2, lento}, {2, lento}}, {{"o", 2}}, 0},
        {"a quick tap, then a slow one", true, {{2, lento}, {2, rapido}, {2, lento}}, {{"o", 3}}, 1},
        {"two quick taps on a list row", false, {{0, lento}, {0, rapido}}, {{"a", 2}}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(c.grade);
        ASSERT_EQ(grade_()->grade(), c.grade);
        ContaDuplos duplos;
        grade_()->viewport()->installEventFilter(&duplos);
        for (const auto &[linha, depois] : c.toques) tocar(linha, depois);
        EXPECT_EQ(duplos.n, c.duplos);
        QApplication::processEvents();
        std::map<QString, double> esperado;
        for (const auto &[id, q] : c.esperado) esperado[id] = q;
        EXPECT_EQ(quantidades(), esperado);
        if (std::string(c.nome) == "three quick taps")
            screenshot::save(page_, pastaDeSaida() + QStringLiteral("/catalogo_tres_toques.png"));
        delete page_;
        page_ = nullptr;
        controller_.reset();
    }
}

}  // namespace
