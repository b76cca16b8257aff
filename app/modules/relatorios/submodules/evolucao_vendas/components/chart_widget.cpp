/*
 * Builds a complete bar chart once, in the constructor, from a list of totals, and afterwards only
 * moves the amount texts written on the bars. Qt Charts draws the bars and categories; the amounts
 * are plain scene items, so posicionarValores has to place them again whenever the view or the
 * plot area changes size. The entries stay in list order while the axis counts from the bottom,
 * and both the filling and the placing turn the order round.
 */
#include "app/modules/relatorios/submodules/evolucao_vendas/components/chart_widget.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>

ChartWidget::ChartWidget(std::vector<EvolucaoVendaDto> dados, std::function<QString(int)> rotulo, QWidget *parent)
    : QChartView(parent), dados_(std::move(dados)) {
    setObjectName(QStringLiteral("chart evolucao"));
    setRenderHint(QPainter::Antialiasing);
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto *set = new QBarSet(QStringLiteral("evolucao_vendas"));
    set->setColor(AppTheme::primary());
    set->setBorderColor(AppTheme::primary());
    double maximo = 0;
    for (const auto &e : dados_) {
        // The label function is used up here and not kept. Labels must differ from one another,
        // since the category axis drops repeats and the names would then slip against the bars.
        categorias_ << rotulo(e.grupo);
        maximo = std::max(maximo, e.total);
    }
    // The category axis runs upwards: the list goes in from its end, so its first entry is on top.
    for (auto e = dados_.rbegin(); e != dados_.rend(); ++e) *set << e->total;
    QStringList deBaixo = categorias_;
    std::reverse(deBaixo.begin(), deBaixo.end());
    serie_ = new QHorizontalBarSeries;
    serie_->setName(QStringLiteral("evolucao_vendas"));
    serie_->append(set);
    serie_->setBarWidth(0.7);
    chart->addSeries(serie_);
    auto *eixoCategorias = new QBarCategoryAxis;
    eixoCategorias->append(deBaixo);
    eixoCategorias->setLineVisible(false);
    eixoCategorias->setGridLineVisible(false);
    eixoCategorias->setLabelsColor(AppTheme::fontColor());
    chart->addAxis(eixoCategorias, Qt::AlignLeft);
    // An axis can only be attached once it and the series both belong to the chart.
    serie_->attachAxis(eixoCategorias);
    auto *eixoValores = new QValueAxis;
    // Room at the right for an amount written past its bar.
    eixoValores->setRange(0, maximo > 0 ? maximo * 1.35 : 1);
    eixoValores->setVisible(false);
    chart->addAxis(eixoValores, Qt::AlignBottom);
    serie_->attachAxis(eixoValores);
    // The view starts with an empty chart of its own, which setChart lets go
    // of without deleting it.
    QChart *vazio = this->chart();
    setChart(chart);
    modular::Modular::discard(vazio);
    for (const auto &e : dados_) {
        auto *t = new QGraphicsSimpleTextItem(ext::money(e.total), chart);
        t->setFont(AppTheme::font(TextStyle::bodySmall, 600));
        t->setZValue(1000);  // over the bars, which the chart stacks above its plain items
        valores_ << t;
    }
    // Connected after the texts exist, so that a new layout finds one text per entry.
    connect(chart, &QChart::plotAreaChanged, this, [this] { posicionarValores(); });
}

// With 24 bars in a window 600 high: max(380, 48 + 360) = 408.
int ChartWidget::alturaPara(int barras, int alturaJanela) { return std::max(alturaJanela - 220, 48 + 15 * barras); }

QStringList ChartWidget::valores() const {
    QStringList out;
    for (auto *t : valores_) out << t->text();
    return out;
}

void ChartWidget::resizeEvent(QResizeEvent *e) {
    QChartView::resizeEvent(e);
    posicionarValores();
}

// Works by index: valores_[i] belongs to dados_[i], so the two lists must keep the same length and
// order.
void ChartWidget::posicionarValores() {
    QChart *c = chart();
    if (!c) return;
    const ThemeColors cores = AppTheme::colors();
    for (int i = 0; i < valores_.size(); ++i) {
        QGraphicsSimpleTextItem *t = valores_[i];
        // Of three entries, the first (i = 0) sits at axis place 2, the top.
        const int linha = int(valores_.size()) - 1 - i;  // entry i's place on the axis
        const QPointF inicio = c->mapToPosition(QPointF(0, linha), serie_);
        const QPointF fim = c->mapToPosition(QPointF(dados_[size_t(i)].total, linha), serie_);
        const QRectF caixa = t->boundingRect();
        const double largura = fim.x() - inicio.x();
        // The 12 is a margin of 6 on both sides: a text 60 wide goes inside a bar of 100, ending 6
        // before its tip, but after the tip of a bar of 70.
        const bool cabe = largura > caixa.width() + 12;
        t->setBrush(cabe ? cores.fontOnPrimary : cores.font);
        const double x = cabe ? fim.x() - caixa.width() - 6 : fim.x() + 6;
        t->setPos(x, fim.y() - caixa.height() / 2);
    }
}
