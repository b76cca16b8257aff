#include "app/modules/configuracoes/configuracoes_atualizacao.h"

#include "app/shared/components/dialogs/app_updating_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QPointer>

namespace {
QString texto(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &err) {
        return QString::fromUtf8(err.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}
}  // namespace

ConfiguracoesAtualizacao::ConfiguracoesAtualizacao(AutoUpdatePlugin &plugin, Historico historicoVersoes,
                                                   QObject *parent)
    : QObject(parent), plugin_(plugin), historico_(std::move(historicoVersoes)) {
    confirmar = [this](QWidget *ctx, const QString &versao) { return perguntar(ctx, versao, historico_); };
    mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
}

bool ConfiguracoesAtualizacao::perguntar(QWidget *ctx, const QString &versao, const Historico &historico) {
    auto *corpo = new QLabel(QStringLiteral("Atualizar para a versão ") + versao + QStringLiteral("?"));
    corpo->setWordWrap(true);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Atualização disponível");
    o.forceActionsInline = true;
    o.objectName = QStringLiteral("dialog atualizacao disponivel");
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{
        DialogAction::text(
            QStringLiteral("VER HISTÓRICO DE VERSÕES"), [&historico, &self] {
                if (historico) historico(self);
            },
            QStringLiteral("btn historico")),
        DialogAction::text(QStringLiteral("ATUALIZAR"), [&self] { self->closeWith(true); }, QStringLiteral("btn atualizar")),
    };
    DefaultDialog d(corpo, o, DefaultDialog::hostFor(ctx));
    self = &d;
    return d.execAnswer().toBool();
}

void ConfiguracoesAtualizacao::onUpdate(QWidget *ctx) {
    QPointer<QWidget> c(ctx);
    AutoUpdatePlugin *plugin = &plugin_;
    async::run(
        this, [plugin] { return plugin->latestVersionAvailable(); },
        [this, c](QString versao) {
            if (!c) return;
            if (confirmar(c, versao)) getUpdate(c);
        },
        async::Options().onError([this, c](std::exception_ptr e) { mostrarErro(c, texto(e)); }));
}

void ConfiguracoesAtualizacao::getUpdate(QWidget *ctx) {
    auto *stream = new UpdateProgressStream(this);
    auto *dialog = new AppUpdatingDialog(stream, DefaultDialog::hostFor(ctx));
    dialog->setObjectName(QStringLiteral("AppUpdatingDialog"));
    dialog->open();
    QPointer<AppUpdatingDialog> d(dialog);
    QPointer<UpdateProgressStream> s(stream);
    auto fechar = [this, d, s] {
        if (s) s->close();
        if (d) {
            d->finish();
            modular::Modular::discard(d);
        }
        if (s) modular::Modular::discard(s);
        emit terminado();
    };
    AutoUpdatePlugin *plugin = &plugin_;
    async::run(
        this,
        [plugin, s, self = QPointer<ConfiguracoesAtualizacao>(this)] {
            return plugin->update([s, self](const UpdateProgress &p) {
                async::postToUi(self.data(), [s, p] {
                    if (s) s->add(p.progress, p.downloaded, p.size);
                });
            });
        },
        [fechar](QString) { fechar(); },
        async::Options().onError([this, d, fechar](std::exception_ptr e) {
            // The error over the progress dialog; the progress dialog closes once it is read.
            mostrarErro(d ? static_cast<QWidget *>(d.data()) : nullptr, texto(e));
            fechar();
        }));
}
