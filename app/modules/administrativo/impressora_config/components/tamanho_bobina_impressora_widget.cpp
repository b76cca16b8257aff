/*
 * Lets a form pick the paper width and a matching number of columns. The width field wraps a
 * drop-down whose entries carry the enum's stored value, so widths are converted on the way in and
 * out. The column field turns a slider position into a number through opcoes, the table that both
 * dragging and mostrar read. Call mostrar when the width changes, because a drag uses the width it
 * last received.
 */
#include "app/modules/administrativo/impressora_config/components/tamanho_bobina_impressora_widget.h"

#include "app/shared/components/widgets/drop_down_button_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
QVariant valorDe(EnumTamanhoBobinaImpressora t) { return EnumTamanhoBobinaImpressoraInfo::value(t); }
// A number that getByValue does not recognise reads as 58 mm, so tamanho() and both callbacks
// still get a width.
EnumTamanhoBobinaImpressora tamanhoDe(const QVariant &v) {
    return EnumTamanhoBobinaImpressoraInfo::getByValue(v.toInt()).value_or(EnumTamanhoBobinaImpressora::bobina58MM);
}
constexpr int kDivisoes = 10;
}  // namespace

TamanhoBobinaImpressoraWidget::TamanhoBobinaImpressoraWidget(EnumTamanhoBobinaImpressora tamanho, bool enabled,
                                                             Callback onChanged, Callback onSaved, QString labelText,
                                                             QString descricao, QWidget *parent)
    : QWidget(parent), labelText_(std::move(labelText)), descricao_(std::move(descricao)) {
    QList<DropDownButtonWidget::Entry> itens;
    for (auto t : {EnumTamanhoBobinaImpressora::bobina58MM, EnumTamanhoBobinaImpressora::bobina80MM})
        itens.append({valorDe(t), EnumTamanhoBobinaImpressoraInfo::descricao(t)});
    DropDownButtonWidget::Options o;
    o.decoration.label = QStringLiteral("Tamanho bobina");
    o.objectName = QStringLiteral("Tamanho bobina");
    o.onChanged = [onChanged](const QVariant &v) {
        if (onChanged) onChanged(tamanhoDe(v));
    };
    o.onSaved = [onSaved](const QVariant &v) {
        if (onSaved) onSaved(tamanhoDe(v));
    };
    dropDown_ = new DropDownButtonWidget(itens, valorDe(tamanho), o);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(dropDown_);
    setEnabledField(enabled);
}

void TamanhoBobinaImpressoraWidget::setTamanho(EnumTamanhoBobinaImpressora tamanho) { dropDown_->setValue(valorDe(tamanho)); }
EnumTamanhoBobinaImpressora TamanhoBobinaImpressoraWidget::tamanho() const { return tamanhoDe(dropDown_->value()); }
void TamanhoBobinaImpressoraWidget::setEnabledField(bool enabled) { dropDown_->combo()->setEnabled(enabled); }

QList<int> NumeroColunasWidget::opcoes(std::optional<EnumTamanhoBobinaImpressora> tamanho, Arredondamento a) {
    // An empty width compares unequal to 80 mm and so takes the 58 mm range.
    const bool largo = tamanho == EnumTamanhoBobinaImpressora::bobina80MM;
    const int min = largo ? 48 : 32;
    const int max = largo ? 64 : 42;
    QList<int> lista;
    for (int i = 0; i <= kDivisoes; ++i) {
        // Steps are fractional on 80 mm: i = 1 gives 48 + 16 * 1 / 10 = 49.6, which becomes 50
        // when rounded and 49 when truncated. On 58 mm a step is exactly one column, so both modes
        // agree.
        const double v = min + double(max - min) * i / kDivisoes;
        // The small addition keeps a whole result that floating point left a hair too low from
        // being floored to the number below.
        lista << int(a == Arredondamento::maisProximo ? std::lround(v) : std::floor(v + 1e-9));
    }
    return lista;
}

NumeroColunasWidget::NumeroColunasWidget(Arredondamento arredondamento, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), arredondamento_(arredondamento), onChanged_(std::move(onChanged)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new QLabel(QStringLiteral("Número de colunas")));
    auto *linha = new QHBoxLayout;
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("numero colunas"));
    slider_->setRange(0, kDivisoes);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    valor_ = new QLabel;
    valor_->setObjectName(QStringLiteral("valor colunas"));
    valor_->setMinimumWidth(24);
    linha->addWidget(slider_, 1);
    linha->addWidget(valor_);
    col->addLayout(linha);
    connect(slider_, &QSlider::valueChanged, this, [this](int i) {
        const int colunas = opcoes(tamanho_, arredondamento_).value(i);
        valor_->setText(QString::number(colunas));
        slider_->setToolTip(QString::number(colunas));
        if (onChanged_) onChanged_(colunas);
    });
}

void NumeroColunasWidget::mostrar(std::optional<EnumTamanhoBobinaImpressora> tamanho, std::optional<int> colunas) {
    tamanho_ = tamanho;
    const QList<int> lista = opcoes(tamanho, arredondamento_);
    const int atual = colunas.value_or(32);
    // The step nearest to the number (it may lie outside the range).
    int melhor = 0;
    // The strict comparison keeps the lower step on a tie: with truncated 80 mm steps, 50 is as
    // close to 49 as to 51 and lands on 49.
    for (int i = 0; i < lista.size(); ++i)
        if (std::abs(lista[i] - atual) < std::abs(lista[melhor] - atual)) melhor = i;
    // Without the blocker, setValue could fire the valueChanged handler, which would replace the
    // shown number with the step's and report a change the user did not make. Showing 40 on 80 mm
    // thus puts the slider at step 0 but leaves the label at 40.
    const QSignalBlocker b(slider_);
    slider_->setValue(melhor);
    slider_->setToolTip(QString::number(atual));
    valor_->setText(QString::number(atual));
}
