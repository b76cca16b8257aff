/*
 * Builds the export form and runs it: the period fields feed the two dates of the controller, and
 * the button calls exportar(), which validates, saves and then starts the export. The page holds
 * no dates itself; the controller's properties are the shared state. Errors raised on the way out
 * of the controller end in a dialog here.
 */
#include "app/modules/relatorios/submodules/exportar_xml/exportar_xml_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/filtros/periodo_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExportarXmlPage::ExportarXmlPage(std::shared_ptr<ExportarXmlController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("exportar xml page"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(new AppBarWidget(QStringLiteral("Exportar XML das notas fiscais")));
    // The fields and the button sit in a widget of their own because validation and saving are
    // asked of form_ as a whole.
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("form exportar xml"));
    auto *col = new QVBoxLayout(form_);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    auto *nota = new QLabel(QStringLiteral("* Exporta o XML das notas fiscais emitidas pela própria empresa."));
    nota->setFont(AppTheme::font(TextStyle::bodySmall));
    nota->setWordWrap(true);
    col->addWidget(nota);
    auto *rotulo = new QLabel(QStringLiteral("Período"));
    rotulo->setFont(AppTheme::font(TextStyle::titleSmall, 700));
    col->addWidget(rotulo);
    // Taken from the member, since the controller parameter was already moved from in the
    // initializer list.
    ExportarXmlController *c = controller_.get();
    periodo_ = new PeriodoWidget([c](const std::optional<QDate> &d) { c->setDataInicial(d); },
                                 [c](const std::optional<QDate> &d) { c->setDataFinal(d); });
    col->addWidget(periodo_);
    col->addStretch(1);
    exportar_ = new QPushButton(QStringLiteral("Exportar"));
    exportar_->setObjectName(QStringLiteral("btn exportar xml"));
    exportar_->setCursor(Qt::PointingHandCursor);
    exportar_->setMinimumHeight(44);
    connect(exportar_, &QPushButton::clicked, this, [this] { exportar(); });
    col->addWidget(exportar_);
    raiz->addWidget(form_, 1);
}

// The controller's exportar takes no dates, so the period must be valid and saved before it is
// called; an invalid form returns with nothing saved or exported.
void ExportarXmlPage::exportar() {
    if (!form::validate(form_)) {
        form::setValidateAlways(form_, true);
        return;
    }
    form::save(form_);
    // Qt does not support exceptions leaving a slot, hence the catch of everything. A false
    // result, the user declining to share, is not an error and shows nothing.
    try {
        controller_->exportar(this);
    } catch (...) {
        ErrorDialog::show(this, currentExceptionText(std::current_exception()));
    }
}
