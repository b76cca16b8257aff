#pragma once

#include "app/shared/api/gravacao_na_nuvem.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SenhaFormFieldWidget;

// The pieces the companion-app settings pages share: the password card, the
// linked-devices card and the link and remove flows.
namespace vinculacao_app {

QLabel *titulo(const QString &texto);
QFrame *cartao();

// The card "Autenticação" with its 4-digit password field.
QFrame *cartaoAutenticacao(const QString &nomeApp, SenhaFormFieldWidget *&senha,
                           std::function<std::optional<QString>(const QString &)> validar,
                           std::function<void()> alternarVisibilidade, std::function<void(const QString &)> mudou);

// The card "Dispositivos vinculados" with its "+" button and list.
QFrame *cartaoDispositivos(QToolButton *&adicionar, QWidget *&lista, QVBoxLayout *&listaLayout, std::function<void()> aoAdicionar);

struct LinhaDispositivo {
    QString nome;
    std::function<void()> remover;
};
void preencherDispositivos(QVBoxLayout *lista, const std::vector<LinhaDispositivo> &linhas);

bool confirmarRemocao(QWidget *ctx, const QString &nome);

// {"codigo", "nome"}, or nothing when cancelled.
std::optional<QVariantMap> dialogoVinculacao(QWidget *ctx, const QString &titulo, const QString &objectName);

// The "+" flow: the link dialog, then the request and the storing of the link
// with the typed name, both behind the progress dialog (the cloud save may
// take as long as the request). C offers vincularDispositivo(codigo),
// gravarVinculacao(dto) and adicionarDispositivo(dto).
template <class Dto, class C>
void vincularDispositivo(QWidget *page, const QString &nomeApp, const QString &objectName, std::shared_ptr<C> c) {
    std::optional<QVariantMap> resposta;
    try {
        resposta = dialogoVinculacao(page, nomeApp, objectName);
    } catch (const std::exception &e) {
        ErrorDialog::show(page, QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!resposta) return;
    const QString codigo = resposta->value("codigo").toString(), nome = resposta->value("nome").toString();
    try {
        const Dto salvo = LoadingDialog::inProgress<Dto>(page, QStringLiteral("Conectando dispositivo..."),
                                                         [c, codigo, nome](LoadingDialogController &) {
                                                             Dto d = c->vincularDispositivo(codigo);
                                                             d.nomeDispositivo = nome;
                                                             return c->gravarVinculacao(std::move(d));
                                                         });
        c->adicionarDispositivo(salvo);
    } catch (const std::exception &e) {
        ErrorDialog::show(page, QStringLiteral("Erro ao vincular dispositivo: ") + QString::fromUtf8(e.what()));
    }
}

// Asks, then deletes the link (`excluir`, on a worker behind the progress:
// the cloud first) and takes it out of the list (`retirar`); a failure goes
// to the error dialog and leaves the link where it was.
void removerDispositivo(QWidget *page, const QString &nome, const std::function<void()> &excluir,
                        const std::function<void()> &retirar);

// The link of `store` removed through the controller C (excluirVinculacao,
// retirarDispositivo), as removerDispositivo does.
template <class Store, class C>
void removerDispositivo(QWidget *page, const std::shared_ptr<Store> &store, std::shared_ptr<C> c) {
    const auto vinculacao = store->toDto();
    removerDispositivo(
        page, store->nomeDispositivo.value(), [c, vinculacao] { c->excluirVinculacao(vinculacao); },
        [c, store] { c->retirarDispositivo(store); });
}

}  // namespace vinculacao_app
