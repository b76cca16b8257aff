#include "app/modules/pagamento_integrado/dialogs/pagamento_integrado_dialogs.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kJaVinculado = QStringLiteral("Este POS já está vinculado com o seu dispositivo.");

// Only its own action closes it (no Esc, no window close).
class DialogoSemFechar : public DefaultDialog {
public:
    using DefaultDialog::DefaultDialog;
    void reject() override {}
};

DefaultDialog *dialogo(CampoObrigatorio *campo, const QString &titulo, const QString &acao,
                       std::function<void(DefaultDialog *)> salvar, bool fechavel, QWidget *parent) {
    auto alvo = std::make_shared<DefaultDialog *>(nullptr);
    DefaultDialogOptions o;
    o.title = titulo;
    o.width = 350;
    o.showCancelButton = fechavel;
    o.actions = QList<DialogAction>{
        DialogAction::text(acao, [alvo, salvar] { if (*alvo) salvar(*alvo); }, QStringLiteral("Btn ") + acao)};
    DefaultDialog *d = fechavel ? new DefaultDialog(campo, o, parent) : new DialogoSemFechar(campo, o, parent);
    *alvo = d;
    d->setInitialFocus(campo->edit());
    QObject::connect(campo->edit(), &QLineEdit::returnPressed, d, [alvo, salvar] { salvar(*alvo); });
    return d;
}

std::optional<QString> executar(DefaultDialog *d) {
    std::unique_ptr<DefaultDialog> dono(d);
    DefaultDialog::runModal(d);
    const QVariant v = d->answer();
    if (!v.isValid() || v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

}  // namespace

CampoObrigatorio::CampoObrigatorio(const QString &rotulo, const QString &texto, QWidget *parent) : QWidget(parent) {
    auto *l = new QVBoxLayout(this);
    auto *r = new QLabel(rotulo);
    edit_ = new QLineEdit(texto);
    edit_->setObjectName(rotulo);
    erro_ = new QLabel(QStringLiteral("Campo obrigatório"));
    erro_->setObjectName(QStringLiteral("campo obrigatorio"));
    erro_->setStyleSheet(QStringLiteral("color: #B3261E;"));
    erro_->hide();
    l->addWidget(r);
    l->addWidget(edit_);
    l->addWidget(erro_);
}

bool CampoObrigatorio::validar() {
    const bool ok = !edit_->text().trimmed().isEmpty();
    erro_->setVisible(!ok);
    return ok;
}

DefaultDialog *AdicionarNovoDispositivoDialog::criar(const QString &titulo, QWidget *parent) {
    auto *campo = new CampoObrigatorio(QStringLiteral("Código de vinculação"), QString());
    QObject::connect(campo->edit(), &QLineEdit::textEdited, campo->edit(), [e = campo->edit()](const QString &t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            const int pos = e->cursorPosition();
            e->setText(maiusculo);
            e->setCursorPosition(pos);
        }
    });
    return dialogo(campo, titulo, QStringLiteral("VINCULAR"), [campo](DefaultDialog *d) {
        if (campo->validar()) d->closeWith(campo->edit()->text());
    }, true, parent);
}

std::optional<QString> AdicionarNovoDispositivoDialog::show(QWidget *ctx, const QString &titulo) {
    return executar(criar(titulo, DefaultDialog::hostFor(ctx)));
}

DefaultDialog *NomearAplicativoConectadoDialog::criar(const std::vector<const IDispositivoPOSVinculado *> &vinculados,
                                                      const IDispositivoPOSVinculado &novo, QWidget *parent) {
    auto *campo = new CampoObrigatorio(QStringLiteral("Nome"), novo.nomeDispositivo());
    bool repetido = false;
    for (const auto *v : vinculados)
        if (v && !v->dispositivoInativo() && v->serialDispositivo() == novo.serialDispositivo()) repetido = true;
    return dialogo(campo, QStringLiteral("Como você deseja chamá-lo?"), QStringLiteral("SALVAR"),
                   [campo, repetido](DefaultDialog *d) {
                       if (!campo->validar()) return;
                       if (repetido) {
                           ErrorDialog::show(d, kJaVinculado);
                           d->closeWith(QVariant());
                           return;
                       }
                       d->closeWith(campo->edit()->text());
                   },
                   false, parent);
}

std::optional<QString> NomearAplicativoConectadoDialog::show(QWidget *ctx,
                                                             const std::vector<const IDispositivoPOSVinculado *> &vinculados,
                                                             const IDispositivoPOSVinculado &novo) {
    return executar(criar(vinculados, novo, DefaultDialog::hostFor(ctx)));
}

void AlterarNomeDispositivoDialog::show(QWidget *ctx, QString &nome) {
    auto *campo = new CampoObrigatorio(QStringLiteral("Nome"), nome);
    QObject::connect(campo->edit(), &QLineEdit::textChanged, campo, [campo] { campo->validar(); });
    auto salvo = executar(dialogo(campo, QStringLiteral("Editar nome deste dispositivo"), QStringLiteral("SALVAR"),
                                  [campo](DefaultDialog *d) {
                                      if (campo->validar()) d->closeWith(campo->edit()->text());
                                  },
                                  true, DefaultDialog::hostFor(ctx)));
    if (salvo) nome = *salvo;
}

QWidget *linhaDispositivoVinculado(const QString &nome, std::function<void()> remover) {
    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    auto *avatar = new QLabel(nome.trimmed().left(1).toUpper());
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(40, 40);
    avatar->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 20px; font-weight: bold;")
                              .arg(AppTheme::primary().name()));
    h->addWidget(avatar);
    h->addWidget(new QLabel(nome), 1);
    auto *botao = new QToolButton;
    botao->setObjectName(QStringLiteral("remover"));
    botao->setToolTip(QStringLiteral("Remover POS"));
    botao->setIcon(app_icons::icon(AppIcon::remove, AppTheme::errorColor(), 24));
    botao->setAutoRaise(true);
    QObject::connect(botao, &QToolButton::clicked, linha, std::move(remover));
    h->addWidget(botao);
    return linha;
}

QWidget *botaoVincularPOS(std::function<void()> vincular) {
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("vincular pos"));
    b->setToolTip(QStringLiteral("Vincular POS"));
    b->setIcon(app_icons::icon(AppIcon::add, Qt::white, 28));
    b->setIconSize(QSize(28, 28));
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 28px; padding: 14px; }")
                         .arg(AppTheme::primary().name()));
    QObject::connect(b, &QToolButton::clicked, b, std::move(vincular));
    return b;
}
