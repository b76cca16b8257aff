/*
 * Builds the settings page from two shared cards, the password and the linked devices, placed in a
 * ScaffoldForm that works on the controller. Typed text goes straight to the controller, and
 * saving runs through gravacao_na_nuvem. Adding and removing devices is left to the vinculacao_app
 * flows, after which the rows are rebuilt from controller_->dispositivos. A notifier on
 * controller_->loading refreshes the field and the rows when a load ends.
 */
#include "app/modules/busca_preco/pages/busca_preco_page.h"

#include "app/modules/busca_preco/pages/vinculacao_app_widgets.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/string_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kNomeApp = SQFLiteHelper::nomeAppBuscaPreco();
}  // namespace

BuscaPrecoPage::BuscaPrecoPage(std::shared_ptr<BuscaPrecoController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // The card builder sets senha_ through a reference parameter. The lambdas capture this because
    // senha_ is still null here, and they read it only when they run. The answer of
    // setMostrarSenha is negated: true leads to setObscureText(false).
    auto *autenticacao = vinculacao_app::cartaoAutenticacao(
        kNomeApp, senha_, [](const QString &t) { return BuscaPrecoController::validarSenha(t); },
        [this] { senha_->setObscureText(!controller_->setMostrarSenha()); },
        [this](const QString &t) {
            controller_->setSenha(t);
            controller_->formChanged = true;
        });
    // Sets adicionar_, lista_ and listaLayout_, so it has to come before the first
    // preencherLista().
    auto *dispositivos = vinculacao_app::cartaoDispositivos(adicionar_, lista_, listaLayout_, [this] { vincularDispositivo(); });

    auto *ajuda = new QToolButton;
    app_icons::setButtonIcon(ajuda, AppIcon::helpOutline);
    ajuda->setToolTip(QStringLiteral("Ajuda"));
    connect(ajuda, &QToolButton::clicked, this, [this] {
        ConfirmDialog::ok(this,
                          QStringLiteral("O Ulvista é um aplicativo externo que funciona em conjunto com leitor de código de "
                                         "barras. Contate o suporte para mais informações.\n\nPara vincular o aplicativo é "
                                         "necessário: \n• Cadastrar uma senha de Autenticação para ser utilizada no acesso às "
                                         "configurações do Ulvista.\n• Informar o código de vinculação gerado pelo aplicativo."),
                          kNomeApp);
    });
    scaffold_ = new ScaffoldForm(kNomeApp, controller_.get(), {autenticacao, dispositivos},
                                 ScaffoldForm::Options{.extraActions = {ajuda},
                                                       .onSave = [this] { gravacao_na_nuvem::salvarConfiguracao(this, controller_); }});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
    // Needed for the first display: addNotifier does not run its callback on registration, only on
    // later changes.
    preencherLista();
    // The subscription lasts only as long as the QPropertyNotifier object, hence the shared
    // pointer that the lambda below holds. The change to true is skipped, since the data is ready
    // only when loading goes back to false.
    auto notifier = std::make_shared<QPropertyNotifier>(controller_->loading.addNotifier([this] {
        if (controller_->loading.value()) return;
        senha_->edit()->setTextSilently(controller_->configStore->senha.value());
        preencherLista();
    }));
    connect(this, &QObject::destroyed, [notifier] {});  // held while the page lives
}

void BuscaPrecoPage::preencherLista() {
    std::vector<vinculacao_app::LinhaDispositivo> linhas;
    // Each row's callback holds its own shared pointer to the store, so the store stays alive as
    // long as the row can be clicked.
    for (const auto &store : controller_->dispositivos.value())
        linhas.push_back({store->nomeDispositivo.value(), [this, store] { remover(store); }});
    vinculacao_app::preencherDispositivos(listaLayout_, linhas);
}

void BuscaPrecoPage::remover(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store) {
    vinculacao_app::removerDispositivo(this, store, controller_);
    // Runs after a refusal or a failure too; the rebuilt rows are then the same as before.
    preencherLista();
}

std::optional<QVariantMap> BuscaPrecoPage::dialogoVinculacao(QWidget *ctx) {
    return vinculacao_app::dialogoVinculacao(ctx, kNomeApp, QStringLiteral("VinculacaoBuscaPreco"));
}

void BuscaPrecoPage::vincularDispositivo() {
    // The DTO type is spelled out because no argument lets the compiler deduce it; the controller
    // type is deduced.
    vinculacao_app::vincularDispositivo<BuscaPrecoVinculacaoDto>(this, kNomeApp, QStringLiteral("VinculacaoBuscaPreco"), controller_);
    preencherLista();
}
