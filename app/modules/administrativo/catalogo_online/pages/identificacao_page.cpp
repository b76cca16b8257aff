/*
 * Edits the shop's logo, colours, subdomain and served areas in the copied settings. Logo and
 * colours go into the store as soon as they are chosen, while the form's texts only mark a change
 * when typed and are collected by antesDeSalvar() just before the record is built. The subdomain
 * is checked through the service off to the side, and the answer comes back to the field as an
 * optional message. The colour buttons follow the store through notifiers.
 */
#include "app/modules/administrativo/catalogo_online/pages/identificacao_page.h"

#include "app/modules/administrativo/catalogo_online/components/color_picker_dialog.h"
#include "app/modules/administrativo/catalogo_online/components/logo_empresa_widget.h"
#include "app/modules/administrativo/catalogo_online/components/subdominio_text_field.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/status/status_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/async/async.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

void IdentificacaoController::load(const ConfiguracaoCatalogoStorePtr &store) {
    CatalogoSubController::load(store);
    // Remembers the subdomain as loaded, before any typing; validarSubdominio() compares against
    // it.
    proprio_ = config.value()->subdominio.value().value_or(QString());
}

void IdentificacaoController::validarSubdominio(const QString &texto, QObject *contexto,
                                                std::function<void(std::optional<QString>)> resposta) {
    // The subdomain the shop already has is accepted at once, without asking the service. With
    // none loaded, every text goes to the service, the empty one included.
    if (!proprio_.isEmpty() && texto == proprio_) {
        resposta(std::nullopt);
        return;
    }
    // The work takes its own pointer to the service and a copy of the text, so it does not touch
    // the controller.
    auto servico = service();
    async::run(
        contexto,
        [servico, texto]() -> std::optional<QString> {
            // The service refuses by throwing. That becomes the message for the field, and no
            // value means accepted; "Exception: Em uso" arrives as "Em uso".
            try {
                servico->validarSubdominio(texto);
                return std::nullopt;
            } catch (const std::exception &e) {
                return exceptionText(e).remove(QStringLiteral("Exception: "));
            }
        },
        std::move(resposta));
}

IdentificacaoPage::IdentificacaoPage(std::shared_ptr<IdentificacaoController> controller, const IdentificacaoArgsPage &args,
                                     QWidget *parent)
    : CatalogoSubPage(QStringLiteral("Identificação"), QStringLiteral("Salvando identificação..."), controller, parent),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("IdentificacaoPage"));
    controller_->load(args.configuracaoCatalogo);
    // Asks for the store at each use instead of keeping it: a save replaces the store, and the
    // callbacks below must write to the one held at that moment.
    const auto loja = [this] { return controller_->configuracaoCatalogo.value(); };

    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->setContentsMargins(16, 8, 16, 8);
    col->setSpacing(12);
    logo_ = new LogoEmpresaWidget(loja()->logo.value(), [this, loja](const std::optional<QByteArray> &bytes) {
        loja()->setLogo(bytes);
        controller_->setChanged();
    });
    col->addWidget(logo_);
    col->addWidget(divisoriaCatalogo());

    auto *cores = new QHBoxLayout;
    auto *textos = new QVBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Cores"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    textos->addWidget(titulo);
    textos->addWidget(new QLabel(QStringLiteral("Clique sobre a cor para editá-la")));
    cores->addLayout(textos, 1);
    for (int i = 0; i < 2; ++i) {
        auto *b = new QToolButton;
        b->setObjectName(i == 0 ? QStringLiteral("Cor primária") : QStringLiteral("Cor secundária"));
        b->setToolTip(b->objectName());
        b->setFixedSize(44, 44);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this, [this, i] { escolherCor(i == 0); });
        cores_[i] = b;
        cores->addWidget(b);
    }
    col->addLayout(cores);
    col->addWidget(divisoriaCatalogo());

    form_ = new QWidget;
    auto *fl = new QVBoxLayout(form_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    // The callbacks of the field need the controller only while the page exists, and controller_
    // holds it that long.
    auto *ctrl = controller_.get();
    // The two last callbacks differ: one puts the text into the store, the other only marks the
    // change. Until the first has run, the store still has the former subdomain.
    subdominio_ = new SubdominioTextField(
        loja()->subdominio.value().value_or(QString()),
        [this, ctrl](const QString &t, std::function<void(std::optional<QString>)> r) { ctrl->validarSubdominio(t, this, std::move(r)); },
        args.isCatalogoOnline, [loja](const QString &t) { loja()->setSubdominio(t); }, [ctrl](const QString &) { ctrl->setChanged(); });
    fl->addWidget(subdominio_);
    auto *areasTitulo = new QLabel(QStringLiteral("Áreas atendidas"));
    fl->addWidget(areasTitulo);
    areas_ = new QPlainTextEdit(loja()->areasAtendidas.value().value_or(QString()));
    areas_->setObjectName(QStringLiteral("Áreas atendidas"));
    const int linha = areas_->fontMetrics().lineSpacing();
    // Between two and four lines of text plus 16 pixels: with a line spacing of 16 the height runs
    // from 48 to 80.
    areas_->setMinimumHeight(linha * 2 + 16);
    areas_->setMaximumHeight(linha * 4 + 16);
    // Connected after the initial text is set, so filling the field does not count as an edit. The
    // text itself is read only in antesDeSalvar().
    connect(areas_, &QPlainTextEdit::textChanged, this, [ctrl] { ctrl->setChanged(); });
    fl->addWidget(areas_);
    auto *dica = new QLabel(QStringLiteral("Descreva as áreas atendidas pela sua empresa"));
    dica->setStyleSheet(QStringLiteral("color: palette(mid);"));
    fl->addWidget(dica);
    const QString catalogo = QStringLiteral("Catálogo Online"), menu = QStringLiteral("Menu Digital");
    // The side the user came from is named first: opened from the digital menu, the text says
    // "Menu Digital" and then "Catálogo Online".
    const QString proprio = args.isCatalogoOnline ? catalogo : menu, outro = args.isCatalogoOnline ? menu : catalogo;
    auto *info = InfoWidget::text(
        QStringLiteral("Estas configurações serão aplicadas tanto para o <b>%1</b>, quanto para o <b>%2</b>.").arg(proprio, outro));
    info->setObjectName(QStringLiteral("informacao"));
    fl->addWidget(info);
    col->addWidget(form_);
    corpo()->addWidget(conteudo);
    corpo()->addStretch();

    auto redesenhar = [this] { pintarCores(); };
    // Attached to the colours of the store loaded above, so load() must have run; pintarCores() is
    // then called once by hand for the first state.
    notifiers_.push_back(loja()->corPrimaria.addNotifier(redesenhar));
    notifiers_.push_back(loja()->corSecundaria.addNotifier(redesenhar));
    pintarCores();
}

void IdentificacaoPage::pintarCores() {
    const auto loja = controller_->configuracaoCatalogo.value();
    const quint32 cores[] = {loja->corPrimaria.value(), loja->corSecundaria.value()};
    for (int i = 0; i < 2; ++i) {
        // The stored number holds alpha in its top byte, then red, green and blue: 0xFF2196F3
        // becomes rgba(33, 150, 243, 255). fromRgba() keeps the alpha, which the plain QColor
        // constructor would ignore. The radius of 22 is half the button's 44 pixels and makes it
        // round.
        const QColor c = QColor::fromRgba(cores[i]);
        cores_[i]->setStyleSheet(
            QStringLiteral("QToolButton { background: rgba(%1, %2, %3, %4); border: 1px solid palette(mid); border-radius: 22px; }")
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue())
                .arg(c.alpha()));
    }
}

void IdentificacaoPage::escolherCor(bool primaria) {
    const auto loja = controller_->configuracaoCatalogo.value();
    const auto cor = ColorPickerDialog::show(primaria ? loja->corPrimaria.value() : loja->corSecundaria.value(), this,
                                             primaria ? QStringLiteral("Cor primária") : QStringLiteral("Cor secundária"));
    // Closing the picker without a colour neither writes nor marks a change.
    if (!cor) return;
    controller_->setChanged();
    if (primaria) loja->setCorPrimaria(*cor);
    else loja->setCorSecundaria(*cor);
}

bool IdentificacaoPage::antesDeSalvar(bool pelaBarra) {
    // Must come before the check below, which reads the subdomain from the store: form::save() is
    // what brings the field's text there.
    form::save(form_);
    const auto loja = controller_->configuracaoCatalogo.value();
    loja->setAreasAtendidas(areas_->toPlainText());
    // Only the check-mark insists on a subdomain, and spaces alone count as empty. The exception
    // is caught in salvarRegistro(), which shows it and stops before anything is written; a save
    // from the leave question goes on without one.
    if (pelaBarra && loja->subdominio.value().value_or(QString()).trimmed().isEmpty())
        throw AppException(QStringLiteral("Informe um subdomínio."));
    return true;
}
