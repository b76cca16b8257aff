#include "platform/engine/engine.h"
#include "runner/runner_window.h"
#include "runner/single_instance.h"
#include "runner/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString uniqueName() { return "zantrel-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Answers the next question box with `button`, remembering what it said.
struct BoxAnswer {
    QString title, text, yesText, noText;
    bool seen = false;
};

void answerNextBox(QMessageBox::StandardButton button, BoxAnswer *seen) {
    QTimer::singleShot(0, [button, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(button, seen);  // not up yet
            return;
        }
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->yesText = box->button(QMessageBox::Yes)->text().remove('&');
        seen->noText = box->button(QMessageBox::No)->text().remove('&');
        box->button(button)->click();
    });
}

}  // namespace

TEST(RunnerWindow, TitleGeometryAndMinimumSize) {
    runner::RunnerWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Zantrel 16.4.0");
    EXPECT_EQ(window.pos(), QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_EQ(window.minimumSize(), QSize(400, 480));
}

TEST(RunnerWindow, CloseAsksAndOnlyYesExits) {
    runner::installTranslations(*qApp);
    runner::RunnerWindow window;
    window.show();
    QSignalSpy exits(&window, &runner::RunnerWindow::exitRequested);

    BoxAnswer no;
    answerNextBox(QMessageBox::No, &no);
    EXPECT_FALSE(window.close());
    ASSERT_TRUE(no.seen);
    EXPECT_EQ(no.title, "Sair");
    EXPECT_EQ(no.text, "Tem certeza que deseja sair do sistema?");
    EXPECT_EQ(no.yesText, "Sim");
    EXPECT_EQ(no.noText, "Não");
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(window.isVisible());

    BoxAnswer yes;
    answerNextBox(QMessageBox::Yes, &yes);
    window.close();
    ASSERT_TRUE(yes.seen);
    ASSERT_EQ(exits.count(), 1);
    EXPECT_EQ(exits.at(0).at(0).toInt(), 0);
}

TEST(RunnerWindow, BringToFrontRestoresFromMinimised) {
    runner::RunnerWindow window;
    window.show();
    window.showMinimized();
    window.bringToFront();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(Startup, EightPluginsInOrderEachAnswering) {
    std::vector<std::string> names;
    for (const auto &p : runner::nativePlugins()) names.push_back(p.registrarName);
    EXPECT_EQ(names, (std::vector<std::string>{"SerialPortPlugin", "UsbSerialPrinterPlugin", "FullScreenPlugin",
                                               "AudioPlugin", "PermissionsPlugin", "CertstorePlugin", "SharePlugin",
                                               "UrlLauncherPlugin"}));
    runner::registerNativePlugins();
    auto *messenger = engine::Engine::instance().messenger();
    for (const char *channel : {"zantrel/serial_port", "zantrel/usb_printer", "zantrel/full_screen", "zantrel/audio",
                                "zantrel/permissions", "Ostrel", "zantrel/share", "zantrel/url_launcher"})
        EXPECT_TRUE(messenger->hasHandler(channel)) << channel;
    engine::Engine::instance().shutdown();
}

TEST(SingleInstance, SecondInProcessAsksTheFirstToRaise) {
    const QString name = uniqueName();
    runner::SingleInstance first(name);
    ASSERT_TRUE(first.tryBecomePrimary());
    QSignalSpy raised(&first, &runner::SingleInstance::raiseRequested);

    runner::SingleInstance second(name);
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(raised.count() == 1 || raised.wait(3000));
}

TEST(SingleInstance, SecondProgramExitsWithOneAndTheFirstKeepsRunning) {
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZANTREL_INSTANCE_NAME", uniqueName());
    env.insert("ZANTREL_DATA_DIR", data.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(ZANTREL_BINARY, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // Ready once it listens.
    bool listening = false;
    for (int i = 0; i < 200 && !listening && first.state() == QProcess::Running; ++i) {
        QLocalSocket probe;
        probe.connectToServer(env.value("ZANTREL_INSTANCE_NAME"));
        listening = probe.waitForConnected(50);
        if (!listening) QTest::qWait(50);
    }
    ASSERT_TRUE(listening) << "first start never became ready (exit code " << first.exitCode() << ")";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(ZANTREL_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);

    QTest::qWait(200);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}
