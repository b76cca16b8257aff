/*
 * Builds the widgets and dialogs for linking a companion app to its devices. The two card builders
 * return a frame and hand the inner widgets back through reference parameters, so a page can
 * update them later. preencherDispositivos redraws the rows in the layout that cartaoDispositivos
 * created. The removal and link flows talk to the user through modal dialogs, and the work on the
 * data comes in as callbacks.
 */
#include "app/modules/busca_preco/pages/vinculacao_app_widgets.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/components/widgets/layout_pieces.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace vinculacao_app {

QLabel *titulo(const QString &t) {
    auto *l = new QLabel(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFrame *cartao() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QFrame *cartaoAutenticacao(const QString &nomeApp, SenhaFormFieldWidget *&senha,
                           std::function<std::optional<QString>(const QString &)> validar,
                           std::function<void()> alternarVisibilidade, std::function<void(const QString &)> mudou) {
    auto *frame = cartao();
    auto *col = new QVBoxLayout(frame);
    col->addWidget(titulo(QStringLiteral("Autenticação")));
    // The page's pointer is set here, through the reference parameter. The field starts empty, and
    // the page fills it once the settings are loaded.
    senha = new SenhaFormFieldWidget({.text = {},
                                      .label = QStringLiteral("Senha"),
                                      .required = true,
                                      .validator = std::move(validar),
                                      .onToggleVisibility = std::move(alternarVisibilidade),
                                      .onChanged = std::move(mudou),
                                      .maxLength = 4,
                                      .hideCounter = true});
    // The pattern has to match the whole text, so "12" is accepted while typing and "12a" or
    // "12345" is refused. Short input passes here, which leaves the check for a complete password
    // to validar. The edit is the validator's parent and deletes it.
    senha->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), senha->edit()));
    col->addWidget(senha);
    auto *texto = new QLabel(QStringLiteral("Cadastre a senha que será utilizada para acessar as configurações do aplicativo <b>") +
                             nomeApp + QStringLiteral(".</b>"));
    texto->setWordWrap(true);
    col->addWidget(texto);
    return frame;
}

// The three reference parameters are outputs. The list starts without rows, and listaLayout is
// what the caller later passes to preencherDispositivos.
QFrame *cartaoDispositivos(QToolButton *&adicionar, QWidget *&lista, QVBoxLayout *&listaLayout, std::function<void()> aoAdicionar) {
    auto *frame = cartao();
    auto *col = new QVBoxLayout(frame);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(titulo(QStringLiteral("Dispositivos vinculados")));
    adicionar = new QToolButton;
    app_icons::setButtonIcon(adicionar, AppIcon::add);
    adicionar->setToolTip(QStringLiteral("Clique para adicionar um novo dispositivo"));
    // The button is also the context object, so the connection ends with it. Whatever aoAdicionar
    // captures must stay valid until then.
    QObject::connect(adicionar, &QToolButton::clicked, adicionar, std::move(aoAdicionar));
    cabecalho->addStretch();
    cabecalho->addWidget(adicionar);
    col->addLayout(cabecalho);
    lista = new QWidget;
    listaLayout = new QVBoxLayout(lista);
    listaLayout->setContentsMargins(0, 0, 0, 0);
    col->addWidget(lista);
    return frame;
}

void preencherDispositivos(QVBoxLayout *lista, const std::vector<LinhaDispositivo> &linhas) {
    // Clearing first keeps repeated calls from piling up rows, and also takes out the placeholder
    // label of an earlier empty list.
    limparLista(lista);
    if (linhas.empty()) {
        lista->addWidget(new QLabel(QStringLiteral("Nenhum dispositivo vinculado.")));
        return;
    }
    for (const auto &d : linhas) {
        auto *linha = new QWidget;
        auto *l = new QHBoxLayout(linha);
        // The first letter of the name stands in for a picture: "tablet" shows "T". An empty name
        // leaves the circle blank.
        auto *avatar = new QLabel(d.nome.left(1).toUpper());
        // The radius of 14 in the style is half of this side of 28, which turns the square label
        // into a circle; change both together.
        avatar->setFixedSize(28, 28);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("border-radius: 14px; background: #e0e0e0;"));
        l->addWidget(avatar);
        // The stretch factor of 1 gives the name the spare width and pushes the remove button to
        // the right edge.
        l->addWidget(new QLabel(d.nome), 1);
        auto *remover = new QToolButton;
        app_icons::setButtonIcon(remover, AppIcon::close);
        // The rows share this object name, so a lookup by name has to start from the row to find
        // one given button.
        remover->setObjectName(QStringLiteral("remover"));
        // The connection stores a copy of the callback, so the caller's vector may go away once
        // the rows are built.
        QObject::connect(remover, &QToolButton::clicked, remover, d.remover);
        l->addWidget(remover);
        lista->addWidget(linha);
    }
}

bool confirmarRemocao(QWidget *ctx, const QString &nome) {
    return ConfirmDialog::confirm(ctx, QStringLiteral("Remover dispositivo"),
                                  QStringLiteral("Você deseja remover o dispositivo \"%1\"?").arg(nome), QStringLiteral("REMOVER"));
}

void removerDispositivo(QWidget *page, const QString &nome, const std::function<void()> &excluir,
                        const std::function<void()> &retirar) {
    // A refusal returns before either callback runs.
    if (!confirmarRemocao(page, nome)) return;
    try {
        // The returned true carries no information: success means that excluir did not throw, and
        // the result is dropped.
        gravacao_na_nuvem::executar<bool>(page, QStringLiteral("Removendo dispositivo..."), [excluir] {
            excluir();
            return true;
        });
        // Must stay after executar, so that the row is taken out only when the deletion has gone
        // through.
        retirar();
    } catch (const std::exception &e) {
        ErrorDialog::show(page, QString::fromUtf8(e.what()));
    }
}

// Shows a modal form and returns the two typed texts. The button handlers refer to local variables
// by reference, which works because runModal returns only after the dialog is finished, while this
// function is still on the stack.
std::optional<QVariantMap> dialogoVinculacao(QWidget *ctx, const QString &tituloDialogo, const QString &objectName) {
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    // Text made only of spaces counts as missing.
    auto obrigatorio = [](const QString &t) -> std::optional<QString> {
        if (ext::isNullOrWhiteSpace(t)) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    // Declared before it is created because the field's own onChanged has to name it; the lambda
    // captures the variable, not its null value.
    FormTextField *codigo = nullptr;
    // Typing "ab1" turns the field into "AB1". The comparison stops the rewriting from repeating,
    // since upper-case text equals its own toUpper().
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
    // The action needs the dialog, but the dialog is built from the options that contain the
    // action. The pointer breaks this circle and is set before runModal, so it is valid by the
    // time the button can be pressed.
    DefaultDialog *self = nullptr;
    DefaultDialogOptions o;
    o.title = tituloDialogo;
    o.objectName = objectName;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("VINCULAR"),
        [&] {
            form::setValidateAlways(conteudo, true);
            // With an invalid field the handler returns without closing, and the user can correct
            // the text in place.
            if (!form::validate(conteudo)) return;
            self->closeWith(QVariantMap{{"codigo", codigo->text()}, {"nome", nome->text()}});
        },
        QStringLiteral("VINCULAR"))};
    DefaultDialog dialog(conteudo, o, DefaultDialog::hostFor(ctx));
    self = &dialog;
    DefaultDialog::runModal(&dialog);
    // Only the VINCULAR action here gives an answer, so an invalid one means that the dialog was
    // closed some other way.
    if (!dialog.answer().isValid()) return std::nullopt;
    return dialog.answer().toMap();
}

}  // namespace vinculacao_app
