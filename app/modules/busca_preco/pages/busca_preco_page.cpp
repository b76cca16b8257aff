#include "app/modules/busca_preco/pages/busca_preco_page.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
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
QLabel *titulo(const QString &t) {
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
const QString kNomeApp = QStringLiteral("Ulvista");
}  // namespace

BuscaPrecoPage::BuscaPrecoPage(std::shared_ptr<BuscaPrecoController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto *autenticacao = new QFrame;
    autenticacao->setFrameShape(QFrame::StyledPanel);
    auto *col1 = new QVBoxLayout(autenticacao);
    col1->addWidget(titulo(QStringLiteral("Autenticação")));
    senha_ = new SenhaFormFieldWidget({.text = {},
                                       .label = QStringLiteral("Senha"),
                                       .required = true,
                                       .validator = [](const QString &t) { return BuscaPrecoController::validarSenha(t); },
                                       .onToggleVisibility = [this] { senha_->setObscureText(!controller_->setMostrarSenha()); },
                                       .onChanged = [this](const QString &t) {
                                           controller_->setSenha(t);
                                           controller_->formChanged = true;
                                       },
                                       .maxLength = 4,
                                       .hideCounter = true});
    senha_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), senha_->edit()));
    col1->addWidget(senha_);
    auto *texto = new QLabel(QStringLiteral("Cadastre a senha que será utilizada para acessar as configurações do aplicativo <b>") +
                             kNomeApp + QStringLiteral(".</b>"));
    texto->setWordWrap(true);
    col1->addWidget(texto);

    auto *dispositivos = new QFrame;
    dispositivos->setFrameShape(QFrame::StyledPanel);
    auto *col2 = new QVBoxLayout(dispositivos);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(titulo(QStringLiteral("Dispositivos vinculados")));
    adicionar_ = new QToolButton;
    adicionar_->setText(QStringLiteral("+"));
    adicionar_->setToolTip(QStringLiteral("Clique para adicionar um novo dispositivo"));
    connect(adicionar_, &QToolButton::clicked, this, [this] { vincularDispositivo(); });
    cabecalho->addStretch();
    cabecalho->addWidget(adicionar_);
    col2->addLayout(cabecalho);
    lista_ = new QWidget;
    listaLayout_ = new QVBoxLayout(lista_);
    listaLayout_->setContentsMargins(0, 0, 0, 0);
    col2->addWidget(lista_);

    auto *ajuda = new QToolButton;
    ajuda->setText(QStringLiteral("?"));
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
                                 ScaffoldForm::Options{.extraActions = {ajuda}});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold_);
    preencherLista();
    auto *notifier = new QPropertyNotifier(controller_->loading.addNotifier([this] {
        if (controller_->loading.value()) return;
        senha_->edit()->setTextSilently(controller_->configStore->senha.value());
        preencherLista();
    }));
    connect(this, &QObject::destroyed, [notifier] { delete notifier; });
}

void BuscaPrecoPage::preencherLista() {
    while (QLayoutItem *item = listaLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto &lista = controller_->dispositivos.value();
    if (lista.empty()) {
        listaLayout_->addWidget(new QLabel(QStringLiteral("Nenhum dispositivo vinculado.")));
        return;
    }
    for (const auto &store : lista) {
        auto *linha = new QWidget;
        auto *l = new QHBoxLayout(linha);
        const QString nome = store->nomeDispositivo.value();
        auto *avatar = new QLabel(nome.left(1).toUpper());
        avatar->setFixedSize(28, 28);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("border-radius: 14px; background: #e0e0e0;"));
        l->addWidget(avatar);
        l->addWidget(new QLabel(nome), 1);
        auto *remover = new QToolButton;
        remover->setText(QStringLiteral("✕"));
        remover->setObjectName(QStringLiteral("remover"));
        connect(remover, &QToolButton::clicked, this, [this, store] { this->remover(store); });
        l->addWidget(remover);
        listaLayout_->addWidget(linha);
    }
}

void BuscaPrecoPage::remover(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store) {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Remover dispositivo"),
                                QStringLiteral("Você deseja remover o dispositivo \"%1\"?").arg(store->nomeDispositivo.value()),
                                QStringLiteral("REMOVER")))
        return;
    try {
        controller_->desvincularBuscaPreco(store);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QString::fromUtf8(e.what()));
    }
    preencherLista();
}

std::optional<QVariantMap> BuscaPrecoPage::dialogoVinculacao(QWidget *ctx) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    auto obrigatorio = [](const QString &t) -> std::optional<QString> {
        if (ext::isNullOrWhiteSpace(t)) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    FormTextField *codigo = nullptr;
    codigo = new FormTextField({.label = QStringLiteral("Código de vinculação"),
                                .required = true,
                                .validator = obrigatorio,
                                .onChanged = [&codigo](const QString &t) {
                                    if (t != t.toUpper()) codigo->setText(t.toUpper());
                                },
                                .objectName = QStringLiteral("codigo")});
    auto *nome = new FormTextField({.label = QStringLiteral("Nome do dispositivo"),
                                    .required = true,
                                    .validator = obrigatorio,
                                    .objectName = QStringLiteral("nome")});
    col->addWidget(codigo);
    col->addWidget(new QLabel(QStringLiteral("Informe o código apresentado no aplicativo.")));
    col->addWidget(nome);
    DefaultDialog *self = nullptr;
    DefaultDialog dialog(conteudo,
                         DefaultDialogOptions{.title = kNomeApp,
                                              .actions = QList<DialogAction>{DialogAction::text(
                                                  QStringLiteral("VINCULAR"),
                                                  [&] {
                                                      form::setValidateAlways(conteudo, true);
                                                      if (!form::validate(conteudo)) return;
                                                      self->closeWith(QVariantMap{{"codigo", codigo->text()}, {"nome", nome->text()}});
                                                  },
                                                  QStringLiteral("VINCULAR"))},
                                              .objectName = QStringLiteral("VinculacaoBuscaPreco")},
                         DefaultDialog::hostFor(ctx));
    self = &dialog;
    DefaultDialog::runModal(&dialog);
    if (!dialog.answer().isValid()) return std::nullopt;
    return dialog.answer().toMap();
}

void BuscaPrecoPage::vincularDispositivo() {
    std::optional<QVariantMap> resposta;
    try {
        resposta = dialogoVinculacao(this);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!resposta) return;
    const QString codigo = resposta->value("codigo").toString(), nome = resposta->value("nome").toString();
    try {
        auto c = controller_;
        BuscaPrecoVinculacaoDto d = LoadingDialog::inProgress<BuscaPrecoVinculacaoDto>(
            this, QStringLiteral("Conectando dispositivo..."),
            [c, codigo](LoadingDialogController &) { return c->vincularDispositivo(codigo); });
        d.nomeDispositivo = nome;
        controller_->salvarVinculacao(d);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, QStringLiteral("Erro ao vincular dispositivo: ") + QString::fromUtf8(e.what()));
    }
    preencherLista();
}
