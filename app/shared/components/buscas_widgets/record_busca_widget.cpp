/*
 * Wires a heading and a picker field to the callbacks in params_. The field text is read again
 * through texto() after a search reports done and after a clear, so the choice itself stays with
 * the owner.
 */
#include "app/shared/components/buscas_widgets/record_busca_widget.h"

#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

RecordBuscaWidget::RecordBuscaWidget(Params p, QWidget *parent) : QWidget(parent), params_(std::move(p)) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(params_.label, this);
    heading->setFont(AppTheme::font(TextStyle::bodyMedium));
    col->addWidget(heading);
    BuscaWidget::Params b;
    b.label = params_.label;
    b.onTap = [this] {
        if (!params_.selecionar) return;
        // The search can outlast this widget; the QPointer turns null when the widget is
        // destroyed, and a late callback then does nothing.
        QPointer<RecordBuscaWidget> self(this);
        params_.selecionar([self] {
            if (self) self->refresh();
        });
    };
    b.onClear = [this] {
        if (params_.limpar) params_.limpar();
        refresh();
    };
    field_ = new BuscaWidget(b, this);
    col->addWidget(field_);
    // Both calls use field_, so they come after its creation.
    setLocked(!params_.enabled);
    refresh();
}

void RecordBuscaWidget::refresh() { field_->setText(params_.texto ? params_.texto() : QString()); }

void RecordBuscaWidget::setLocked(bool locked) {
    params_.enabled = !locked;
    field_->setEnabledPicker(!locked);
    field_->setClearVisible(locked ? std::optional<bool>(false) : std::nullopt);
}
