/*
 * Keeps a typed amount as a string of cent digits and builds the parts that the till's amount
 * dialogs share. Keys change only the string, and the amount is worked out from it on request, so
 * no rounding error builds up while typing.
 */
#include "app/modules/pdv/components/caixa/valor_digitado.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/values/styles/app_theme.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

double ValorDigitado::valor() const {
    if (digitos_.isEmpty()) return 0;
    // "1234" gives 12.34; the rounding removes the binary residue of multiplying by 0.01.
    return ext::toRound(digitos_.toDouble() * 0.01, 2);
}

void ValorDigitado::verificarMaximo(const QString &digitos) {
    // The maximum itself is accepted: 999999999999 passes and 1000000000000 throws.
    if (!digitos.isEmpty() && digitos.toDouble() > double(kMaximoCentavos))
        throw ValorMaximoException(double(kMaximoCentavos));
}

void ValorDigitado::tecla(const std::optional<QString> &k) {
    if (!k) {
        if (!digitos_.isEmpty()) digitos_.chop(1);
        return;
    }
    const QString novo = digitos_ + *k;
    // The candidate is checked before it is stored, so a refused key leaves digitos_ unchanged.
    verificarMaximo(novo);
    digitos_ = novo;
}

QString ValorDigitado::digitosDe(double valor) {
    // Rounds instead of truncating: 0.29 * 100 is slightly below 29 in binary and a plain cast
    // would give 28. Negative amounts give no digits, like zero.
    const auto centavos = static_cast<long long>(std::llround(valor * 100));
    return centavos <= 0 ? QString() : QString::number(centavos);
}

void ErroDigitacao::mostrar(QWidget *ctx, const std::exception &e) {
    if (aberto_) return;
    aberto_ = true;
    ErrorDialog::show(ctx, exceptionText(e));
    aberto_ = false;
}

DefaultDialogOptions opcoesDialogoValor(const QString &objectName, const QString &acao, const QString &nomeAcao,
                                        std::function<void()> confirmar) {
    DefaultDialogOptions o;
    o.objectName = objectName;
    o.requestFocus = true;
    o.scrollable = false;
    // Enter and the button share one callback, but Enter ignores whether the button is enabled, so
    // the callback must itself refuse an amount that isn't valid.
    o.onKey = [confirmar](QKeyEvent *e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) confirmar();
    };
    o.actions = QList<DialogAction>{DialogAction::text(acao, confirmar, nomeAcao)};
    return o;
}

QLabel *montarEntradaValor(DefaultDialog *dialog, QVBoxLayout *col, const QString &rotulo,
                           std::function<void(const std::optional<QString> &)> tecla, bool focoAoDesenhar) {
    auto *pequeno = new QLabel(rotulo);
    pequeno->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(pequeno);
    auto *valor = new QLabel;
    valor->setObjectName(QStringLiteral("valor"));
    valor->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Bold, 25));
    col->addWidget(valor);
    auto *teclado = new NumericKeyboardWidget(std::move(tecla), 20, true, focoAoDesenhar);
    dialog->setInitialFocus(teclado);
    col->addWidget(teclado);
    return valor;
}
