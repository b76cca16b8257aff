/*
 * Builds a switch and a number field that edit one receipt-settings record in place. The switch
 * writes to the record at once, while the number waits for the form's save. The switch also
 * decides whether the field and its reset button are enabled and whether the number is checked.
 */
#include "app/modules/administrativo/config_comprovantes/components/numero_atendimento_widget.h"

#include "app/modules/administrativo/config_comprovantes/components/switch_linha_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

// Blank text gets its own message before parsing; 0 parses but is below 1 and gets the second one.
std::optional<QString> NumeroAtendimentoWidget::validar(const QString &texto) {
    if (texto.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1) return QStringLiteral("Próximo número deve ser maior que zero.");
    return std::nullopt;
}

int NumeroAtendimentoWidget::numeroDoTexto(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Keeps a reference to the record, which must therefore outlive the widget.
NumeroAtendimentoWidget::NumeroAtendimentoWidget(ConfigComprovantesDto &config, QWidget *parent)
    : QWidget(parent), config_(config) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *linha = new SwitchLinhaWidget(QStringLiteral("Habilitar número para atendimentos"));
    habilitar_ = linha->chave();
    // Set before the signal is connected: the handler calls atualizar(), which uses the field and
    // button that are created further down.
    habilitar_->setChecked(config_.habilitadoNumeroAtendimento);
    connect(habilitar_, &QCheckBox::toggled, this, [this](bool v) {
        config_.habilitadoNumeroAtendimento = v;
        atualizar();
    });
    col->addWidget(linha);

    FormTextField::Options o;
    o.label = QStringLiteral("Próximo número");
    o.required = true;
    o.objectName = QStringLiteral("proximo numero");
    o.initialText = config_.proximoNumeroAtendimento ? QString::number(*config_.proximoNumeroAtendimento)
                                                     : QStringLiteral("1");
    // Checked only while numbering is on; the number is written either way.
    o.validator = [this](const QString &t) -> std::optional<QString> {
        if (!habilitar_->isChecked()) return std::nullopt;
        return validar(t);
    };
    o.onSaved = [this](const QString &t) { config_.proximoNumeroAtendimento = numeroDoTexto(t); };
    proximo_ = new FormTextField(o);
    // Lets only digits be typed, but an empty field and 0 still pass here and are left to
    // validar().
    proximo_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), proximo_));
    proximo_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    reiniciar_ = new QPushButton(QStringLiteral("Reiniciar"));
    reiniciar_->setObjectName(QStringLiteral("Reiniciar"));
    app_icons::setButtonIcon(reiniciar_, AppIcon::refresh);
    // Changes the text only; the record gets the 1 when the form is saved.
    connect(reiniciar_, &QPushButton::clicked, this, [this] {
        proximo_->setText(QStringLiteral("1"));
        proximo_->edit()->setCursorPosition(1);
    });
    proximo_->addTrailing(reiniciar_);
    col->addWidget(proximo_);
    // Brings the new controls in line with the initial switch state, since no toggle has reached
    // the handler yet.
    atualizar();
}

void NumeroAtendimentoWidget::atualizar() {
    const bool on = habilitar_->isChecked();
    proximo_->setEnabledField(on);
    reiniciar_->setEnabled(on);
}
