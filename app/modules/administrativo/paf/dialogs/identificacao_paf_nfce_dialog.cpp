/*
 * Shows two identification records in a dialog that can only be closed. The first showing queues a
 * load on the controller, and changes of its loading and error properties redraw the page:
 * progress, failure or the two blocks of labelled values. Each redraw also asks for the dialog to
 * be resized.
 */
#include "app/modules/administrativo/paf/dialogs/identificacao_paf_nfce_dialog.h"

#include "app/shared/components/dialogs/dialog_barrier.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
DefaultDialogOptions opcoes(std::function<void()> voltar) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Identificação do PAF-NFC-e");
    o.width = 500;
    o.showCancelButton = false;
    o.objectName = QStringLiteral("IdentificacaoPAFNFCeDialog");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("VOLTAR"), std::move(voltar), QStringLiteral("VOLTAR"))};
    return o;
}

QLabel *titulo(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setFont(AppTheme::font(TextStyle::titleMedium, QFont::Medium));
    return l;
}

// The label in semi-bold, the value in the dialog's text (empty when missing).
QLabel *valor(const QString &rotulo, const QString &texto) {
    // Both texts are escaped because the label is rich text: a value such as "A<B" would otherwise
    // be read as markup. The two-argument arg() fills both places in one pass, so a "%1" inside a
    // value stays as it is.
    auto *l = new QLabel(QStringLiteral("<span style=\"font-weight:600\">%1</span>%2").arg(rotulo.toHtmlEscaped(), texto.toHtmlEscaped()));
    l->setObjectName(rotulo.trimmed());
    l->setTextFormat(Qt::RichText);
    return l;
}
}  // namespace

IdentificacaoPAFNFCeDialog::IdentificacaoPAFNFCeDialog(std::shared_ptr<IdentificacaoPAFNFCeController> controller, QWidget *parent)
    : DefaultDialog(new EstadoDialogoPAF([this] { c_->load(); }), opcoes([this] { closeWith(QVariant()); }), parent),
      c_(std::move(controller)) {
    dialog_barrier::install(this);  // a click beside it closes it, as CANCELAR or VOLTAR
    // The base constructor received the EstadoDialogoPAF as its content, so the cast gives back
    // the same widget with its own type.
    estado_ = static_cast<EstadoDialogoPAF *>(content());
    const auto mudou = [this] {
        atualizar();
        ajustarDialogoPAF(this);
    };
    // Only loading and error are watched. A new desenvolvedora or aplicativo value is drawn when
    // one of these two next changes.
    reactions_ << observable::react(c_->loading, mudou) << observable::react(c_->error, mudou);
    // The first frame already shows the progress.
    estado_->mostrarCarregando();
}

void IdentificacaoPAFNFCeDialog::show(QWidget *ctx) {
    IdentificacaoPAFNFCeDialog d(modular::Modular::get<IdentificacaoPAFNFCeController>(), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

void IdentificacaoPAFNFCeDialog::showEvent(QShowEvent *e) {
    DefaultDialog::showEvent(e);
    ajustarDialogoPAF(this);
    // A later show event resizes the dialog but does not read again; "Tentar novamente" calls
    // load() directly and is not held back by this flag.
    if (carregou_) return;
    carregou_ = true;
    // The zero timer lets the show event finish before the read starts, and with this as context
    // it is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { c_->load(); });
}

// Loading wins over an error, and an error over the content. A blank error text counts as none.
void IdentificacaoPAFNFCeDialog::atualizar() {
    if (c_->loading.value()) return estado_->mostrarCarregando();
    const auto &erro = c_->error.value();
    if (erro && !erro->trimmed().isEmpty()) return estado_->mostrarErro(*erro);
    // A record that is absent becomes a default one, so its labels still appear, with nothing
    // after them.
    const auto d = c_->desenvolvedora.value().value_or(RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto{});
    const auto a = c_->aplicativo.value().value_or(RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto{});
    QVBoxLayout *l = estado_->mostrarConteudo();
    l->addWidget(titulo(QStringLiteral("Empresa desenvolvedora:")));
    l->addWidget(valor(QStringLiteral("CNPJ: "), d.cpfCnpj));
    l->addWidget(valor(QStringLiteral("Razão Social: "), d.razaoSocial));
    l->addWidget(valor(QStringLiteral("Endereço: "), d.endereco));
    l->addWidget(valor(QStringLiteral("Telefone: "), d.telefone));
    l->addWidget(valor(QStringLiteral("Contato: "), d.contato));
    l->addSpacing(16);
    l->addWidget(titulo(QStringLiteral("Identificação PAF-NFC-e:")));
    l->addWidget(valor(QStringLiteral("Nome: "), a.nomeAplicativo));
    l->addWidget(valor(QStringLiteral("Versão: "), a.versao));
    l->addWidget(valor(QStringLiteral("Arquitetura de banco de dados: "), a.nomeBancoDados));
    l->addWidget(valor(QStringLiteral("Arquitetura de implantação: "), a.nomeSistema));
}
