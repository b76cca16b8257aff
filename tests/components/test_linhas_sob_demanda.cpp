// The column of rows made on demand, in a scroll area as the
// screens hold it: what is in sight is made and placed in order, scrolling
// makes what comes into sight and lets the far rows go, and the column is
// as tall as its rows.
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Rows of two heights, numbered, so that a misplaced one shows.
QWidget *linha(int i) {
    auto *l = new QLabel(QStringLiteral("linha %1").arg(i));
    l->setObjectName(QString::number(i));
    l->setFixedHeight(i % 3 == 0 ? 40 : 20);
    return l;
}

int alturaDe(int i) { return i % 3 == 0 ? 40 : 20; }

struct Coluna {
    QScrollArea area;
    LinhasSobDemanda *linhas;
    explicit Coluna(int n) {
        auto *conteudo = new QWidget;
        auto *l = new QVBoxLayout(conteudo);
        l->addWidget(new QLabel(QStringLiteral("acima")));
        linhas = new LinhasSobDemanda(2);
        l->addWidget(linhas);
        l->addWidget(new QLabel(QStringLiteral("abaixo")));
        area.setWidget(conteudo);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        linhas->definir(n, linha);
        area.show();
        assentar();
    }
    static void assentar() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    QList<int> feitas() const {
        QList<int> r;
        for (QWidget *w : linhas->feitas()) r << w->objectName().toInt();
        return r;
    }
    // The rows made follow one another, each of its own height and where the
    // one before it ends (a row not made stands as a guess of its height).
    ::testing::AssertionResult emOrdem() const {
        const QList<QWidget *> ws = linhas->feitas();
        for (int k = 0; k < ws.size(); ++k) {
            const int i = ws[k]->objectName().toInt();
            if (ws[k]->height() != alturaDe(i) || !ws[k]->isVisible())
                return ::testing::AssertionFailure() << "row " << i << " of height " << ws[k]->height();
            if (i == 0 && ws[k]->y() != 0) return ::testing::AssertionFailure() << "the first row at " << ws[k]->y();
            if (k == 0) continue;
            const int antes = ws[k - 1]->objectName().toInt();
            if (antes != i - 1 || ws[k]->y() != ws[k - 1]->geometry().bottom() + 1 + 2)
                return ::testing::AssertionFailure() << "row " << i << " at " << ws[k]->y() << " after row " << antes;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST(LinhasSobDemanda, ThousandsOfRowsMakeAScreenfulAndScrollingMakesTheRest) {
    Coluna c(9999);
    const QList<int> inicio = c.feitas();
    ASSERT_FALSE(inicio.isEmpty());
    EXPECT_EQ(inicio.first(), 0);
    EXPECT_LT(inicio.size(), 100) << "only what is in sight, and a screen below it";
    EXPECT_TRUE(c.emOrdem());
    const Guardado<QScrollBar> barra = c.area.verticalScrollBar();
    barra->setValue(barra->maximum());
    Coluna::assentar();
    barra->setValue(barra->maximum());
    Coluna::assentar();
    const QList<int> fim = c.feitas();
    ASSERT_FALSE(fim.isEmpty());
    EXPECT_EQ(fim.last(), 9998) << "the last row is made at the end";
    EXPECT_FALSE(fim.contains(0)) << "the first rows went";
    EXPECT_LT(fim.size(), 100);
    EXPECT_TRUE(c.emOrdem());
    auto *abaixo = c.area.widget()->findChildren<QLabel *>().last();
    EXPECT_EQ(abaixo->text(), QStringLiteral("abaixo"));
    EXPECT_GE(abaixo->y(), c.linhas->geometry().bottom()) << "what follows the rows stands below them";
    barra->setValue(0);
    Coluna::assentar();
    EXPECT_EQ(c.feitas().first(), 0);
    EXPECT_TRUE(c.emOrdem());
}

TEST(LinhasSobDemanda, AShortListIsMadeWholeAndGrowsAtItsEnd) {
    Coluna c(5);
    EXPECT_EQ(c.feitas(), (QList<int>{0, 1, 2, 3, 4}));
    int total = 0;
    for (int i = 0; i < 5; ++i) total += alturaDe(i) + 2;
    EXPECT_EQ(c.linhas->height(), total - 2);
    c.linhas->acrescentar(2);
    Coluna::assentar();
    EXPECT_EQ(c.feitas(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(c.emOrdem());
    c.linhas->definir(0, linha);
    Coluna::assentar();
    EXPECT_TRUE(c.feitas().isEmpty());
    EXPECT_EQ(c.linhas->height(), 0);
}

}  // namespace
