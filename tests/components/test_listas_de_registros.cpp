// The pieces the screens that list records are made of: emptying a list of
// widgets (limparLista) and the column that only builds the rows in view
// (ListaSobDemanda).
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

QLabel *rotulo(const QString &nome) {
    auto *l = new QLabel(nome);
    l->setObjectName(nome);
    return l;
}

}  // namespace

TEST(LimparLista, EverythingLeavesTheWindowAtOnceNestedRowsToo) {
    QWidget janela;
    auto *col = new QVBoxLayout(&janela);
    auto *lista = new QVBoxLayout;
    col->addLayout(lista);
    auto *campo = new QLineEdit;
    campo->setObjectName(QStringLiteral("campo"));
    lista->addWidget(campo);
    lista->addWidget(rotulo(QStringLiteral("a")));
    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("b")));
    linha->addStretch();
    linha->addWidget(rotulo(QStringLiteral("c")));
    lista->addLayout(linha);
    lista->addSpacing(10);
    // A row whose button empties the list it stands in: it is still there
    // when its own click returns.
    auto *botao = new QPushButton(QStringLiteral("limpar"));
    botao->setObjectName(QStringLiteral("limpar"));
    lista->addWidget(botao);
    QObject::connect(botao, &QPushButton::clicked, [lista] { limparLista(lista); });
    auto *fica = rotulo(QStringLiteral("fica"));
    col->addWidget(fica);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    campo->setFocus();

    QPointer<QWidget> b = janela.findChild<QWidget *>(QStringLiteral("b"));
    QPointer<QWidget> guardado = botao;
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(lista->count(), 0);
    for (const char *nome : {"campo", "a", "b", "c", "limpar"})
        EXPECT_FALSE(janela.findChild<QWidget *>(QString::fromLatin1(nome))) << nome << " still in the window";
    ASSERT_TRUE(b && guardado) << "deleted before the event loop came back";
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(janela.findChild<QWidget *>(QStringLiteral("fica")), fica);
    EXPECT_TRUE(fica->isVisible());
    EXPECT_TRUE(janela.updatesEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
    EXPECT_FALSE(guardado);
    // The list takes new rows again.
    lista->addWidget(rotulo(QStringLiteral("nova")));
    QTest::qWait(10);
    EXPECT_TRUE(janela.findChild<QWidget *>(QStringLiteral("nova"))->isVisible());
}

class ListaDeLinhas : public ::testing::Test {
protected:
    // Row i is 30 high, every 10th one 90; each build is counted.
    static int alturaDe(int i) { return i % 10 == 9 ? 90 : 30; }
    void SetUp() override {
        lista.setDivisor([] {
            auto *d = new QFrame;
            d->setObjectName(QStringLiteral("divisor"));
            d->setFixedHeight(1);
            return d;
        });
        lista.setFolgaFinal(50);
        lista.resize(400, 300);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    }
    void definir(int n) {
        lista.definir(n, [this](int i) {
            ++feitas[i];
            auto *l = rotulo(QStringLiteral("linha %1").arg(i));
            l->setFixedHeight(alturaDe(i));
            return l;
        });
    }
    // Where row i's widget starts: the rows above it and a divider for each
    // row from the second to i.
    static int topo(int i) {
        int y = 0;
        for (int j = 0; j < i; ++j) y += alturaDe(j) + 1;
        return y;
    }
    int construidas() { return int(lista.viewport()->findChildren<QLabel *>().size()); }
    QScrollBar *barra() { return lista.verticalScrollBar(); }

    ListaSobDemanda lista;
    std::map<int, int> feitas;
};

TEST_F(ListaDeLinhas, BuildsTheRowsInViewOnceAndPlacesThemOneUnderTheOther) {
    definir(10000);
    // A screen and a half of rows around the view, not ten thousand.
    EXPECT_GT(construidas(), 8);
    EXPECT_LT(construidas(), 40);
    for (const auto &[i, vezes] : feitas) EXPECT_EQ(vezes, 1) << "row " << i;
    for (int i = 0; i < 12; ++i) {
        const Guardado<QWidget> l = lista.linha(i);
        ASSERT_TRUE(l) << i;
        // Under its divider (none over the first).
        EXPECT_EQ(l->mapTo(lista.viewport(), QPoint()).y(), topo(i)) << i;
        EXPECT_EQ(l->height(), alturaDe(i));
        EXPECT_EQ(l->width(), lista.viewport()->width());
    }

    // To the end: the last row stands over the free space, and the rows far
    // above were dropped.
    barra()->setValue(barra()->maximum());
    QTest::qWait(10);
    QWidget *ultima = lista.linha(9999);
    ASSERT_TRUE(ultima);
    EXPECT_EQ(ultima->mapTo(lista.viewport(), QPoint()).y() + ultima->height(), lista.viewport()->height() - 50);
    EXPECT_FALSE(lista.linha(0));
    EXPECT_LT(construidas(), 40);
    // Back up one screen: what comes into view stands in order, each row right under the one above.
    barra()->setValue(barra()->value() - lista.viewport()->height());
    QTest::qWait(10);
    int antes = -1;
    for (int i = 9000; i < 10000; ++i)
        if (QWidget *l = lista.linha(i)) {
            if (antes >= 0) {
                QWidget *a = lista.linha(antes);
                EXPECT_EQ(l->mapTo(lista.viewport(), QPoint()).y(), a->mapTo(lista.viewport(), QPoint()).y() + a->height() + 1)
                    << antes << " → " << i;
            }
            antes = i;
        }
}

TEST_F(ListaDeLinhas, ScrollingUpIntoRowsNotMeasuredYetKeepsWhatIsOnScreenStill) {
    definir(10000);
    barra()->setValue(barra()->maximum());
    QTest::qWait(10);
    // Up a wheel step at a time from the end: the rows that come to be built
    // above are measured then (a 90 row counted as the mean), and the row on
    // screen moves by the step, no more.
    for (int passo = 0; passo < 300; ++passo) {
        int linha = -1;
        int y = 0;
        for (int i = 9999; i >= 0 && i > 9999 - 400; --i)
            if (QWidget *l = lista.linha(i)) {
                const int topo = l->mapTo(lista.viewport(), QPoint()).y();
                if (topo >= 0 && topo < lista.viewport()->height() / 2) {
                    linha = i;
                    y = topo;
                }
            }
        ASSERT_GE(linha, 0) << "step " << passo;
        barra()->setValue(barra()->value() - 20);
        ASSERT_TRUE(lista.linha(linha)) << "step " << passo;
        ASSERT_EQ(lista.linha(linha)->mapTo(lista.viewport(), QPoint()).y(), y + 20) << "row " << linha << ", step " << passo;
    }
}

TEST_F(ListaDeLinhas, NewRowsReplaceTheOldAtOnceAndARowThatGrowsPushesTheNext) {
    definir(100);
    ASSERT_TRUE(lista.findChild<QLabel *>(QStringLiteral("linha 3")));
    definir(3);
    EXPECT_FALSE(lista.findChild<QLabel *>(QStringLiteral("linha 3"))) << "an old row is still in the list";
    EXPECT_EQ(construidas(), 3);
    EXPECT_EQ(barra()->maximum(), 0);

    QWidget *primeira = lista.linha(0);
    const Guardado<QWidget> segunda = lista.linha(1);
    ASSERT_TRUE(primeira && segunda);
    const int y = segunda->mapTo(lista.viewport(), QPoint()).y();
    primeira->setFixedHeight(80);
    QTest::qWait(20);
    EXPECT_EQ(segunda->mapTo(lista.viewport(), QPoint()).y(), y + 50);
    // No rows: nothing to scroll.
    definir(0);
    EXPECT_EQ(construidas(), 0);
    EXPECT_EQ(barra()->maximum(), 0);
}

// Short rows first and tall ones after them (drink lines, then pizzas with
// their flavours): the rows not made yet count at the mean of those made,
// far from what the later ones measure. Each row is a record with a key.
class ListaDesigual : public ::testing::Test {
protected:
    static int alturaDe(int registro) { return registro < 200 ? 24 : 140; }
    void SetUp() override {
        lista.setDivisor([] {
            auto *d = new QFrame;
            d->setFixedHeight(1);
            return d;
        });
        lista.setEspacos(QMargins(0, 12, 0, 0), 0);
        lista.setFolgaFinal(50);
        lista.resize(400, 300);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    }
    // The records primeiro to primeiro + n - 1.
    void definir(int n, int primeiro = 0) {
        primeiro_ = primeiro;
        lista.definir(n, construtor());
    }
    ListaSobDemanda::Construtor construtor() {
        return [this](int i) {
            auto *l = rotulo(chave(i));
            l->setFixedHeight(alturaDe(primeiro_ + i));
            return l;
        };
    }
    QString chave(int i) const { return QStringLiteral("r%1").arg(primeiro_ + i); }
    ListaSobDemanda::Chave chaves() {
        return [this](int i) { return chave(i); };
    }
    // The wheel over the list, as the user turns it (three lines of 20 a notch).
    void rolar(int passos) {
        for (int i = 0; i < std::abs(passos); ++i) {
            const QPointF meio = lista.viewport()->rect().center();
            QWheelEvent roda(meio, lista.viewport()->mapToGlobal(meio), QPoint(), QPoint(0, passos < 0 ? -120 : 120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(lista.viewport(), &roda);
            QApplication::processEvents();
        }
    }
    // The record whose row is at that height of the view, and where its row starts.
    // (A point on a divider looks a little lower.)
    std::pair<QString, int> em(int y) {
        for (int abaixo = 0; abaixo < 4; ++abaixo)
            if (auto *l = qobject_cast<QLabel *>(lista.viewport()->childAt(QPoint(20, y + abaixo))))
                return {l->objectName(), l->mapTo(lista.viewport(), QPoint()).y()};
        return {QString(), 0};
    }

    ListaSobDemanda lista;
    int primeiro_ = 0;
};

TEST_F(ListaDesigual, NewRowsStartAtTheTopWhereverTheOldOnesWereScrolledTo) {
    for (int passos : {60, 260}) {
        SCOPED_TRACE(passos);
        definir(600);
        rolar(-passos);
        ASSERT_GT(lista.verticalScrollBar()->value(), 1000);
        definir(600, 1000);
        QTest::qWait(10);
        EXPECT_EQ(lista.verticalScrollBar()->value(), 0);
        // The first row stands under the top margin, as on a list never scrolled.
        EXPECT_EQ(em(20), std::make_pair(QStringLiteral("r1000"), 12));
    }
}

TEST_F(ListaDesigual, ReplacedRowsKeepTheRecordAtTheTopOfTheViewWhereItStood) {
    struct Caso {
        const char *nome;
        int passos;
        int quantidade, primeiro;  // of the new rows
        bool mesmoRegistro;        // false: the record is gone, its place stays
    };
    const Caso casos[] = {
        {"the same records, among the short rows", -40, 600, 0, true},
        {"the same records, among the tall rows", -150, 600, 0, true},
        {"a newer record above", -150, 601, -1, true},
        {"the record gone", -150, 600, 400, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definir(600);
        rolar(c.passos);
        QTest::qWait(10);
        const auto [registro, y] = em(lista.viewport()->height() / 2);
        ASSERT_FALSE(registro.isEmpty());
        const ListaSobDemanda::Lugar lugar = lista.lugar(chaves());
        ASSERT_FALSE(lugar.chave.isEmpty());
        const int indice = registro.mid(1).toInt();
        primeiro_ = c.primeiro;
        lista.definir(c.quantidade, construtor(), lugar, chaves());
        QTest::qWait(10);
        const auto depois = em(lista.viewport()->height() / 2);
        EXPECT_EQ(depois.first, c.mesmoRegistro ? registro : chave(indice));
        EXPECT_EQ(depois.second, y);
        // Scrolling up from there: the rows come in order, none missing.
        rolar(3);
        const auto acima = em(lista.viewport()->height() / 2);
        EXPECT_LT(acima.first.mid(1).toInt(), depois.first.mid(1).toInt());
    }
}
