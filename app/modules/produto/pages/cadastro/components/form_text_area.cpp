#include "app/modules/produto/pages/cadastro/components/form_text_area.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

FormTextArea::FormTextArea(Options options, QWidget *parent) : FormFieldWidget(parent), options_(std::move(options)) {
    setObjectName(options_.label);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 4, 0, 4);
    col->setSpacing(2);
    col->addWidget(new QLabel(options_.label));
    edit_ = new QPlainTextEdit;
    edit_->setTabChangesFocus(true);
    col->addWidget(edit_);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        ajustarAltura();
        if (escrevendo_) return;
        if (options_.onChanged) options_.onChanged(text());
        didChange();
    });
    ajustarAltura();
}

QString FormTextArea::text() const { return edit_->toPlainText(); }

void FormTextArea::setText(const QString &text) {
    if (text == this->text()) return;
    escrevendo_ = true;
    edit_->setPlainText(text);
    escrevendo_ = false;
}

void FormTextArea::save() {
    if (options_.onSaved) options_.onSaved(text());
}

void FormTextArea::ajustarAltura() {
    const int linhas = std::clamp(edit_->document()->lineCount(), options_.minLinhas, options_.maxLinhas);
    const int h = edit_->fontMetrics().lineSpacing() * linhas + 2 * int(edit_->document()->documentMargin()) + 6;
    edit_->setFixedHeight(h);
}
