// "Atualização disponível": the question naming the latest version, the
// history opened over it, and a failing download whose progress dialog
// closes only after its error was read.
#include "app/modules/configuracoes/configuracoes_atualizacao.h"
#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class PluginFake : public AutoUpdatePlugin {
public:
    QString latestVersionAvailable() override { return QStringLiteral("16.5.0"); }
    std::optional<QString> minimumVersionNeeded() override { return std::nullopt; }
    bool needUpdate() override { return true; }
    bool hasToUpdate() override { return false; }
    QString update(std::function<void(const UpdateProgress &)> onProgress) override {
        ++downloads;
        onProgress({0.5, 200, 100});
        throw AppException(QStringLiteral("Falha ao baixar o instalador."));
    }
    QString downloadFileName() override { return QStringLiteral("zantrel.run"); }
    QString pathDownload() override { return QStringLiteral("/tmp"); }
    std::atomic<int> downloads{0};
};

DefaultDialog *dialogoVisivel(const QString &nome) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<DefaultDialog *>(w); d && d->isVisible() && d->objectName() == nome) return d;
    return nullptr;
}

bool progressoAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<AppUpdatingDialog *>(w) && w->isVisible()) return true;
    return false;
}

// Runs `acao` once the named dialog shows, from whatever event loop is running then.
void quandoAbrir(const QString &nome, std::function<void(DefaultDialog *)> acao) {
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, nome, acao] {
        auto *d = dialogoVisivel(nome);
        if (!d) return;
        t->stop();
        t->deleteLater();
        acao(d);
    });
    t->start();
}

void esperar(const std::function<bool()> &pronto) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(ConfiguracoesAtualizacao, CancelHistoryAndAFailingDownload) {
    PluginFake plugin;
    int historicos = 0;
    QWidget tela;
    tela.show();
    ConfiguracoesAtualizacao a(plugin, [&historicos](std::function<void()>) { ++historicos; });

    // Cancel: nothing further.
    QString texto;
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&texto](DefaultDialog *d) {
        for (auto *l : d->findChildren<QLabel *>()) texto += l->text() + QLatin1Char('|');
        d->reject();
    });
    EXPECT_FALSE(ConfiguracoesAtualizacao::perguntar(&tela, plugin.latestVersionAvailable(), [&historicos](auto) { ++historicos; }));
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualizar para a versão 16.5.0?"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Atualização disponível")));

    // The history over the question, which stays open; then "ATUALIZAR" starts
    // the download, whose failure is shown while the progress dialog is still up.
    bool abertoNoErro = false;
    QString erro;
    a.mostrarErro = [&](QWidget *, const QString &m) {
        erro = m;
        abertoNoErro = progressoAberto();
    };
    bool aindaAberto = false;
    quandoAbrir(QStringLiteral("dialog atualizacao disponivel"), [&aindaAberto](DefaultDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("btn historico"))->click();
        aindaAberto = d->isVisible();
        d->findChild<QPushButton *>(QStringLiteral("btn atualizar"))->click();
    });
    bool terminou = false;
    QObject::connect(&a, &ConfiguracoesAtualizacao::terminado, [&terminou] { terminou = true; });
    a.onUpdate(&tela);
    esperar([&terminou] { return terminou; });
    EXPECT_TRUE(terminou);
    EXPECT_EQ(historicos, 1);
    EXPECT_TRUE(aindaAberto);
    EXPECT_EQ(plugin.downloads.load(), 1);
    EXPECT_EQ(erro, QStringLiteral("Falha ao baixar o instalador."));
    EXPECT_TRUE(abertoNoErro);
    QCoreApplication::processEvents();
    EXPECT_FALSE(progressoAberto());
}

}  // namespace
