/*
 * Shows one sale item as a row of labels and lets the application swap in a row of its own.
 * item_linha::criar() asks the installed factory first and falls back to LinhaSimples when none is
 * set. The fallback fills its texts once in the constructor, then again on each change of the
 * item's quantity or unit price. The factory is one static shared by all callers, so setting it
 * affects the rows created afterwards and leaves existing ones alone.
 */
#include "app/modules/pdv/components/dialogs_item/item_linha.h"

#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyNotifier>
#include <QVBoxLayout>

namespace {

// Local to the function so that it is built on first use, whatever the start-up order of other
// static objects. It starts as an empty std::function, which criar() reads as no factory.
item_linha::Factory &factory() {
    static item_linha::Factory f;
    return f;
}

class LinhaSimples : public QWidget {
public:
    LinhaSimples(VendaItemStore &item, QWidget *parent) : QWidget(parent), item_(item) {
        setObjectName(QStringLiteral("item linha"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        auto *col = new QVBoxLayout;
        col->setSpacing(0);
        descricao_ = new QLabel;
        descricao_->setObjectName(QStringLiteral("item descricao"));
        descricao_->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::Medium));
        detalhe_ = new QLabel;
        detalhe_->setObjectName(QStringLiteral("item detalhe"));
        detalhe_->setFont(AppTheme::font(TextStyle::bodySmall));
        complementos_ = new QLabel;
        complementos_->setFont(AppTheme::font(TextStyle::bodySmall));
        complementos_->setWordWrap(true);
        col->addWidget(descricao_);
        col->addWidget(detalhe_);
        col->addWidget(complementos_);
        row->addLayout(col, 1);
        total_ = new QLabel;
        total_->setObjectName(QStringLiteral("item total"));
        total_->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold));
        row->addWidget(total_, 0, Qt::AlignTop);
        // These two properties alone trigger a refresh; the other values are read again along with
        // them. The notifiers are members, so they unregister when the row is destroyed and the
        // captured this does not outlive it.
        n1_ = item.valorUnitario.addNotifier([this] { atualizar(); });
        n2_ = item.qtd.addNotifier([this] { atualizar(); });
        atualizar();
    }

private:
    void atualizar() {
        const auto &c = item_.composicao;
        if (c) {
            // A composition is one line: its own quantity and price.
            descricao_->setText(c->descricao.value_or(item_.descricao.value()));
            detalhe_->setText(ext::numberFormat(c->qtd.value(), c->casasDecimaisUnidade.value()) + QStringLiteral(" ") +
                              c->descricaoUnidade.value().value_or(QString()) + QStringLiteral(" x ") +
                              ext::money(c->valorUnitario()));
            complementos_->setText(c->itensComplementosComValoresCalculadosDisplay());
            total_->setText(ext::money(c->valorTotalLiquido()));
        } else {
            descricao_->setText(item_.descricao.value());
            detalhe_->setText(ext::numberFormat(item_.qtd.value(), item_.casasDecimaisUnidade.value()) +
                              QStringLiteral(" ") + item_.descricaoUnidade.value() + QStringLiteral(" x ") +
                              ext::money(item_.valorUnitario.value()));
            complementos_->setText(item_.itensComplementosComValoresCalculadosDisplay());
            total_->setText(ext::money(item_.valorTotalLiquido()));
        }
        // A hidden label takes no room in the column, so an item without add-ons keeps two lines.
        complementos_->setVisible(!complementos_->text().isEmpty());
    }

    // Held by reference: the item must outlive the row.
    VendaItemStore &item_;
    QLabel *descricao_, *detalhe_, *complementos_, *total_;
    QPropertyNotifier n1_, n2_;
};

}  // namespace

void item_linha::setFactory(Factory f) { factory() = std::move(f); }

QWidget *item_linha::criar(VendaItemStore &item, QWidget *parent) {
    if (factory()) return factory()(item, parent);
    return new LinhaSimples(item, parent);
}
