/*
 * Runs a modal dialog that offers one download link three ways: as a QR code, as clipboard text
 * and as a WhatsApp message to a typed phone number. show() builds the dialog on the stack and
 * blocks until it closes. Pressing the send button starts enviar(), which checks the phone,
 * composes the text with mensagem(), turns it into an address with linkEnvio() and opens that
 * address. The static helpers report trouble by throwing, and enviar() turns what they throw into
 * an error dialog while this one stays open.
 */
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/desktop.h"
#include "platform/os/installation_settings.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include "app/shared/components/widgets/qr_code_image.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qrencode.h>

#include <memory>

namespace {

QPixmap qrCode(const QString &text, int side) { return qrCodePixmap(text, side); }

// Drops the punctuation that masks and formatted documents carry, so lengths can be compared:
// "(11) 98765-4321" becomes "11987654321".
QString digitsOf(const QString &text) {
    QString d;
    for (QChar c : text)
        if (c.isDigit()) d += c;
    return d;
}

// The one action closes the dialog; it reaches the dialog through the holder,
// filled once the dialog exists.
DefaultDialogOptions linkDialogOptions(std::shared_ptr<DefaultDialog *> self) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Link de download");
    o.width = 500;
    o.showCancelButton = false;
    // The lambda shares ownership of the holder, so the pointer slot outlives the constructor that
    // fills it. Until then the slot is null, hence the check.
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("FECHAR"), [self] {
        if (*self) (*self)->closeWith(true);
    }, QStringLiteral("fechar"))};
    return o;
}

}  // namespace

QString AwsDownloadDialog::mensagem(const QString &link, const QString &documentName) {
    DadosEmpresaRemoto empresa = RemoteContext::requireDadosEmpresa();
    // The asterisks around the document name are WhatsApp's markers for bold text.
    QString m = QStringLiteral("Olá,") + QStringLiteral("\n\nSegue o link para download do documento *") + documentName +
                QStringLiteral("*:") + QStringLiteral("\n\n🔗 Baixe o comprovante aqui: ") + link +
                QStringLiteral("\n\nAtenciosamente,") + QStringLiteral("\n") + empresa.nome;
    // Only the digit count picks the label: "12.345.678/0001-95" has 14 digits and is shown as
    // CNPJ, while any other count is shown as CPF. The number itself is printed as stored, with
    // its punctuation.
    m += digitsOf(empresa.cpfCnpj).size() == 14 ? QStringLiteral("\nCNPJ: ") + empresa.cpfCnpj
                                                : QStringLiteral("\nCPF: ") + empresa.cpfCnpj;
    // An address made only of spaces adds no line; otherwise it is appended untrimmed.
    if (!empresa.endereco.trimmed().isEmpty()) m += QStringLiteral("\nEndereço: ") + empresa.endereco;
    return m;
}

QString AwsDownloadDialog::linkEnvio(const QString &digits, const QString &message) {
    QString base = os::InstallationSettings::value(QStringLiteral("WHATSAPP_SEND_URL"), QString()).trimmed();
    if (base.isEmpty()) throw AppException(QStringLiteral("Não foi possível abrir o Whatsapp"));
    // 55 is Brazil's country code, so the digits must be area code plus number: "11987654321"
    // gives "?phone=5511987654321". The message holds line breaks, spaces and accents, and a
    // company name may hold "&", which would cut the query short without the percent-encoding.
    return base + QStringLiteral("?phone=55") + digits + QStringLiteral("&text=") +
           QString::fromStdString(kordan::HttpClient::percentEncode(message.toStdString()));
}

std::optional<QString> AwsDownloadDialog::validarTelefone(const QString &text) {
    // Counting digits instead of characters makes a mask without digits read as empty, and "(11)
    // 3456-7890" pass with exactly 10.
    const QString d = digitsOf(text);
    if (d.isEmpty()) return QStringLiteral("Campo obrigatório");
    if (d.size() < 10) return QStringLiteral("Telefone inválido");
    return std::nullopt;
}

// The close action is part of the options given to the base class, before this object's body runs.
// Delegating creates the holder early enough for both the base initializer and the body to use it.
AwsDownloadDialog::AwsDownloadDialog(const QString &link, const QString &documentName, QWidget *parent)
    : AwsDownloadDialog(link, documentName, parent, std::make_shared<DefaultDialog *>(nullptr)) {}

AwsDownloadDialog::AwsDownloadDialog(const QString &link, const QString &documentName, QWidget *parent,
                                     std::shared_ptr<DefaultDialog *> self)
    : DefaultDialog(new QWidget, linkDialogOptions(self), parent), link_(link), documentName_(documentName) {
    *self = this;
    auto *body = content();
    auto *layout = new QVBoxLayout(body);
    auto *qr = new QLabel(body);
    qr->setObjectName(QStringLiteral("qrCode"));
    qr->setPixmap(qrCode(link, 220));
    qr->setFixedSize(220, 220);
    layout->addWidget(qr, 0, Qt::AlignHCenter);

    copiar_ = new QPushButton(body);
    copiar_->setObjectName(QStringLiteral("copiarLink"));
    auto *fade = new QGraphicsOpacityEffect(copiar_);
    copiar_->setGraphicsEffect(fade);
    // Switches the button between its normal and copied looks, fading it in each time. The click
    // and timer handlers keep their own copies of this lambda, so it may outlive the constructor.
    auto face = [this, fade](bool copiado) {
        copiado_ = copiado;
        copiar_->setText(copiado ? QStringLiteral("Código copiado!") : QStringLiteral("Copiar link de download"));
        copiar_->setIcon(copiado ? app_icons::icon(AppIcon::check, QColor(0x2e, 0x7d, 0x32))
                                 : app_icons::icon(AppIcon::paste, copiar_->palette().buttonText().color()));
        // Each switch gets a new animation that deletes itself when it stops; the button is its
        // parent, so closing the dialog in mid-fade frees it too.
        auto *animation = new QPropertyAnimation(fade, "opacity", copiar_);
        animation->setDuration(300);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    face(false);
    connect(copiar_, &QPushButton::clicked, this, [this, face] {
        os::setClipboardText(link_);
        face(true);
        // With the button as context object, the delayed reset is dropped if the dialog is
        // destroyed within the two seconds.
        QTimer::singleShot(2000, copiar_, [face] { face(false); });
    });
    layout->addWidget(copiar_);
    layout->addWidget(new QLabel(QStringLiteral("ou"), body), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Enviar pelo WhatsApp"), body));

    auto *row = new QHBoxLayout;
    FormTextField::Options field;
    field.label = QStringLiteral("Telefone");
    field.validator = &AwsDownloadDialog::validarTelefone;
    field.formatters = {InputMasked::fone()};
    field.objectName = QStringLiteral("telefone");
    telefone_ = new FormTextField(field, body);
    row->addWidget(telefone_, 1);
    auto *enviarButton = new QPushButton(app_icons::icon(AppIcon::share, palette().highlight().color()),
                                         QStringLiteral("Enviar"), body);
    enviarButton->setObjectName(QStringLiteral("enviar"));
    connect(enviarButton, &QPushButton::clicked, this, &AwsDownloadDialog::enviar);
    row->addWidget(enviarButton);
    layout->addLayout(row);
}

void AwsDownloadDialog::enviar() {
    if (!form::validate(content())) {
        form::setValidateAlways(content(), true);
        return;
    }
    try {
        QString url = linkEnvio(digitsOf(telefone_->text()), mensagem(link_, documentName_));
        // Strict parsing does not repair stray characters, so it relies on linkEnvio() having
        // encoded the message.
        if (!os::openUrl(QUrl(url, QUrl::StrictMode))) throw AppException(QStringLiteral("Não foi possível abrir o Whatsapp"));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

void AwsDownloadDialog::show(QWidget *ctx, const QString &link, const QString &documentName) {
    AwsDownloadDialog dialog(link, documentName, ctx);
    dialog.execAnswer();
}
