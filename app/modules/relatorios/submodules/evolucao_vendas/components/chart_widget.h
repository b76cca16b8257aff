#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"

#include <QChartView>
#include <QList>

#include <functional>
#include <vector>

class QGraphicsSimpleTextItem;
class QHorizontalBarSeries;

// One chart of the sales evolution: a horizontal bar per entry, in list order
// from the top, labelled by `rotulo` on an axis without its line, each bar
// with its amount in reais at its end (inside when it fits, else outside).
class ChartWidget : public QChartView {
    Q_OBJECT
public:
    ChartWidget(std::vector<EvolucaoVendaDto> dados, std::function<QString(int)> rotulo, QWidget *parent = nullptr);

    // Height for this many bars: the window's height less 220, at least 48 + 15 per bar.
    static int alturaPara(int barras, int alturaJanela);
    QStringList categorias() const { return categorias_; }
    // The amount texts, in bar order.
    QStringList valores() const;
    const QList<QGraphicsSimpleTextItem *> &rotulosValores() const { return valores_; }
    QHorizontalBarSeries *serie() const { return serie_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void posicionarValores();
    std::vector<EvolucaoVendaDto> dados_;
    QStringList categorias_;
    QHorizontalBarSeries *serie_;
    QList<QGraphicsSimpleTextItem *> valores_;
};
