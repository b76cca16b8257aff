// Windows the window manager sizes and moves on a desktop: a dialog asked
// again and again for less than its content keeps its content whole (the
// printer's failure keeps its "IP configurado" line), and a sheet that rises
// from the program's window keeps to that window's bottom edge and width as
// the window is resized and moved.
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/support/espera.h"
#include "tests/support/pasta_saida.h"
#include "tests/window_manager/tema_do_programa.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The smallest size the window system gave a window.
class MenorTamanho : public QObject {
public:
    QSize menor;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize && e->spontaneous()) {
            const QSize s = static_cast<QResizeEvent *>(e)->size();
            menor = menor.isValid() ? menor.boundedTo(s) : s;
        }
        return false;
    }
};

// Until the X server has the window where it was asked to move it: the window
// manager carries out requests in order, so what was asked before is done.
bool movidaNoX(quint64 id, QPoint para) {
    x11::move(id, para.x(), para.y());
    return QTest::qWaitFor([&] { return x11::geometry(id).topLeft() == para; }, espera(10000));
}

class JanelasNoX : public ::testing::Test {
protected:
    void SetUp() override {
        tema_.emplace();
        tela_.setObjectName(QStringLiteral("janela do programa"));
        tela_.setGeometry(40, 40, 1280, 700);  // on the 1366 px screen: a window manager keeps new windows on it
        tela_.show();
        tela_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela_));
    }
    void TearDown() override {
        tema_.reset();
    }
    std::optional<TemaDoPrograma> tema_;
    QWidget tela_;
};

}  // namespace

TEST_F(JanelasNoX, APrinterFailureShrunkAgainAndAgainKeepsItsWholeText) {
    const QString erro = QStringLiteral("A impressora recusou a comunicação. Verifique o IP configurado.\nIP configurado: \"10.0.0.5\"");
    auto impressao = std::make_shared<StepImpressora>([erro] { throw std::runtime_error(erro.toStdString()); });
    StepperLoadingDialog d({impressao}, std::nullopt, nullptr, false, &tela_);
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return impressao->statusError(); }, espera(10000)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const quint64 id = quint64(d.winId());
    // Laid out whole and held still on the X server.
    QSize inteira;
    QElapsedTimer relogio;
    relogio.start();
    for (int quietas = 0; quietas < 10 && relogio.elapsed() < espera(10000);) {
        QTest::qWait(30);
        const QSize agora = x11::geometry(id).size();
        quietas = agora == inteira && agora == d.size() ? quietas + 1 : 0;
        inteira = agora;
    }
    auto linhaDoIp = [&d]() -> QLabel * {
        for (auto *l : d.findChildren<QLabel *>())
            if (l->isVisible() && l->text().contains(QStringLiteral("IP configurado: "))) return l;
        return nullptr;
    };
    ASSERT_TRUE(linhaDoIp()) << "the failure's message is not on the dialog";
    MenorTamanho menor;
    d.installEventFilter(&menor);
    const QPoint canto = x11::geometry(id).topLeft();
    const int pedidos[] = {1, 40, d.minimumSizeHint().height(), inteira.height() / 2, inteira.height() - 1};
    for (int vez = 0; vez < 12; ++vez) {
        SCOPED_TRACE(vez);
        const int altura = pedidos[vez % std::size(pedidos)];
        x11::resize(id, inteira.width() - (vez % 3) * 40, altura);
        ASSERT_TRUE(movidaNoX(id, canto + QPoint(vez % 2, 0))) << "the window manager did not carry out the requests";
        QCoreApplication::processEvents();
        const QRect noX = x11::geometry(id);
        EXPECT_GE(noX.height(), inteira.height()) << "asked for " << altura << " px";
        EXPECT_GE(noX.width(), d.minimumWidth());
        EXPECT_EQ(d.size(), noX.size());
        QLabel *ip = linhaDoIp();
        ASSERT_TRUE(ip);
        const QRect linha(ip->mapTo(&d, QPoint(0, 0)), ip->size());
        EXPECT_TRUE(d.rect().contains(linha)) << "the line stands at " << linha.y() << ".." << linha.bottom() << " of " << d.height();
        EXPECT_GE(ip->height(), ip->heightForWidth(ip->width())) << "the message is cut";
        for (auto *area : d.findChildren<QScrollArea *>()) EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }
    d.removeEventFilter(&menor);
    EXPECT_GE(menor.menor.height(), inteira.height()) << "the window system set less than the content";
    d.grab().save(pastaDeSaida() + QStringLiteral("/falha_impressora_apos_12_pedidos.png"));
    d.done(QDialog::Rejected);
}

TEST_F(JanelasNoX, TheUnsavedChangesSheetFollowsTheWindowsBottomEdge) {
    const quint64 janela = quint64(tela_.winId());
    struct Passo {
        QSize tamanho;
        QPoint canto;
    };
    const Passo passos[] = {{{900, 500}, {40, 40}}, {{1280, 700}, {40, 40}}, {{1000, 620}, {220, 90}}, {{700, 420}, {20, 10}}};
    // The window where the window manager put it, as Qt has heard it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela_.geometry() == x11::geometry(janela); }, espera(10000)));
    bool visto = false;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> folha;
        if (!QTest::qWaitFor([&] { return (folha = QApplication::activeModalWidget()) && folha->isVisible(); }, espera(10000))) {
            ADD_FAILURE() << "the sheet did not come up";
            return;
        }
        const quint64 id = quint64(folha->winId());
        // The sheet on the X server against the window's own place there.
        auto junto = [&] {
            const QRect j = x11::geometry(janela), f = x11::geometry(id);
            return f.left() == j.left() && f.width() == j.width() && f.bottom() == j.bottom() && folha->geometry() == f;
        };
        EXPECT_TRUE(QTest::qWaitFor(junto, espera(10000))) << "opened at " << x11::geometry(id).x() << "," << x11::geometry(id).y();
        for (const Passo &p : passos) {
            SCOPED_TRACE(::testing::Message() << p.tamanho.width() << "x" << p.tamanho.height() << " at " << p.canto.x() << ","
                                              << p.canto.y());
            x11::resize(janela, p.tamanho.width(), p.tamanho.height());
            x11::move(janela, p.canto.x(), p.canto.y());
            // The window manager puts its frame at the corner asked for, the
            // window inside it; done once the place holds and Qt has heard it.
            QRect antes;
            int quietas = 0;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const QRect g = x11::geometry(janela);
                quietas = g == antes && g.size() == p.tamanho && tela_.geometry() == g ? quietas + 1 : 0;
                antes = g;
                return quietas >= 5;
            }, espera(10000))) << "the window manager left the window at " << antes.width() << "x" << antes.height();
            EXPECT_TRUE(QTest::qWaitFor(junto, espera(10000))) << [&] {
                const QRect f = x11::geometry(id), j = x11::geometry(janela), q = folha->geometry(), t = tela_.geometry();
                return QStringLiteral("the sheet stands at %1,%2 %3x%4 (Qt %5,%6 %7x%8), the window at %9,%10 %11x%12 (Qt %13,%14 %15x%16)")
                    .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()).arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height())
                    .arg(j.x()).arg(j.y()).arg(j.width()).arg(j.height()).arg(t.x()).arg(t.y()).arg(t.width()).arg(t.height())
                    .toStdString();
            }();
        }
        folha->grab().save(pastaDeSaida() + QStringLiteral("/alteracoes_nao_salvas_apos_redimensionar.png"));
        visto = true;
        x11::key(QStringLiteral("Escape"));
    });
    const bool descartar = FormConfirmationWidget::show(&tela_, [] {});
    EXPECT_TRUE(visto);
    EXPECT_FALSE(descartar) << "Esc leaves the form as it was";
}
