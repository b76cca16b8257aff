#include "platform/os/desktop.h"
#include "platform/os/main_window.h"
#include "tests/support/url_recorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

TEST(OsDesktop, OpensFilesFoldersAndAddresses) {
    UrlRecorder recorder;
    QTemporaryDir dir;
    const QString file = dir.filePath("nota.xml");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(os::openFile(file));
    EXPECT_TRUE(os::openContainingFolder(file));
    EXPECT_TRUE(os::openUrl(QUrl("https://example.com/x")));
    // Nothing to open: answered false, the desktop never asked.
    EXPECT_FALSE(os::openFile(dir.filePath("nao_existe.xml")));
    EXPECT_FALSE(os::openContainingFolder(dir.filePath("nao_existe.xml")));
    EXPECT_FALSE(os::openUrl(QUrl()));
    EXPECT_FALSE(os::openUrl(QUrl("sem-esquema")));

    ASSERT_EQ(recorder.opened.size(), 3);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(recorder.opened[1], QUrl::fromLocalFile(QDir(dir.path()).absolutePath()));
}

TEST(OsDesktop, ClipboardAndComputerName) {
    os::setClipboardText(QStringLiteral("Pão de queijo"));
    EXPECT_EQ(os::clipboardText(), QStringLiteral("Pão de queijo"));
    EXPECT_FALSE(os::computerName().isEmpty());
}

TEST(OsMainWindow, FullScreenRestoresTheEarlierState) {
    QWidget window;
    window.showMaximized();
    os::setMainWindow(&window);
    EXPECT_EQ(os::mainWindow(), &window);
    ASSERT_TRUE(os::setFullScreen(true));
    EXPECT_TRUE(os::isFullScreen());
    ASSERT_TRUE(os::setFullScreen(false));
    EXPECT_FALSE(os::isFullScreen());
    EXPECT_TRUE(window.isMaximized());
    os::setMainWindow(nullptr);
}
