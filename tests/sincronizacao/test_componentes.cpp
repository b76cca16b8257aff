// The sync status indicators and dialogs, driven by clicks and keys, with
// screenshots under build/test-output/.
#include "app/modules/administrativo/base_centralizada/components/base_centralizada_dialogs.h"
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/sincronizacao/terminal_fixture.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The folder is the test binary's build directory plus the application name, so screenshots of
// different test programs stay apart. It is created first because saving a pixmap does not create
// missing folders. The path comes back whether or not the image could be written.
QString salvarTela(QWidget *w, const QString &nome) {
    const QString dir = QStringLiteral(QT_TESTCASE_BUILDDIR "/../../test-output/") + QCoreApplication::applicationName();
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + nome + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

// A missing label gives a placeholder instead of a null dereference, so a failed comparison
// prints, for example, "(sem tituloAjuda)" and names the label that was not found.
QString textoDe(QWidget *w, const QString &nome) {
    auto *l = w->findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("(sem %1)").arg(nome);
}

// Runs `acao` on the dialog that opens next (once it is shown).
void noProximoDialogo(std::function<void(QDialog *)> acao) {
    // Must be called before the code that opens the dialog: the dialog's show blocks in a nested
    // event loop, and it is that loop which fires this timer. The action is copied into the lambda
    // because the timer fires after this function has returned. It fires once, so a dialog opened
    // again needs another call.
    QTimer::singleShot(0, [acao] {
        Guardado<QDialog> d = nullptr;
        aguardar([&] {
            d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return d && d->isVisible();
        });
        // When the wait ends without a modal dialog the action is skipped, so tests that depend on
        // it check something it leaves behind, such as a flag or a counter.
        if (d) acao(d);
    });
}

void clicar(QWidget *w) {
    // A fatal assertion returns only from this helper. With a missing widget the failure is
    // recorded, the click is skipped and the calling test carries on.
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The order matters: the five-card test pairs these by index with its table of expected texts and
// colours.
const EnumStatusCloud kStatus[] = {EnumStatusCloud::sincronizado, EnumStatusCloud::erro, EnumStatusCloud::desabilitado,
                                   EnumStatusCloud::sincronizandoEnviandoDados, EnumStatusCloud::sincronizandoBaixandoDados};

}  // namespace

// Builds one card per status in a single window, takes a picture of them together, then checks
// each card against the row of the same index.
TEST(StatusCloud, TheFiveCardsShowTheirStatusInItsColour) {
    // Rows follow the order of kStatus. A null subtitle means the card is built without one and
    // its subtitle label must be hidden.
    const struct {
        const char *subtitulo;
        QString descricao;
        QRgb cor;
    } esperado[] = {
        {"Última sinc.: 05/03/2024 14:07", "Sincronizado", 0xFF43A047},
        {"Última sinc.: 05/03/2024 14:07", "Erro na sincronização", 0xFFE53935},
        {nullptr, "Sincronização desabilitada", 0xFF757575},
        {"Enviando dados", "Sincronizando", 0xFF43A047},
        {"Baixando dados", "Sincronizando", 0xFF43A047},
    };
    QWidget tela;
    auto *col = new QVBoxLayout(&tela);
    // These pointers only observe. The cards belong to the window through its layout and are
    // destroyed with it.
    std::vector<StatusSincronizacaoCloudCard *> cards;
    int n = 0;
    for (EnumStatusCloud s : kStatus) {
        const auto &e = esperado[n++];
        auto *card = new StatusSincronizacaoCloudCard(s, {}, e.subtitulo ? std::optional<QString>(e.subtitulo) : std::nullopt);
        col->addWidget(card);
        cards.push_back(card);
    }
    col->addWidget(new DadosPendentesEnvioCloudCard(2));
    tela.resize(420, 400);
    tela.show();
    // Lets the event loop lay out and paint the window, so that the picture and the card sizes
    // used below are the final ones.
    QTest::qWait(50);
    salvarTela(&tela, QStringLiteral("cartoes_status"));
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        StatusSincronizacaoCloudCard *card = cards[i];
        EXPECT_EQ(textoDe(card, "tituloStatusSincronizacao"), esperado[i].descricao);
        EXPECT_EQ(card->property("key").toString(), esperado[i].descricao);
        auto *sub = card->findChild<QLabel *>("subtituloStatusSincronizacao");
        // isHidden tells whether the label itself was hidden, independently of its ancestors being
        // on screen. The label has to exist even in the card without a subtitle, since it is
        // dereferenced here.
        EXPECT_EQ(!sub->isHidden(), esperado[i].subtitulo != nullptr);
        // The card is tinted with the status's colour.
        const QColor fundo = card->grab().toImage().pixelColor(card->width() - 30, card->height() / 2);
        const QColor cor = QColor::fromRgba(esperado[i].cor);
        // The check compares channels instead of exact values, because the card shows a tint and
        // not the pure colour. For 0xFF43A047 the channels are 67, 160 and 71, so green dominates
        // and the background needs more green than red. For 0xFFE53935 they are 229, 57 and 53, so
        // it needs more red than blue. The grey 0xFF757575 has 117 in all three, hence the last
        // alternative, which accepts red and green at most 5 apart.
        const int dominante = std::max({cor.red(), cor.green(), cor.blue()});
        EXPECT_TRUE((dominante == cor.red() && fundo.red() > fundo.blue()) || (dominante == cor.green() && fundo.green() > fundo.red()) ||
                    (cor.red() == cor.green() && std::abs(fundo.red() - fundo.green()) < 6))
            << fundo.name().toStdString();
        // Only the synchronising ones turn, and no card's picture is a button.
        auto *gira = card->findChild<StatusSincronizandoCloudAnimationIcon *>();
        // Presence has to match in both directions: a still status with an animation fails just as
        // a synchronising one without it.
        EXPECT_EQ(gira != nullptr, statusCloudSincronizando(kStatus[i]));
        if (gira) {
            EXPECT_TRUE(gira->rodando());
        }
        EXPECT_EQ(card->findChild<QAbstractButton *>(), nullptr);
    }
    // Covers the three wordings: none, singular and plural, the last with both 2 and 17 so that
    // the number is seen to be filled in.
    for (auto [qtd, texto] : {std::pair{0, "Nenhum dado pendente para envio"}, {1, "Existe 1 dado pendente para envio"},
                              {2, "Existem 2 dados pendentes para envio"}, {17, "Existem 17 dados pendentes para envio"}})
        EXPECT_EQ(DadosPendentesEnvioCloudCard::texto(qtd), QString::fromUtf8(texto));
}

// One counter is shared by the icon and the card, so the expected totals run on through the test:
// 1 and 2 from the icon, 3 from the card.
TEST(StatusCloud, AnIconWithAPressActionIsAButtonAndATappedCardRunsItsAction) {
    int toques = 0;
    StatusSincronizacaoCloudIcon semAcao(EnumStatusCloud::sincronizado);
    EXPECT_EQ(semAcao.findChild<QAbstractButton *>(), nullptr);
    StatusSincronizacaoCloudIcon comAcao(EnumStatusCloud::erro, std::nullopt, [&] { ++toques; });
    comAcao.show();
    clicar(comAcao.findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon")));
    EXPECT_EQ(toques, 1);
    // Turning, it stays a button, and turns.
    comAcao.setStatus(EnumStatusCloud::sincronizandoBaixandoDados);
    const Guardado gira = comAcao.findChild<StatusSincronizandoCloudAnimationIcon *>();
    ASSERT_TRUE(gira);
    // The angle is read before and after a wait that keeps the event loop running, since the
    // animation can only advance while events are processed.
    const qreal antes = gira->angulo();
    QTest::qWait(120);
    EXPECT_NE(gira->angulo(), antes);
    // The button is looked up again, so the check does not rely on the status change having kept
    // the same object.
    clicar(comAcao.findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon")));
    EXPECT_EQ(toques, 2);

    StatusSincronizacaoCloudCard card(EnumStatusCloud::erro, [&] { ++toques; }, QStringLiteral("Última sinc.: "));
    card.resize(300, 60);
    card.show();
    // The click goes to the card widget itself, not to a child, so it is the card that has to
    // handle it.
    clicar(&card);
    EXPECT_EQ(toques, 3);
}

// Opens each confirmation three times: accepted, cancelled and dismissed with Esc. Only the first
// may return true.
TEST(DialogosNuvem, ConfirmationsAnswerTrueOnlyForTheirChoice) {
    QWidget tela;
    tela.resize(800, 600);
    tela.show();
    struct Caso {
        const char *nome;
        // Opens the dialog and blocks until it is answered, returning the answer. The reply
        // therefore has to be scheduled before this is called.
        std::function<bool()> abrir;
        QStringList linhas;
    };
    // Only the accepting round of "baixar" presses the backup button. The cancelled rounds and the
    // other two dialogs must leave the count at 1.
    int backups = 0;
    const Caso casos[] = {
        {"baixar", [&] { return BaixarDadosCloudConfirmDialog::show(&tela, [&](QWidget *) { ++backups; }); },
         {"FAZER BACKUP", "btn habilitar/desabilitar cloud", "CANCELAR"}},
        {"enviar", [&] { return EnviarDadosCloudConfirmDialog::show(&tela); }, {"btn habilitar/desabilitar cloud", "CANCELAR"}},
        {"desabilitar", [&] { return DesabilitarSincronizacaoCloudConfirmDialog::show(&tela); },
         {"btn habilitar/desabilitar cloud", "CANCELAR"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The choice that goes on.
        noProximoDialogo([&](Guardado<QDialog> d) {
            // The expected buttons are found by object name, which for these is not always the
            // visible text.
            for (const QString &l : c.linhas) EXPECT_TRUE(d->findChild<IconActionButton *>(l)) << l.toStdString();
            salvarTela(d, QStringLiteral("confirmacao_") + c.nome);
            if (c.linhas.contains("FAZER BACKUP")) {
                clicar(d->findChild<IconActionButton *>("FAZER BACKUP"));
                EXPECT_TRUE(d->isVisible());  // the backup never closes it
            }
            // This click ends the dialog's loop, so it comes last. Capturing the case by reference
            // holds up because the callback runs inside the abrir() call below, in the same
            // iteration.
            clicar(d->findChild<IconActionButton *>("btn habilitar/desabilitar cloud"));
        });
        EXPECT_TRUE(c.abrir());
        // CANCELAR, and Esc (the desktop's tap outside), answer false.
        noProximoDialogo([](QDialog *d) { clicar(d->findChild<IconActionButton *>("CANCELAR")); });
        EXPECT_FALSE(c.abrir());
        noProximoDialogo([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        EXPECT_FALSE(c.abrir());
    }
    EXPECT_EQ(backups, 1);
}

// Goes through the three informative dialogs in turn. Each show call blocks until its scheduled
// callback presses the OK button.
TEST(DialogosNuvem, HelpSuccessAndStatusDialogs) {
    QWidget tela;
    tela.resize(800, 600);
    tela.show();
    noProximoDialogo([](Guardado<QDialog> d) {
        EXPECT_EQ(textoDe(d, "tituloAjuda"), QStringLiteral("Sincronização"));
        salvarTela(d, QStringLiteral("ajuda"));
        clicar(d->findChild<QWidget *>("btn ok"));
    });
    AjudaSincronizacaoCloudDialog::show(&tela);

    // Set on the callback's last line, so the check after show proves that the whole callback ran
    // and not merely that show returned.
    bool fechou = false;
    noProximoDialogo([&](Guardado<QDialog> d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("dialog carga inicial concluida"));
        salvarTela(d, QStringLiteral("sucesso"));
        QTest::keyClick(d, Qt::Key_Escape);
        // Gives a close caused by Esc time to take effect. Without the wait the visibility check
        // could pass too early.
        QTest::qWait(20);
        EXPECT_TRUE(d->isVisible());  // only OK closes it
        clicar(d->findChild<QWidget *>("btn ok dialog carga inicial concluida"));
        fechou = true;
    });
    SincronizacaoHabilitadaSuccessDialog::show(&tela);
    EXPECT_TRUE(fechou);

    AppController app;
    BaseCentralizadaDto dto;
    dto.ativada = true;
    // The same data serves both cases below. The error text stays set even when the status is
    // sincronizado, which shows that the status decides whether the message appears.
    dto.mensagemErro = QStringLiteral("Erro ao buscar dados da nuvem.\nErro: \"Resposta vazia.\"");
    dto.dataUltimaSincronizacao = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    app.setBaseCentralizada(dto);
    struct Caso {
        EnumStatusCloud status;
        QString titulo;
        bool mostraErro;
    };
    for (const Caso &c : {Caso{EnumStatusCloud::erro, "Erro na sincronização", true},
                          Caso{EnumStatusCloud::sincronizado, "Sincronizado", false}}) {
        app.baseCentralizada.setStatus(c.status);
        noProximoDialogo([&](Guardado<QDialog> d) {
            auto *dd = qobject_cast<DefaultDialog *>(d);
            ASSERT_TRUE(dd);
            EXPECT_EQ(dd->options().title, c.titulo);
            // findChild also finds hidden widgets, so for sincronizado the label must not exist at
            // all.
            EXPECT_EQ(d->findChild<QLabel *>("mensagemErroSincronizacao") != nullptr, c.mostraErro);
            EXPECT_EQ(textoDe(d, "ultimaSincronizacao"), QStringLiteral("Última sincronização: 05/03/2024 14:07"));
            salvarTela(d, QStringLiteral("status_") + nomeStatusCloud(c.status));
            clicar(d->findChild<QWidget *>("btn ok"));
        });
        StatusSincronizacaoCloudDialog::show(&tela, &app);
    }
}

// Covers both ways out of the interrupted load: an abort that fails once and then succeeds, and a
// retry.
TEST(DialogosNuvem, AnInterruptedLoadIsRetriedOrAborted) {
    QWidget tela;
    tela.resize(800, 600);
    tela.show();
    // A failing abort leaves the dialog open; a good one closes it.
    int abortos = 0;
    noProximoDialogo([&](Guardado<QDialog> d) {
        salvarTela(d, QStringLiteral("carga_interrompida"));
        // Armed before the click, because the error dialog opens as a consequence of it. The text
        // is filled in later, hence the wait below.
        auto erro = ui_teste::fecharProximoErro();
        clicar(d->findChild<QWidget *>("abortar"));
        ASSERT_TRUE(aguardar([&] { return !erro->isEmpty(); }));
        EXPECT_EQ(*erro, QStringLiteral("Arquivo de backup não encontrado."));
        EXPECT_TRUE(d->isVisible());
        clicar(d->findChild<QWidget *>("abortar"));
    });
    CancelarSincronizacaoDialog::show(
        &tela, [](LoadingDialogController &) {},
        [&] {
            // The first abort throws and the second returns normally. With one click for each the
            // counter ends at 2, which also shows that a failed abort can be repeated.
            if (++abortos == 1) throw AppException(QStringLiteral("Arquivo de backup não encontrado."));
        });
    EXPECT_EQ(abortos, 2);

    // A retry closes the dialog before it runs.
    std::atomic<bool> dialogoAbertoDurante{true};
    noProximoDialogo([](QDialog *d) { clicar(d->findChild<QWidget *>("tentarNovamente")); });
    QPointer<QWidget> interrompido;
    CancelarSincronizacaoDialog::show(
        &tela,
        [&](LoadingDialogController &c) {
            c.setMessage(QStringLiteral("Ativando..."));
            bool aberto = false;
            // Widgets may only be inspected on the GUI thread, so the search is posted there and
            // this thread waits for it. The wait keeps the captured local alive, and it would
            // deadlock if the callback already ran on the GUI thread.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (w->objectName() == "CancelarSincronizacaoDialog" && w->isVisible()) aberto = true;
                },
                Qt::BlockingQueuedConnection);
            dialogoAbertoDurante = aberto;
        },
        [] {});
    EXPECT_FALSE(dialogoAbertoDurante.load());
}

// Holds the cloud's answer halfway through a pass and checks that clicks and animation still work
// meanwhile, which they could not if the GUI thread were waiting on the network.
TEST(StatusCloud, TheScreenAnswersWhileAPassWaitsOnTheCloud) {
    NuvemDosGravadores nuvem;
    Terminal t(QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a"));
    t.ligar();
    // Gives the pass something to send, so that it reaches the endpoint held below.
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", t.idDispositivo}});
    int toques = 0;
    StatusSincronizacaoCloudIcon icone(t.app->baseCentralizada.displayStatusCloud(), std::nullopt, [&] { ++toques; });
    // The notifier must stay in a variable: destroying it ends the subscription. Declared after
    // the icon, it is destroyed first and cannot call into an icon that is gone.
    QPropertyNotifier segue = t.app->baseCentralizada.bindableDisplayStatusCloud().addNotifier(
        [&] { icone.setStatus(t.app->baseCentralizada.displayStatusCloud()); });
    icone.show();
    // The hold is placed before the pass starts, otherwise the request could go through before it.
    nuvem.travar("/sangria");
    t.motor->sync();
    ASSERT_TRUE(nuvem.aguardarTravada());
    ASSERT_TRUE(aguardar([&] { return icone.findChild<StatusSincronizandoCloudAnimationIcon *>() != nullptr; }));
    const Guardado gira = icone.findChild<StatusSincronizandoCloudAnimationIcon *>();
    const qreal antes = gira->angulo();
    clicar(icone.findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon")));
    EXPECT_EQ(toques, 1);
    QTest::qWait(100);
    EXPECT_NE(gira->angulo(), antes);
    salvarTela(&icone, QStringLiteral("icone_enviando"));
    // Confirms that the click and the turning above happened while the pass was still running.
    EXPECT_TRUE(t.motor->ocupado());
    nuvem.liberar();
    // The pass has to finish before the database is closed at the end of the test.
    ASSERT_TRUE(aguardar([&] { return !t.motor->ocupado(); }));
    ASSERT_TRUE(aguardar([&] { return icone.status() == EnumStatusCloud::sincronizado; }));
    SQFLiteHelper::closeDb();
}

// A refused entry must hold back the ones behind it, and the dialog opened from the icon must say
// which entry that is.
TEST(StatusCloud, AnEntryTheCloudRefusesKeepsTheQueueAndTheStatusDialogNamesIt) {
    NuvemDosGravadores nuvem;
    Terminal t(QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a"));
    t.ligar();
    BancoReal::inserir("sangria", "s-recusada", {{"id_dispositivo", t.idDispositivo}});
    BancoReal::inserir("suprimento", "p1", {{"id_dispositivo", t.idDispositivo}});
    nuvem.forcar("POST", "/sangria", 400, 2, {{"message", "Valor da sangria inválido."}});
    t.passar();
    t.passar();
    // After two passes both entries are still queued in their original order. The zero count below
    // shows that suprimento was not sent ahead of the refused sangria.
    EXPECT_EQ(BancoReal::fila(), (QStringList{"sangria/s-recusada/insert", "suprimento/p1/insert"}));
    EXPECT_EQ(nuvem.contar("POST", "/suprimento"), 0u);

    QWidget tela;
    tela.resize(800, 600);
    tela.show();
    StatusSincronizacaoCloudIcon icone(t.app->baseCentralizada.displayStatusCloud(), std::nullopt,
                                       [&] { StatusSincronizacaoCloudDialog::show(&tela, t.app.get()); });
    // Reparenting hides a widget, so show comes after it. The icon is declared after the window
    // and is destroyed first, which removes it from its parent before the parent deletes its
    // children.
    icone.setParent(&tela);
    icone.show();
    QString mostrado;
    noProximoDialogo([&](Guardado<QDialog> d) {
        mostrado = textoDe(d, "mensagemErroSincronizacao");
        salvarTela(d, QStringLiteral("status_envio_recusado"));
        clicar(d->findChild<QWidget *>("btn ok"));
    });
    // The press action opens the modal dialog inside this click, so the call returns only after
    // the dialog has closed and the text has been captured.
    clicar(icone.findChild<QToolButton *>(QStringLiteral("StatusSincronizacaoCloudIcon")));
    // Only the beginning and the end of the message are fixed here, leaving room for text between
    // them.
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("Erro ao enviar dados para a nuvem.\nErro: \"Valor da sangria inválido.\"")))
        << mostrado.toStdString();
    EXPECT_TRUE(mostrado.endsWith(QStringLiteral("\nO envio está parado em: registros de sangria, registro s-recusada.")))
        << mostrado.toStdString();
    SQFLiteHelper::closeDb();
}
