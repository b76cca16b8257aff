#include "app/modules/administrativo/config_conta_digital/components/conta_digital_ativacao_dialog.h"

#include "app/modules/administrativo/config_conta_digital/conta_digital_config_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QWidget *painel() {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto linha = [col](const QString &t) {
        auto *l = new QLabel(t);
        l->setWordWrap(true);
        col->addWidget(l);
    };
    linha(QStringLiteral("Crie uma conta para ter acesso às opções de pagamento online no Catálogo."));
    col->addSpacing(10);
    linha(QStringLiteral("Com isso, você poderá:"));
    linha(QStringLiteral("- Gerenciar seus pagamentos online em um só lugar."));
    linha(QStringLiteral("- Oferecer aos seus clientes opções de pagamento, como cartão de crédito e Pix."));
    return w;
}

AtivacaoDialog::Fields campos(ContaDigitalConfigController &controller, QLineEdit *codigo,
                              std::function<void()> concluir) {
    AtivacaoDialog::Fields f;
    f.title = QStringLiteral("Ativar Conta Digital");
    f.panel = painel();
    f.firstText = QStringLiteral("Acesse a URL abaixo para ativar a sua Conta Digital.");
    f.link = controller.linkRegistro();
    f.secondText = QStringLiteral("Para concluir a ativação, informe o código gerado na plataforma.");
    f.codeController = codigo;
    f.inputFormatters = {&ContaDigitalAtivacaoDialog::formatarCodigo};
    f.onFinish = std::move(concluir);
    return f;
}
}  // namespace

QString ContaDigitalAtivacaoDialog::formatarCodigo(const QString &text) {
    QString out;
    for (const QChar c : text) {
        const bool letra = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letra && !digito) continue;
        out += c.toUpper();
        if (out.size() == 6) break;
    }
    return out;
}

ContaDigitalAtivacaoDialog::ContaDigitalAtivacaoDialog(ContaDigitalConfigController &controller, QWidget *parent)
    : AtivacaoDialog(campos(controller, new QLineEdit, [this] { concluir(); }), parent), controller_(controller) {
    codigo_ = findChild<QLineEdit *>(QStringLiteral("codigo ativacao"));
    mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    codigo_->setMaxLength(6);
    setInitialFocus(codigo_);
}

void ContaDigitalAtivacaoDialog::show(QWidget *ctx, ContaDigitalConfigController &controller) {
    ContaDigitalAtivacaoDialog d(controller, DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

bool ContaDigitalAtivacaoDialog::concluir() {
    try {
        const QString codigo = codigo_->text();
        if (codigo.isEmpty()) throw AppException(QStringLiteral("Código de ativação não preenchido"));
        if (codigo.size() < 6) throw AppException(QStringLiteral("Código de ativação deve conter 6 dígitos."));
        // The digital account answers off the screen's thread; its token is taken here.
        const ContaDigitalConfigController &c = controller_;
        const QString token = LoadingDialog::inProgress<QString>(
            this, QStringLiteral("Autenticando com a conta digital..."),
            [&c, codigo](LoadingDialogController &) { return c.tokenDaAtivacao(codigo); });
        controller_.aplicarToken(token);
    } catch (const std::exception &e) {
        mostrarErro(this, QString::fromUtf8(e.what()));
        return false;
    }
    closeWith(true);
    return true;
}

bool ContaDigitalAtivacaoPixDialog::show(QWidget *ctx) {
    auto *texto = new QLabel(QStringLiteral("Para habilitar o Pix na Conta Digital, o Pix configurado no sistema, sem "
                                            "confirmação automática, será desabilitado para o Catálogo Online."));
    texto->setWordWrap(true);
    DefaultDialogOptions o;
    o.title = QStringLiteral("Atenção!");
    o.titleIcon = app_icons::icon(AppIcon::warning, AppTheme::primary());
    o.width = 500;
    o.objectName = QStringLiteral("dialog atencao pix");
    DefaultDialog *self = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("CONFIRMAR"), [&self] { self->closeWith(true); }, QStringLiteral("btn confirmar"))};
    DefaultDialog d(texto, o, DefaultDialog::hostFor(ctx));
    self = &d;
    return d.execAnswer().toBool();
}
