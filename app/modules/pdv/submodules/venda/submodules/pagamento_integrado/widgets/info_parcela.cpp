/*
 * Lays out a small read-only panel on a grid, filled once from the payment form. The values are
 * read in the constructor with no binding, so a later change to the form does not show here, and
 * the form itself is not kept.
 */
#include "app/modules/pdv/submodules/venda/submodules/pagamento_integrado/widgets/info_parcela.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QGridLayout>
#include <QLabel>

InfoParcela::InfoParcela(const VendaFormaPagamentoStore &forma, const QString &texto, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("info parcela"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(12, 8, 12, 8);
    auto *rotulo = new QLabel(QStringLiteral("Valor"));
    auto *valor = new QLabel(money(forma.valor.value()));
    valor->setObjectName(QStringLiteral("valor"));
    valor->setFont(AppTheme::font(TextStyle::titleLarge, QFont::Bold));
    auto *tipo = new QLabel(enumDescricao(forma.formaPagamento.value()));
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *linha = new QLabel(texto);
    linha->setObjectName(QStringLiteral("texto"));
    g->addWidget(rotulo, 0, 0);
    g->addWidget(valor, 1, 0);
    // Spans both rows of the left column, so the kind sits centred beside label and amount.
    g->addWidget(tipo, 0, 1, 2, 1);
    g->addWidget(linha, 2, 0, 1, 2);
}
