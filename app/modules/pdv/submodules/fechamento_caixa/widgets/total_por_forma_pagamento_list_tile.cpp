/*
 * Shows one payment kind's total as a row, with a text column on the left and an arrow on the
 * right. The constructor builds the whole widget from its arguments. The amount has no setter, so
 * the answer of podeTocar stays the same for the arrow colour, the cursor and the tap handler, and
 * a new amount takes a new tile.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/total_por_forma_pagamento_list_tile.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TotalPorFormaPagamentoListTile::TotalPorFormaPagamentoListTile(EnumFormaPagamento formaPagamento, double valor,
                                                               std::vector<TotalPorOperacaoFormaPagamentoListTile> linhas,
                                                               std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), formaPagamento_(formaPagamento), valor_(valor), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("Total ") + enumDescricao(formaPagamento));
    auto *row = new QHBoxLayout(this);
    auto *coluna = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    auto *descricao = new QLabel(enumDescricao(formaPagamento));
    auto *valorLabel = new QLabel(ext::money(valor));
    valorLabel->setObjectName(QStringLiteral("valor"));
    QFont f = descricao->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    descricao->setFont(f);
    valorLabel->setFont(f);
    topo->addWidget(descricao);
    topo->addStretch();
    topo->addWidget(valorLabel);
    coluna->addLayout(topo);
    // With no breakdown lines the frame is left out altogether, so no empty bordered block
    // appears.
    if (!linhas.empty()) {
        auto *quebra = new QFrame;
        quebra->setObjectName(QStringLiteral("detalhamento"));
        // The id selector limits the border to this frame and leaves the labels inside unbordered;
        // it must match the object name set above.
        quebra->setStyleSheet(QStringLiteral("#detalhamento { border-left: 2px solid #bdbdbd; }"));
        auto *col = new QVBoxLayout(quebra);
        col->setContentsMargins(12, 0, 0, 0);
        for (const auto &l : linhas) {
            auto *linha = new QHBoxLayout;
            auto *d = new QLabel(l.descricao);
            linha->addWidget(d);
            if (l.marcado) {
                auto *info = new QLabel;
                info->setPixmap(app_icons::pixmap(AppIcon::infoOutline, 16, QColor(0x75, 0x75, 0x75)));
                info->setObjectName(QStringLiteral("info"));
                info->setToolTip(QStringLiteral("Pagamento realizado sem integração com o sistema."));
                linha->addWidget(info);
            }
            linha->addStretch();
            linha->addWidget(new QLabel(ext::money(l.valor)));
            col->addLayout(linha);
        }
        auto *recuo = new QHBoxLayout;
        // These 16 pixels lie outside the border line, while the 12 set above lie between it and
        // the text.
        recuo->setContentsMargins(16, 4, 0, 4);
        recuo->addWidget(quebra);
        coluna->addLayout(recuo);
    }
    row->addLayout(coluna, 1);
    auto *seta = new QLabel;
    seta->setObjectName(QStringLiteral("seta"));
    seta->setPixmap(app_icons::pixmap(AppIcon::chevronRight, 24, podeTocar() ? QColor(0x42, 0x42, 0x42) : QColor(0xbd, 0xbd, 0xbd)));
    row->addWidget(seta);
    if (podeTocar()) setCursor(Qt::PointingHandCursor);
    // The filter is installed whatever the amount, so the handler tests it itself: a total of 0 or
    // below ignores the tap. The callback is tested too, as calling an empty std::function throws.
    TapFilter::install(this, [this] {
        if (podeTocar() && onTap_) onTap_();
    });
}
