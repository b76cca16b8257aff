/*
 * Builds the fee form over the controller's store: the fields start from the store's values, and
 * their onSaved callbacks write the accepted texts back, from where the controller takes the fee
 * to save. The name is capitalised during typing and the amount goes through a money mask, a
 * validator and a parser.
 */
#include "app/modules/integracoes/delivery/submodules/taxa/pages/taxa_delivery_cadastro_page.h"

#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The first letter of the text and of every sentence after ". ", "! " or "? "
// in capitals (what a phone keyboard does while typing).
QString capitalizarFrases(QString t) {
    // True while the next letter opens a sentence. "2 km. centro" becomes "2 km. Centro": the
    // digit ends the first opening, so "km" stays small, and the full stop starts another.
    bool inicio = true;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].isLetter()) {
            if (inicio) t[i] = t[i].toUpper();
            inicio = false;
        } else if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char('!') || t[i] == QLatin1Char('?')) {
            // The mark alone is enough, with no space needed: "sr.ana" becomes "Sr.Ana".
            inicio = true;
        } else if (!t[i].isSpace()) {
            inicio = false;
        }
    }
    return t;
}

// Blank reads as 0; a text that is no number never passes the validator.
double lerValor(const QString &text) {
    if (text.trimmed().isEmpty()) return 0;
    try {
        return ext::convertToDouble(text);
    } catch (...) {
        return 0;
    }
}
}  // namespace

std::optional<QString> TaxaDeliveryCadastroPage::validarValor(const QString &text) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<ValorMaximoValidator>(999999999999.0)}, true)
        .validate(text);
}

TaxaDeliveryCadastroPage::TaxaDeliveryCadastroPage(std::shared_ptr<TaxaDeliveryCadastroController> controller,
                                                   std::optional<TaxaDeliveryDto> taxa, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("TaxaDeliveryCadastroPage"));
    // Has to come before the fields are built, because their initial texts are read from the store
    // this call replaces.
    if (taxa) controller_->setTaxaFromDto(*taxa);
    auto *c = controller_.get();

    FormTextField::Options no;
    no.label = QStringLiteral("Nome");
    no.required = true;
    no.objectName = QStringLiteral("Nome");
    no.initialText = c->taxa->nome.value().value_or(QString());
    no.validator = [](const QString &t) { return InputValidator::required(t); };
    // Goes through the controller when it runs, so the text lands in whichever store the
    // controller holds then.
    no.onSaved = [c](const QString &t) { c->taxa->setNome(t); };
    nome_ = new FormTextField(no);
    // Sentences start in capitals, as they are typed.
    connect(nome_->edit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText moves the cursor to the end, which would disturb typing in the middle of the
        // name. The old position stays valid because capitalising changes no length.
        const int pos = nome_->edit()->cursorPosition();
        const QString capitalizado = capitalizarFrases(t);
        if (capitalizado == t) return;
        // setText does not emit textEdited, so this handler does not call itself again.
        nome_->edit()->setText(capitalizado);
        nome_->edit()->setCursorPosition(pos);
    });

    auto *espaco = new QWidget;
    espaco->setFixedHeight(15);

    FormTextField::Options vo;
    vo.label = QStringLiteral("Valor");
    vo.required = true;
    vo.objectName = QStringLiteral("Valor");
    vo.validator = &TaxaDeliveryCadastroPage::validarValor;
    // Set before the formatters, since the mask is created from this same text.
    vo.initialText = ext::moneyWithoutSymbol(c->taxa->valor.value().value_or(0));
    // The money mask takes digits only: a minus sign never gets in.
    vo.formatters = {InputMasked::currency(vo.initialText)};
    vo.onSaved = [c](const QString &t) { c->taxa->setValor(lerValor(t)); };
    valor_ = new FormTextField(vo);
    valor_->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *prefixo = new QLabel(QStringLiteral("R$"));
    prefixo->setObjectName(QStringLiteral("prefixo Valor"));
    prefixo->setContentsMargins(0, 0, 5, 0);
    auto *coluna = qobject_cast<QVBoxLayout *>(valor_->layout());
    // The prefix belongs at the start of the row holding the input, expected as the second item of
    // the field's column. If the layout is not of that shape, the cast or the count gives null and
    // the prefix is added as a trailing widget instead.
    auto *linha = coluna && coluna->count() > 1 ? qobject_cast<QHBoxLayout *>(coluna->itemAt(1)->layout()) : nullptr;
    if (linha) linha->insertWidget(0, prefixo);
    else valor_->addTrailing(prefixo);

    scaffold_ = new ScaffoldForm(QStringLiteral("Taxa de entrega"), c, {nome_, espaco, valor_}, ScaffoldForm::Options{}, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}
