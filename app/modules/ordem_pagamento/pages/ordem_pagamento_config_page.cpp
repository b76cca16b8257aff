/*
 * Shows the POS apps linked for payment orders and lets the user link, name and remove them. The
 * controller's properties drive the display: a new list rebuilds the rows, while the busy flag
 * switches between the loading view and the content. Linking and removing run their slow call
 * inside a loading dialog and go on only after it returns. Exceptions caught on the way end in an
 * error dialog.
 */
#include "app/modules/ordem_pagamento/pages/ordem_pagamento_config_page.h"

#include "app/modules/pagamento_integrado/dialogs/pagamento_integrado_dialogs.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// AppException carries its text as a QString; for other exceptions what() is read as UTF-8.
QString texto(const std::exception &e) {
    if (const auto *a = dynamic_cast<const AppException *>(&e)) return a->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

OrdemPagamentoConfigPage::OrdemPagamentoConfigPage(std::shared_ptr<OrdemPagamentoConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Ordem de Pagamento")));
    auto *body = new QWidget;
    stack_ = new QStackedLayout(body);
    // The order of the two addWidget calls matters: the loading view becomes index 0 and the
    // content index 1, the numbers that setCurrentIndex gets below.
    stack_->addWidget(new LoadWidget(true, QString(), true));
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *titulo = new QLabel(QStringLiteral("POS's vinculados:"));
    titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::DemiBold));
    col->addWidget(titulo);
    lista_ = new QVBoxLayout;
    col->addLayout(lista_);
    col->addStretch(1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(botaoVincularPOS([this] { vincularPOS(); }));
    col->addLayout(rodape);
    stack_->addWidget(conteudo);
    layout->addWidget(body, 1);

    // The rows follow the list only: the busy flag just flips the page.
    n1_ = controller_->isLoading.addNotifier([this] { stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1); });
    n2_ = controller_->possVinculados.addNotifier([this] { refresh(); });
    // The notifiers fire on later changes only, so the first state has to be drawn by hand.
    refresh();
    // Loading waits for the event loop, so the constructor returns first. With this page as
    // context, the call is dropped if the page is destroyed before then. Errors are caught here
    // because an exception must not pass through Qt's event loop.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, texto(e));
        }
    });
}

// Rebuilds every row from the controller's current list instead of patching single rows; an empty
// list gets a notice in their place.
void OrdemPagamentoConfigPage::refresh() {
    stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
    limparLista(lista_);
    const auto lista = controller_->possVinculados.value();
    if (lista.isEmpty()) lista_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum POS vinculado.")));
    // Each row's button holds its own DTO, taken when the row is built, so it does not depend on
    // the store object staying in the list.
    for (const auto &p : lista)
        lista_->addWidget(linhaDispositivoVinculado(p->nome.value(), [this, pos = p->toDto()] { remover(pos); }));
}

void OrdemPagamentoConfigPage::vincularPOS() {
    const auto codigo = AdicionarNovoDispositivoDialog::show(this, QStringLiteral("Ordem de Pagamento"));
    // A closed dialog or a blank code ends here, before anything is sent.
    if (!codigo || codigo->trimmed().isEmpty()) return;
    try {
        // The job holds its own share of the controller and a copy of the code, and uses nothing
        // of the page.
        const auto pos = LoadingDialog::inProgress<OrdemPagamentoConfigPosDto>(
            this, QStringLiteral("Conectando POS..."),
            [c = controller_, codigo = *codigo](LoadingDialogController &) { return c->vincularPOS(codigo); });
        std::vector<OrdemPagamentoConfigPosDto> atuais;
        for (const auto &a : controller_->possVinculados.value()) atuais.push_back(a->toDto());
        // Pointers are taken only once atuais is complete, since a push_back may reallocate and
        // leave earlier ones dangling. atuais must also outlive the naming dialog.
        std::vector<const IDispositivoPOSVinculado *> vinculados;
        for (const auto &a : atuais) vinculados.push_back(&a);
        const auto nome = NomearAplicativoConectadoDialog::show(this, vinculados, pos);
        // The POS is linked by now: closing the dialog or leaving the name blank only skips the
        // renaming.
        if (nome && !nome->trimmed().isEmpty()) controller_->nomear(pos, *nome);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, texto(e));
    }
}

void OrdemPagamentoConfigPage::remover(const OrdemPagamentoConfigPosDto &pos) {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Remover POS"),
                                QStringLiteral("Você deseja remover o POS \"%1\"?").arg(pos.nome), QStringLiteral("REMOVER")))
        return;
    try {
        // The job has no result of its own; the bool is there to give inProgress a type to return.
        LoadingDialog::inProgress<bool>(this, QStringLiteral("Removendo POS..."), [c = controller_, pos](LoadingDialogController &) {
            c->desvincularPOS(pos);
            return true;
        });
        // Reached only when the unlinking did not throw, so after a failure the row stays and the
        // user can try again.
        controller_->removerDaLista(pos);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, texto(e));
    }
}
