/*
 * Provides form fields for a phone number, a CEP and a UF. The first two set up a masked text
 * field with a validator that counts digits; the third is a drop-down whose entries are keyed by
 * the UF's code. The phone field can also turn its text into a call or WhatsApp address, which
 * goes to a replaceable opener or, when none is set, to the operating system.
 */
#include "app/shared/components/form/contato_fields.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "platform/os/desktop.h"
#include "platform/os/installation_settings.h"

#include <QIcon>

#include <QComboBox>
#include <QEvent>
#include <QToolButton>
#include <QUrlQuery>

namespace {
// One opener shared by all phone fields, created on first use, so it can be set before any field
// exists.
TelefoneFormFieldWidget::Opener &opener() {
    static TelefoneFormFieldWidget::Opener o;
    return o;
}

QToolButton *iconButton(QWidget *parent, AppIcon icon, const QString &tip, const QString &name) {
    auto *b = new QToolButton(parent);
    app_icons::setButtonIcon(b, icon);
    b->setToolTip(tip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // Keeps the keyboard focus in the text field when the button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

// Affects fields that already exist too, since the opener is looked up at each click. An empty one
// brings back os::openUrl().
void TelefoneFormFieldWidget::setOpener(Opener o) { opener() = std::move(o); }

// Counts digits only, so the mask's characters don't matter: "(11) 3456-789" has 9 and is refused,
// "(11) 3456-7890" has 10 and passes. Text without digits passes when the field is not required.
std::optional<QString> TelefoneFormFieldWidget::validar(const QString &text, bool required) {
    if (required)
        if (auto r = InputValidator::required(text)) return r;
    const int digits = int(ext::extractNumbers(text.trimmed()).size());
    if (digits >= 1 && digits <= 9) return QStringLiteral("Telefone inválido");
    return std::nullopt;
}

// "(11) 3456-7890" becomes tel:1134567890.
QUrl TelefoneFormFieldWidget::telUrl(const QString &text) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(ext::extractNumbers(text));
    return url;
}

// The base address can be changed in the installation settings, but setQuery() replaces any query
// it carries. The country code is added here, so the text should hold the national number: "(11)
// 3456-7890" gives phone=551134567890.
QUrl TelefoneFormFieldWidget::whatsappUrl(const QString &text) {
    QUrl url(os::InstallationSettings::value(QStringLiteral("WHATSAPP_SEND_URL"),
                                             QStringLiteral("https://api.whatsapp.com/send")));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("phone"), QStringLiteral("55") + ext::extractNumbers(text.trimmed()));
    url.setQuery(q);
    return url;
}

TelefoneFormFieldWidget::TelefoneFormFieldWidget(Params p, QWidget *parent)
    : FormTextField(
          [&] {
              Options o;
              o.label = QStringLiteral("Telefone");
              o.required = p.required;
              // Copied because the validator outlives the constructor's parameter.
              const bool required = p.required;
              o.validator = [required](const QString &t) { return validar(t, required); };
              o.onSaved = p.onSaved;
              o.onChanged = p.onChanged;
              o.formatters = {InputMasked::fone(p.text)};
              o.initialText = p.text;
              o.objectName = QStringLiteral("Telefone");
              return o;
          }(),
          parent) {
    edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    if (p.visibilityCallButton) {
        auto *b = iconButton(this, AppIcon::phone, QStringLiteral("Telefonar"), QStringLiteral("Btn telefone"));
        // The address is built at the click, from the text as it is then.
        connect(b, &QToolButton::clicked, this, [this] {
            open(telUrl(text()), QStringLiteral("Não foi possível abrir a aplicação de telefone."));
        });
        addTrailing(b);
    }
    if (p.visibilityWhatsappButton) {
        auto *b = iconButton(this, AppIcon::whatsapp, QStringLiteral("Enviar mensagem no Whatsapp"),
                             QStringLiteral("Btn whatsapp"));
        connect(b, &QToolButton::clicked, this,
                [this] { open(whatsappUrl(text()), QStringLiteral("Não foi possível abrir o Whatsapp")); });
        addTrailing(b);
    }
}

// Tells two failures apart: a false result shows the caller's message, a standard exception shows
// its own text.
void TelefoneFormFieldWidget::open(const QUrl &url, const QString &failure) {
    try {
        const bool ok = opener() ? opener()(url) : os::openUrl(url);
        if (!ok) ErrorDialog::show(this, failure);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

std::optional<QString> CepFormFieldWidget::validar(const QString &text, bool required) {
    if (required)
        if (auto r = InputValidator::required(text)) return r;
    // Only truly empty text is excused; an optional field holding anything else still needs eight
    // digits. "12345-678" passes, "12345-67" does not.
    if (!required && text.isEmpty()) return std::nullopt;
    if (ext::extractNumbers(text).size() < 8) return QStringLiteral("CEP inválido");
    return std::nullopt;
}

CepFormFieldWidget::CepFormFieldWidget(Params p, QWidget *parent)
    : FormTextField(
          [&] {
              Options o;
              o.label = QStringLiteral("CEP");
              o.required = p.required;
              const bool required = p.required;
              o.validator = [required](const QString &t) { return validar(t, required); };
              // onChanged is left out of the options, unlike in the phone field: it is tied below
              // to textEdited, which setText() does not emit.
              o.onSaved = p.onSaved;
              o.formatters = {InputMasked::cep()};
              o.initialText = p.text;
              o.enabled = p.enabled;
              o.objectName = QStringLiteral("Cep");
              return o;
          }(),
          parent) {
    edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // only the user's edits start a look-up
    connect(edit(), &QLineEdit::textEdited, this, [this, onChanged = p.onChanged] {
        if (onChanged) onChanged(text());
    });
}

// Without a value the first UF is preselected, so the field has no empty state. UF::values() must
// not be empty.
UfFormFieldWidget::UfFormFieldWidget(const std::optional<UF> &value, std::function<void(const UF &)> onSaved,
                                     QWidget *parent)
    : DropDownButtonWidget(
          [] {
              QList<Entry> items;
              for (const UF &uf : UF::values())
                  items << Entry{uf.codigo(), uf.sigla() + QStringLiteral(" - ") + uf.nome()};
              return items;
          }(),
          value ? QVariant(value->codigo()) : QVariant(UF::values().first().codigo()),
          [&] {
              Options o;
              o.decoration.label = QStringLiteral("UF");
              o.isExpanded = true;
              o.objectName = QStringLiteral("Drop uf");
              // Turns the saved code back into its UF; a code that matches none calls nothing.
              o.onSaved = [onSaved](const QVariant &v) {
                  for (const UF &uf : UF::values())
                      if (uf.codigo() == v.toInt() && onSaved) onSaved(uf);
              };
              return o;
          }(),
          parent) {}

// The same look-up by code as on saving, except that an unknown code falls back to the first UF
// instead of giving no result.
UF UfFormFieldWidget::current() const {
    for (const UF &uf : UF::values())
        if (uf.codigo() == value().toInt()) return uf;
    return UF::values().first();
}
