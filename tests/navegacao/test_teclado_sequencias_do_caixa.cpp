// Keys typed ahead at the counter in the program's window through sequences a
// cashier makes that the other keyboard tests leave out: typed fast or slowly,
// quiet or with the machine busy, the same is stored.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/components/dialogs/loading_dialog.h"

#include "tests/navegacao/sem_repetir.h"

#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QThread>

#include <iostream>

namespace {

using TecladoSequenciasDoCaixa = TecladoNaJanela;

// Where that product's tile of the counter stands on screen.
std::optional<QPoint> pontoDaTelha(PdvPage *pdv, const QString &descricao) {
    QRect r;
    ProdutosGridView *v = pdv ? telhaDoProduto(pdv, descricao, &r) : nullptr;
    if (!v) return std::nullopt;
    return v->viewport()->mapToGlobal(r.center());
}

// A progress over the counter, up with the keyboard.
LoadingDialog *progressoSobre(QWidget *balcao) {
    auto *progresso = new LoadingDialog(std::make_shared<LoadingDialogController>(QStringLiteral("Salvando...")), false, balcao->window());
    progresso->setModal(true);
    progresso->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == progresso && progresso->isActiveWindow(); }, espera(10000)));
    QTest::qWait(200);
    return progresso;
}

// Streams a cashier types through the program's busy moments, each stored
// as typed slowly with no key refused:
// - a barcode scanned while the program is busy (a slow save, the disk): the
//   scanner's keys pile up in the keyboard's buffer, the same digit pressed
//   again a few ms after its release; each digit counts, the product is sold;
// - Esc typed at each moment of the payment page's opening, around the moment
//   it takes keys: it closes the page once ready, and the product typed after
//   it joins the sale at the counter;
// - F9 held down on the payment page through the sale's save, the next sale
//   typed once it is let go: the sale is stored once, the held key's repeats
//   act on nothing (one sound for the run at most).
TEST_F(TecladoSequenciasDoCaixa, StreamsTypedThroughTheProgramsBusyMomentsStoreAsTypedSlowly) {
    static constexpr const char *kRefri = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50";
    static constexpr const char *kRefriECesta = "kind 1 | refri x1,cesta x1 | discount 0.00 | 0:62.50 | total 62.50";
    static constexpr const char *kEscApos = "key --delay 60 r e f r Down Return F9 sleep %1 key --delay 60 Escape c e s t Down Return F9 F9";
    const struct {
        const char *xdotool;  // "%1": the row's pause
        const char *pausa;
        bool ocupado;  // the program reads nothing for 1.5 s meanwhile
        const char *gravadas;
        int sons;  // at most
    } casos[] = {
        {"key --delay %1 7 8 9 1 0 0 0 1 0 0 1 0 3 Return F9 F9", "0", true, kRefri, 0},
        {"key --delay %1 7 8 9 1 0 0 0 1 0 0 1 0 3 Return F9 F9", "1", true, kRefri, 0},
        {"key --delay %1 7 8 9 1 0 0 0 1 0 0 1 0 3 Return F9 F9", "4", true, kRefri, 0},
        {kEscApos, "0.05", false, kRefriECesta, 0},
        {kEscApos, "0.3", false, kRefriECesta, 0},
        {kEscApos, "0.38", false, kRefriECesta, 0},
        {kEscApos, "0.4", false, kRefriECesta, 0},
        {kEscApos, "0.42", false, kRefriECesta, 0},
        {kEscApos, "0.46", false, kRefriECesta, 0},
        {kEscApos, "0.6", false, kRefriECesta, 0},
        {"key --delay 60 r e f r Down Return F9 keydown F9 sleep %1 keyup F9 key --delay 60 c e s t Down Return F9 F9", "1.5", false,
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00", 1},
    };
    for (const auto &caso : casos) {
        const QString xdo = QString::fromLatin1(caso.xdotool).arg(QString::fromLatin1(caso.pausa));
        SCOPED_TRACE(xdo.toStdString());
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const Marca m = marca();
        const int bipes = bipes_;
        QProcess p;
        p.start(QStringLiteral("xdotool"), xdo.split(u' '));
        ASSERT_TRUE(p.waitForStarted());
        if (caso.ocupado) QThread::msleep(1500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000));
        const QString gravadas = QString::fromLatin1(caso.gravadas);
        EXPECT_TRUE(vendasAssentadas(pdv, m, gravadas.count(u'\n') + 1)) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), gravadas.toStdString());
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_LE(bipes_ - bipes, caso.sons) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// A key pressed, held a moment and pressed again at once, while the program
// reads nothing (the machine loaded): its release and its next press come in
// one millisecond and are read together, and the platform takes such a press
// for the key held down. Down for less than the keyboard's repeat delay, it is
// a press of its own: the card dialog's second `c` picks the credit card, and
// the sale is stored as typed.
TEST_F(TecladoSequenciasDoCaixa, AKeyPressedAgainInItsReleasesMillisecondIsAPressOfItsOwn) {
    for (const int abaixo : {250, 450}) {
        SCOPED_TRACE("held " + std::to_string(abaixo) + " ms");
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const Marca m = marca();
        const int bipes = bipes_;
        digitar(QStringLiteral("r e f r Down Return F9 Delete"), 100);
        ASSERT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        QProcess p;
        p.start(QStringLiteral("xdotool"), QStringLiteral("keydown c sleep %1 keyup --delay 0 c keydown --delay 0 c keyup c sleep 1 key F9")
                                               .arg(abaixo / 1000.0)
                                               .split(u' '));
        // Once the first `c` has opened the card dialog, the program reads
        // nothing for a while (its loop runs within the dialog's).
        bool parou = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget *d = QApplication::activeModalWidget();
            if (parou || !d || d->objectName() != QStringLiteral("tipo cartao dialog")) return;
            parou = true;
            QThread::msleep(abaixo + 300);
        });
        vigia.start(5);
        ASSERT_TRUE(p.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000));
        EXPECT_TRUE(vendasAssentadas(pdv, m, 1)) << estado(pdv);
        EXPECT_TRUE(parou);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | refri x1 | discount 0.00 | 1:12.50 | total 12.50");
        EXPECT_TRUE(emRepouso(pdv)) << estado(pdv);
        EXPECT_EQ(bipes_, bipes) << "a key was refused";
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// Keys typed while a progress is up over the counter, the program reading the
// keyboard only once the progress has gone (busy as it closed). An Esc typed
// first is refused with the sound, as typed to the progress, not carried to
// the counter beneath, and the sale typed after it is stored. An Esc typed
// behind a product and F9 closes the payment page they open, as typed slowly.
TEST_F(TecladoSequenciasDoCaixa, AnEscTypedOverAProgressReadOnlyAfterItWentIsRefused) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    // The keys typed over a progress, unread while it goes.
    auto sobProgresso = [&](const QString &teclas) {
        LoadingDialog *progresso = progressoSobre(pdv);
        x11::key(teclas);
        QThread::msleep(300);
        delete progresso;
    };
    // The second product reaches the counter only once the Esc has closed
    // the payment page.
    sobProgresso(QStringLiteral("r e f r Down Return F9 Escape c e s t Down Return"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return teclas_adiantadas::esperando() == 0 && pagina() == pdv.data() && pdv->controller().venda.value()->itensNaoCancelados().size() == 2;
    }, espera(10000))) << estado(pdv);
    EXPECT_EQ(bipes_, bipes) << "the Esc behind the product and F9 was refused";
    digitar(QStringLiteral("F9 F9"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && emRepouso(pdv); }, espera(30000))) << estado(pdv);

    sobProgresso(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bipes_ == bipes + 1; }, espera(5000))) << "the Esc was not refused";
    EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
    EXPECT_EQ(pagina(), pdv.data()) << "the Esc acted on the counter: " << estado(pdv);
    digitar(QStringLiteral("c e s t Down Return F9 F9"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 2 && emRepouso(pdv); }, espera(30000))) << estado(pdv);
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(),
              "kind 1 | refri x1,cesta x1 | discount 0.00 | 0:62.50 | total 62.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00");
    EXPECT_EQ(bipes_, bipes + 1);
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

// The window manager's close key (Alt+F4) is its own: it closes by its request,
// which each window answers. When the key reaches the program anyway (sent to
// its window while the window manager is slow to take it), it acts on no
// screen and waits for none: over a progress it is refused with the sound and
// the Esc typed after it is refused too; read once the progress went it is
// dropped and the Esc is still the first key typed over the progress; on the
// payment page at rest it opens nothing (F4 alone is its fees).
TEST_F(TecladoSequenciasDoCaixa, TheWindowsCloseKeyReachingTheProgramActsOnNoScreen) {
    // Sent to a window of the program that is not the keyboard's, the key
    // skips the window manager (xdotool sends it, not the keyboard) and the
    // platform hands it to the window that holds the keyboard.
    QWidget outra;
    const auto fecharPeloPrograma = [id = QString::number(outra.winId())] {
        x11::xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("alt+F4")});
    };
    const struct {
        const char *caso;
        bool lidasComOProgresso;  // the keys read while the progress is up
        int sons;
    } casos[] = {
        {"read while the progress is up", true, 2},
        {"read once the progress went", false, 1},
    };
    emCadaCaso(casos, [](const auto &caso) { return std::string(caso.caso); }, [&](const auto &caso, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        LoadingDialog *progresso = progressoSobre(pdv);
        fecharPeloPrograma();
        x11::key(QStringLiteral("Escape"));
        // Read while the progress is up: refused there, before it goes.
        if (caso.lidasComOProgresso)
            EXPECT_TRUE(QTest::qWaitFor([&] { return bipes_ >= bipes + caso.sons; }, espera(10000))) << "refused: " << bipes_ - bipes;
        else QThread::msleep(300);
        delete progresso;
        EXPECT_TRUE(QTest::qWaitFor([&] { return bipes_ >= bipes + caso.sons; }, espera(5000))) << "refused: " << bipes_ - bipes;
        EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        EXPECT_EQ(pagina(), pdv.data()) << "a key acted on the counter: " << estado(pdv);
        digitar(QStringLiteral("c e s t Down Return F9 F9"), 60);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && emRepouso(pdv); }, espera(30000))) << estado(pdv);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00");
        EXPECT_EQ(bipes_, bipes + caso.sons);
    });
    SCOPED_TRACE("the payment page at rest");
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    digitar(QStringLiteral("r e f r Down Return F9"), 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return teclas_adiantadas::esperando() == 0 && qobject_cast<PdvPagamentoPage *>(pagina()); }, espera(10000)))
        << estado(pdv);
    ASSERT_TRUE(pela_janela::emRepouso()) << estado(pdv);
    fecharPeloPrograma();
    EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
    EXPECT_TRUE(qobject_cast<PdvPagamentoPage *>(pagina())) << "the close key left the payment page: " << estado(pdv);
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the close key opened a window";
    digitar(QStringLiteral("F9"), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && emRepouso(pdv); }, espera(30000))) << estado(pdv);
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50");
    EXPECT_EQ(bipes_, bipes);
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

// A cashier's sequences typed at 0.6 s a key, then at 15, 60 and 100 ms: each
// fast typing leaves what the slow one left (the sales stored, the sounds,
// the errors shown, the counter's search and lines). A click on a product's
// tile made among the keys counts in the order made.
TEST_F(TecladoSequenciasDoCaixa, SequencesTypedFastLeaveWhatTheSlowTypingLeft) {
    const struct {
        const char *caso;
        const char *antes;   // keys
        const char *telha;   // a tile clicked after them, if any
        const char *depois;  // keys after the click
        int busca = 0;       // the search applied this long after its last letter, if not as set
    } casos[] = {
        {"the discard question refused by Esc", "r e f r Down Return Escape Escape", nullptr, "c e s t Down Return F9 F9"},
        {"a tile clicked among the keys", "r e f r Down Return", "Cesta básica", "F9 F9"},
        // The click made while the letters' search still waits to be applied.
        {"a tile clicked while the search waits", "r e f r Down Return", "Cesta básica", "F9 F9", 3000},
        {"a tile clicked right after the letters", "r e f r", "Cesta básica", "F9 F9", 3000},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::string lenta;
        emCadaRitmo({600, 15, 60, 100}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
            QTimer *busca = pdv->controller().timerPesquisa();
            const int antes = busca->interval();
            const auto volta = qScopeGuard([&] { busca->setInterval(antes); });
            if (caso.busca) busca->setInterval(caso.busca);
            const auto vezes = QString::number(ms / 1000.0, 'f', 3);
            QStringList xdo = QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)} +
                              QString::fromLatin1(caso.antes).split(u' ');
            if (caso.telha) {
                QRect r;
                ProdutosGridView *v = telhaDoProduto(pdv, QString::fromUtf8(caso.telha), &r);
                ASSERT_TRUE(v);
                const QPoint onde = v->viewport()->mapToGlobal(r.center());
                xdo << QStringLiteral("mousemove") << QString::number(onde.x()) << QString::number(onde.y()) << QStringLiteral("click")
                    << QStringLiteral("1");
            }
            xdo << QStringLiteral("sleep") << vezes << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(ms)
                << QString::fromLatin1(caso.depois).split(u' ');
            xdotoolSemParar(xdo);
            const std::string agora = deixado(pdv, m, bipes);
            if (ms == 600) lenta = agora;
            else EXPECT_EQ(agora, lenta);
        });
        std::cout << caso.caso << ": " << lenta << std::endl;
    }
}

// A product's tile pressed while the keys of a cash sale still wait, and let
// up as the sale's finishing steps come up over the counter: once they are
// done the click adds the product to the next sale, as made slowly.
TEST_F(TecladoSequenciasDoCaixa, AClickLetUpAsTheSalesStepsComeUpActsOnceTheyAreDone) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    const std::optional<QPoint> cesta = pontoDaTelha(pdv, QStringLiteral("Cesta básica"));
    ASSERT_TRUE(cesta);
    const QPoint onde = *cesta;
    x11::xdotool({QStringLiteral("mousemove"), QString::number(onde.x()), QString::number(onde.y())});
    AoMostrar aoMostrar(QStringLiteral("stepper loading dialog"), [] { x11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); });
    xdotoolSemParar(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                    QStringLiteral("r e f r Down Return F9 F9").split(u' ') + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    EXPECT_EQ(deixado(pdv, m, bipes),
              "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 1 | sounds 0 | errors ");
}

// An unknown code scanned and a product's tile clicked at once behind it,
// alone or with keys behind: the error the code raises takes none of them.
// The click, made before the error came up, is refused with the sound as
// each key is (it had gone in silence), and adds nothing.
TEST_F(TecladoSequenciasDoCaixa, AClickMadeBeforeAnErrorNoKeyAskedForIsRefused) {
    const struct {
        const char *depois;  // keys typed behind the click
        const char *deixado;
    } casos[] = {
        {"", "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 2"},
        {"c e s t", "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 6"},
    };
    emCadaCaso(casos, [](const auto &caso) { return std::string(caso.depois); }, [&](const auto &caso, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const std::optional<QPoint> cesta = pontoDaTelha(pdv, QStringLiteral("Cesta básica"));
        ASSERT_TRUE(cesta);
        const QPoint onde = *cesta;
        QStringList xdo = QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                          QStringLiteral("9 9 9 Return").split(u' ');
        xdo << QStringLiteral("mousemove") << QString::number(onde.x()) << QString::number(onde.y()) << QStringLiteral("click")
            << QStringLiteral("1");
        if (*caso.depois)
            xdo << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("0") << QString::fromLatin1(caso.depois).split(u' ');
        xdotoolSemParar(xdo);
        const std::string agora = deixado(pdv, m, bipes);
        EXPECT_EQ(agora.substr(0, agora.find(" | errors")), caso.deixado);
    });
}

// Another program's window raised while the keys typed ahead still wait (a
// message popping up over the counter): the keys typed before it act on the
// counter as typed, and once the counter has the keyboard back, the next sale.
TEST_F(TecladoSequenciasDoCaixa, KeysTypedAheadActWhileAnotherWindowHoldsTheKeyboard) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    const Marca m = marca();
    const int bipes = bipes_;
    // All in the keyboard's buffer before the program reads the first.
    x11::key(QStringLiteral("r e f r Down Return F9 F9"));
    QProcess outra;
    outra.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("outra"), QStringLiteral("Outra janela")});
    ASSERT_TRUE(outra.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11::focusedWindow() != janela()->winId(); }, espera(10000))) << "the other window never took the keyboard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= 1 && emRepouso(pdv); }, espera(30000))) << estado(pdv);
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    digitar(QStringLiteral("c e s t Down Return F9 F9"), 60);
    EXPECT_TRUE(vendasAssentadas(pdv, m, 2)) << estado(pdv);
    outra.kill();
    outra.waitForFinished();
    EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(),
              "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00");
    EXPECT_EQ(bipes_, bipes) << "a key was refused";
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

// A shop that takes Pix at the counter: a sale paid by Pix shows its QR code
// before it is finished.
class TecladoComPix : public TecladoNaJanela {
protected:
    void semearMais() override {
        db_->execute(QStringLiteral("INSERT INTO config_pix (id_config_pix, data_hora_criado, chave_pix, cidade, titular_conta, "
                                    "caixa_habilitado, tipo_chave) VALUES ('pix', '2026-01-01T08:00:00.000', "
                                    "'caixa@mercadoteste.com.br', 'Sao Paulo', 'Mercado Teste', 1, 2)"));
    }
    // The page of the QR code dialog on screen: "1/2", "2/2", or "" for one payment.
    static QString paginaDoPix() {
        QWidget *d = pela_janela::aberta("QrCodePixDialog");
        auto *paginas = d ? d->findChild<QStackedWidget *>() : nullptr;
        if (!paginas) return QStringLiteral("none");
        for (auto *l : paginas->currentWidget()->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Pagamento "))) return l->text().mid(10);
        return QString();
    }
};

// Pix typed at the payment page, F9 opening its QR code, F9 on to the next
// one, F10 confirming: stored as Pix at every speed; the QR code shown after
// the F9 that opened it is the first one (that key's release is no press).
TEST_F(TecladoComPix, PixWithItsQrCodeTypedAheadIsStoredAsTyped) {
    {
        SCOPED_TRACE("the first QR code of two, typed slowly");
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        // Looked at from within the dialog's own loop, 2 s after it came up
        // (unscaled: the dialog watch of the tests gives up on it after 15 s);
        // then Esc closes it and the payment page.
        auto visto = std::make_shared<QString>();
        pela_janela::quando([] { return pela_janela::aberta("QrCodePixDialog"); }, [visto](QWidget *) {
            QTimer::singleShot(2000, [visto] {
                *visto = paginaDoPix();
                QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("600"),
                                                                    QStringLiteral("Escape"), QStringLiteral("Escape")});
            });
        });
        digitar(QStringLiteral("r e f r Down Return F9 Delete p p F9"), 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visto->isEmpty() && pdv && pagina() == pdv && !QApplication::activeModalWidget(); }, espera(30000)))
            << estado(pdv);
        EXPECT_EQ(visto->toStdString(), "1/2");
    }
    vendasEmCadaRitmo({
        {"r e f r Down Return F9 Delete p F9 F10", "kind 1 | refri x1 | discount 0.00 | 3:12.50 | total 12.50"},
        {"r e f r Down Return F9 Delete p p F9 F9 F10", "kind 1 | refri x1 | discount 0.00 | 3:6.25,3:6.25 | total 12.50"},
    }, {600, 15, 60, 100});
}

// The F9 that goes on to the second QR code pressed while the keys before it
// still wait (as the payment page comes up), and let up
// once the dialog is shown but before the window manager (held still) hands
// it the keyboard: the release reaches the dialog behind its press, and the
// F10 after it confirms.
TEST_F(TecladoComPix, AKeyLetUpAsTheQrCodeComesUpFollowsItsPressThere) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    ASSERT_GT(pidDoGerenciador(), 0);
    const SemRepetir semRepetir("F9");
    ASSERT_TRUE(semRepetir.feito());
    const Marca m = marca();
    const int bipes = bipes_;
    AoMostrar naPagina(QStringLiteral("pdv pagamento page"), [] { x11::xdotool({QStringLiteral("keydown"), QStringLiteral("F9")}); });
    AoMostrar noQrCode(QStringLiteral("dialog qr code pix"), [] {
        if (!pararGerenciador(300)) ADD_FAILURE() << "the window manager was not stopped";
        x11::xdotool({QStringLiteral("keyup"), QStringLiteral("F9"), QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("key"),
                      QStringLiteral("F10")});
    });
    digitar(QStringLiteral("r e f r Down Return F9 Delete p p F9"), 0);
    EXPECT_EQ(deixado(pdv, m, bipes),
              "kind 1 | refri x1 | discount 0.00 | 3:6.25,3:6.25 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
}

}  // namespace
