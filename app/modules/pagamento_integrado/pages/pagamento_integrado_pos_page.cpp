/*
 * Shows this device's name and its linked POS apps, and runs the link, remove and rename dialogs.
 * The controller's properties are the only source of what is drawn: user actions go to the
 * controller, and its property changes come back through notifiers that redraw the page. Linking
 * goes in order: ask for the code, connect through a fresh hub, name the app, then save.
 * Exceptions from these operations end in an error dialog, so the page stays usable.
 */
#include "app/modules/pagamento_integrado/pages/pagamento_integrado_pos_page.h"

#include "app/modules/pagamento_integrado/dialogs/pagamento_integrado_dialogs.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_services.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PagamentoIntegradoPOSPage::PagamentoIntegradoPOSPage(std::shared_ptr<PagamentoIntegradoPOSController> controller,
                                                     std::function<std::shared_ptr<PagamentoHub>()> novoHub, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), novoHub_(std::move(novoHub)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Pagamento Integrado")));
    auto *body = new QWidget;
    stack_ = new QStackedLayout(body);
    // Must be added first: the page switches by position, with index 0 as the loading view and
    // index 1 as the content added further down.
    stack_->addWidget(new LoadWidget(true, QString(), true));

    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *linha = new QHBoxLayout;
    auto *campo = new QVBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("Nome deste dispositivo")));
    nome_ = new QLineEdit;
    nome_->setObjectName(QStringLiteral("nome dispositivo"));
    nome_->setReadOnly(true);
    nome_->setEnabled(false);
    campo->addWidget(nome_);
    linha->addLayout(campo, 1);
    auto *editar = new QPushButton(QStringLiteral("EDITAR"));
    editar->setObjectName(QStringLiteral("editar"));
    connect(editar, &QPushButton::clicked, this, [this] { editarNome(); });
    linha->addWidget(editar, 0, Qt::AlignBottom);
    col->addLayout(linha);
    auto *dica = new QLabel(QStringLiteral("Nome que será exibido no aplicativo \"Pagamento Integrado\"."));
    dica->setStyleSheet(QStringLiteral("color: palette(mid); font-size: 11px;"));
    col->addWidget(dica);
    auto *divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    col->addWidget(divisor);
    auto *titulo = new QLabel(QStringLiteral("POS's vinculados"));
    titulo->setFont(AppTheme::font(TextStyle::titleMedium, QFont::DemiBold));
    col->addWidget(titulo);
    lista_ = new QVBoxLayout;
    // Kept as a layout of its own so that the rows can be cleared and rebuilt without touching the
    // title above or the button below.
    col->addLayout(lista_);
    col->addStretch(1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(botaoVincularPOS([this] { vincularPOS(); }));
    col->addLayout(rodape);
    stack_->addWidget(conteudo);
    layout->addWidget(body, 1);

    // The rows follow the list only: the busy flag and the name touch nothing else.
    n1_ = controller_->isLoading.addNotifier([this] { stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1); });
    // The notifiers are members because a QPropertyNotifier unsubscribes when destroyed; these
    // callbacks hold `this` and so must end with the page.
    n2_ = controller_->aplicativos.addNotifier([this] { refresh(); });
    n3_ = controller_->nomeDispositivo.addNotifier([this] { nome_->setText(controller_->nomeDispositivo.value()); });
    // Registering a notifier does not call it, so the values already in the controller are drawn
    // here.
    refresh();
    // Deferred to the event loop so that the constructor returns before loading starts. With
    // `this` as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        try {
            controller_->load();
        } catch (const std::exception &e) {
            ErrorDialog::show(this, QString::fromUtf8(e.what()));
        }
    });
}

// Redraws from the controller's current values: the old rows are cleared first, so repeated calls
// never add duplicates. An empty list gives the placeholder row and no others.
void PagamentoIntegradoPOSPage::refresh() {
    stack_->setCurrentIndex(controller_->isLoading.value() ? 0 : 1);
    nome_->setText(controller_->nomeDispositivo.value());
    limparLista(lista_);
    const auto aplicativos = controller_->aplicativos.value();
    if (aplicativos.isEmpty()) lista_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum POS vinculado.")));
    for (const auto &p : aplicativos) {
        // The callback keeps its own copy of the record, since the click comes long after the loop
        // variable is gone.
        auto *linha = linhaDispositivoVinculado(p.nome, [this, p] { remover(p); });
        linha->setObjectName(QStringLiteral("pos ") + p.serial);
        lista_->addWidget(linha);
    }
}

void PagamentoIntegradoPOSPage::vincularPOS() {
    const auto codigo = AdicionarNovoDispositivoDialog::show(this, QStringLiteral("Pagamento Integrado"));
    // A closed dialog and a blank code both end the action before a hub is created.
    if (!codigo || codigo->trimmed().isEmpty()) return;
    try {
        // The hub answers through its own socket while the loop runs; the
        // record then goes to the cloud from a worker.
        const POSHubDto pos = LoadingDialog::inProgressOnUi<POSHubDto>(
            this, QStringLiteral("Conectando POS..."), [this, codigo](LoadingDialogController &) {
                // The service is local to this lambda; waiting for the result here keeps it alive
                // until the connection has finished.
                PagamentoHubConexaoPOSService servico(novoHub_());
                return modular::Modular::waitFor(servico.vincularPOS(codigo->toUpper()));
            });
        // `vinculados` holds pointers into this list, so it must stay alive and unchanged until
        // the naming dialog returns.
        const auto atuais = controller_->aplicativos.value();
        std::vector<const IDispositivoPOSVinculado *> vinculados;
        for (const auto &a : atuais) vinculados.push_back(&a);
        const auto nome = NomearAplicativoConectadoDialog::show(this, vinculados, pos);
        // Nothing is saved before this point: leaving the naming dialog without a name drops the
        // link although the POS has already answered.
        if (nome) LoadingDialog::emEtapas(this, QStringLiteral("Conectando POS..."), controller_->novoPOS(pos, *nome));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}

// Asks first, and deletes only on confirmation. The row is not removed here; it goes when the
// controller's list changes and its notifier redraws.
void PagamentoIntegradoPOSPage::remover(const PagamentoIntegradoPOSDto &pos) {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Remover POS"),
                                QStringLiteral("Você deseja remover o POS \"%1\"?").arg(pos.nome), QStringLiteral("REMOVER")))
        return;
    try {
        LoadingDialog::emEtapas(this, QStringLiteral("Removendo aplicativo..."), controller_->exclusao(pos));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}

void PagamentoIntegradoPOSPage::editarNome() {
    QString nome = controller_->nomeDispositivo.value();
    AlterarNomeDispositivoDialog::show(this, nome);
    try {
        LoadingDialog::emEtapas(this, ScaffoldForm::textoSalvando(), controller_->nomeDoDispositivo(nome));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
}
