// Rounded dialogs on a desktop whose window manager blends no windows (no
// compositor): what the X server shows in a dialog's rounded corners is the
// window behind it (dimmed, for a dialog with the dimmed area), not black.
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/dialog_barrier.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/pasta_saida.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>

using testing_ui::waitFor;

namespace {

const QColor kFundo(20, 150, 60);
// The window behind under the dimmed area (black at 115 of 255 over it).
const QColor kEscurecido(20 * 140 / 255, 150 * 140 / 255, 60 * 140 / 255);

bool perto(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

struct Visto {
    QImage tela;
    QRect onde;
};

// The whole screen as the X server has it once the dialog is drawn.
void olhar(Visto &v, Guardado<QWidget> d, const QString &nome) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    QTest::qWait(300);
    v.onde = x11::geometry(quint64(d->winId()));
    v.tela = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    v.tela.save(pastaDeSaida() + QStringLiteral("/cantos_") + nome + QStringLiteral(".png"));
}

}  // namespace

TEST(RoundedCorners, TheWindowBehindShowsInTheCornersOfDialogsProgressAndSheets) {
    QWidget janela;
    janela.setAutoFillBackground(true);
    QPalette pal = janela.palette();
    pal.setColor(QPalette::Window, kFundo);
    janela.setPalette(pal);
    auto *botao = new QPushButton(QStringLiteral("abrir"));
    (new QVBoxLayout(&janela))->addWidget(botao, 0, Qt::AlignBottom);
    janela.setGeometry(200, 100, 900, 560);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ErrorDialog::setBeeper([] {});

    struct Caso {
        const char *nome;
        std::function<void(Visto &)> abrir;
        bool cantosDeBaixo;  // a sheet stands on the window's edge: only its top is rounded
        QColor atras = kFundo;
    };
    const std::vector<Caso> casos{
        {"erro",
         [&](Visto &v) {
             testing_ui::whenModal([&v](QWidget *d) {
                 olhar(v, d, QStringLiteral("erro"));
                 x11::key(QStringLiteral("Escape"));
             });
             ErrorDialog::show(botao, QStringLiteral("Falhou."));
         },
         true},
        {"progresso",
         [&](Visto &v) {
             std::atomic<bool> visto{false};
             testing_ui::whenProgress([&](QWidget *d) {
                 olhar(v, d, QStringLiteral("progresso"));
                 visto = true;
             });
             LoadingDialog::inProgress<int>(botao, QStringLiteral("Salvando..."), [&visto](LoadingDialogController &) {
                 const QDeadlineTimer limite(10000);
                 while (!visto && !limite.hasExpired()) QThread::msleep(5);
                 return 0;
             });
         },
         true},
        {"folha",
         [&](Visto &v) {
             testing_ui::whenModal([&v](QWidget *d) {
                 olhar(v, d, QStringLiteral("folha"));
                 x11::key(QStringLiteral("Escape"));
             });
             DeleteConfirmationWidget::show(botao);
         },
         false},
        {"com area escurecida",
         [&](Visto &v) {
             DefaultDialogOptions o;
             o.title = QStringLiteral("Registro PAF");
             DefaultDialog d(new QLabel(QStringLiteral("Deseja imprimir?")), o, botao);
             dialog_barrier::install(&d);
             testing_ui::whenModal([&v](Guardado<QWidget> m) {
                 // The area comes once the dialog is mapped.
                 QTest::qWait(300);
                 olhar(v, m, QStringLiteral("escurecido"));
                 x11::key(QStringLiteral("Escape"));
             });
             d.execAnswer();
         },
         true, kEscurecido},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Visto v;
        caso.abrir(v);
        ASSERT_FALSE(v.tela.isNull());
        ASSERT_TRUE(v.onde.isValid());
        const QRect r = v.onde;
        std::vector<QPoint> cantos{r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1)};
        if (caso.cantosDeBaixo) cantos.insert(cantos.end(), {r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)});
        for (const QPoint &p : cantos)
            EXPECT_TRUE(perto(v.tela.pixelColor(p), caso.atras))
                << "corner " << p.x() << "," << p.y() << " shows " << v.tela.pixelColor(p).name().toStdString();
        // The dialog itself is drawn white just inside its rounded edge.
        EXPECT_TRUE(perto(v.tela.pixelColor(QPoint(r.center().x(), r.top() + 3)), Qt::white));
        ASSERT_TRUE(waitFor([] { return !QApplication::activeModalWidget(); }));
    }
    ErrorDialog::setBeeper({});
}
