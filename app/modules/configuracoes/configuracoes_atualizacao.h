#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AutoUpdatePlugin;
class QWidget;

// "Atualização disponível": the question naming the latest version, then the
// installer's download behind its progress dialog.
class ConfiguracoesAtualizacao : public QObject {
    Q_OBJECT
public:
    // historicoVersoes opens the version history over the widget it is given.
    using Historico = std::function<void(QWidget *sobre)>;
    ConfiguracoesAtualizacao(AutoUpdatePlugin &plugin, Historico historicoVersoes, QObject *parent = nullptr);

    // Asks the version, then the question; "ATUALIZAR" starts the download.
    void onUpdate(QWidget *ctx);
    void getUpdate(QWidget *ctx);

    // The question: true only for "ATUALIZAR". "VER HISTÓRICO DE VERSÕES"
    // opens the history over it and leaves it open.
    static bool perguntar(QWidget *ctx, const QString &versao, const Historico &historico);

    // Replaceable in tests: the question and the error dialog.
    std::function<bool(QWidget *, const QString &)> confirmar;
    std::function<void(QWidget *, const QString &)> mostrarErro;

signals:
    // The download ended (installer started, or the error was shown and the progress dialog closed).
    void terminado();

private:
    AutoUpdatePlugin &plugin_;
    Historico historico_;
};
