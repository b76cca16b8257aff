#include "app/modules/pesagem_automatica/pages/pesagem_automatica_page.h"

#include "app/modules/busca_preco/pages/vinculacao_app_widgets.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/values/styles/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kNomeApp = SQFLiteHelper::nomeAppPesagemAutomatica();

QPushButton *linhaProduto(const QString &nome) {
    auto *b = new QPushButton;
    b->setObjectName(nome);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    return b;
}

QFrame *divisor() {
    auto *d = new QFrame;
    d->setFrameShape(QFrame::HLine);
    return d;
}
}  // namespace

PesagemAutomaticaPage::PesagemAutomaticaPage(std::shared_ptr<PesagemAutomaticaController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *autenticacao = vinculacao_app::cartaoAutenticacao(
        kNomeApp, senha_, [](const QString &t) { return PesagemAutomaticaController::validarSenha(t); },
        [this] { senha_->setObscureText(!controller_->setMostrarSenha()); },
        [this](const QString &t) {
            controller_->setSenha(t);
            controller_->formChanged = true;
        });

    auto *produtos = vinculacao_app::cartao();
    auto *col = new QVBoxLayout(produtos);
    principal_ = linhaProduto(QStringLiteral("Produto Principal"));
    connect(principal_, &QPushButton::clicked, this, [this] { selecionar(true); });
    col->addWidget(principal_);
    col->addWidget(divisor());
    habilitar_ = new QCheckBox(QStringLiteral("Habilitar buffet livre"));
    connect(habilitar_, &QCheckBox::toggled, this, [this](bool on) {
        controller_->formChanged = true;
        controller_->configStore->setProdutoBuffetLivreHabilitado(on);
        preencher();
    });
    col->addWidget(habilitar_);
    buffet_ = linhaProduto(QStringLiteral("Buffet Livre"));
    connect(buffet_, &QPushButton::clicked, this, [this] { selecionar(false); });
    col->addWidget(buffet_);

    auto *dispositivos = vinculacao_app::cartaoDispositivos(adicionar_, lista_, listaLayout_, [this] {
        vinculacao_app::vincularDispositivo<PesagemAutomaticaVinculacaoDto>(this, kNomeApp,
                                                                            QStringLiteral("VinculacaoPesagemAutomatica"), controller_);
        preencher();
    });

    auto *botaoAjuda = new QToolButton;
    app_icons::setButtonIcon(botaoAjuda, AppIcon::helpOutline);
    botaoAjuda->setToolTip(QStringLiteral("Ajuda"));
    connect(botaoAjuda, &QToolButton::clicked, this, [this] { ajuda(this); });
    scaffold_ = new ScaffoldForm(kNomeApp, controller_.get(), {autenticacao, produtos, dispositivos},
                                 ScaffoldForm::Options{.extraActions = {botaoAjuda},
                                                       .onSave = [this] { gravacao_na_nuvem::salvarConfiguracao(this, controller_); }});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
    preencher();
    auto notifier = std::make_shared<QPropertyNotifier>(controller_->loading.addNotifier([this] {
        if (controller_->loading.value()) return;
        senha_->edit()->setTextSilently(controller_->configStore->senha.value());
        preencher();
    }));
    connect(this, &QObject::destroyed, [notifier] {});  // held while the page lives
}

void PesagemAutomaticaPage::preencher() {
    const auto &store = *controller_->configStore;
    auto texto = [&](const QString &titulo, bool slot) {
        const auto p = store.produtoVivo(slot);
        return titulo + QStringLiteral("\n") + (p ? p->descricaoProduto : QStringLiteral("Selecione um produto")) +
               QStringLiteral("   ›");
    };
    principal_->setText(texto(QStringLiteral("Produto Principal"), true));
    buffet_->setText(texto(QStringLiteral("Buffet Livre"), false));
    const bool buffet = store.produtoBuffetLivreHabilitado.value();
    if (habilitar_->isChecked() != buffet) {
        const QSignalBlocker b(habilitar_);
        habilitar_->setChecked(buffet);
    }
    buffet_->setEnabled(buffet);

    std::vector<vinculacao_app::LinhaDispositivo> linhas;
    for (const auto &d : controller_->dispositivos.value())
        linhas.push_back({d->nomeDispositivo.value(), [this, d] {
                              vinculacao_app::removerDispositivo(this, d, controller_);
                              preencher();
                          }});
    vinculacao_app::preencherDispositivos(listaLayout_, linhas);
}

void PesagemAutomaticaPage::selecionar(bool principal) {
    QPointer<PesagemAutomaticaPage> self(this);
    controller_->selecionarProduto(
        principal,
        [self](const QString &erro) {
            if (self) ErrorDialog::show(self, erro);
        },
        [self] {
            if (self) self->preencher();
        });
}

void PesagemAutomaticaPage::ajuda(QWidget *ctx) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 64, AppTheme::primary()));
    icone->setAlignment(Qt::AlignCenter);
    col->addWidget(icone);
    auto *titulo = vinculacao_app::titulo(kNomeApp);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    for (const QString &t :
         {QStringLiteral("O Brastor é um aplicativo externo que funciona em conjunto com balanças e impressoras. Contate o suporte "
                         "para mais informações."),
          QStringLiteral("Para vincular o aplicativo é necessário: "),
          QStringLiteral("• Cadastrar uma senha de Autenticação para ser utilizada no acesso às configurações do Brastor."),
          QStringLiteral("• Selecionar o(s) produto(s) que será(ão) vendido(s) no app. Por ex.: “Bufê a kg” e “Bufê Livre”."),
          QStringLiteral("• Informar o código de vinculação gerado pelo aplicativo.")}) {
        auto *l = new QLabel(t);
        l->setWordWrap(true);
        col->addWidget(l);
    }
    DefaultDialog *self = nullptr;
    DefaultDialogOptions o;
    o.showCancelButton = false;
    o.width = 420;
    o.objectName = QStringLiteral("AjudaPesagemAutomatica");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("OK"), [&] { self->closeWith(true); }, QStringLiteral("OK"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    self = &d;
    DefaultDialog::runModal(&d);
}
