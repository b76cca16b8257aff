#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractScrollArea;

// A column of rows made on demand, for the lines of a sale: only the rows in
// sight of the scroll area that holds it (and a screenful above and below)
// exist as widgets; each other row stands as its height, as measured when it
// was last made, or as the rows measured so far average. A sale of thousands
// of lines then costs what a screenful does to draw, and a pass over its
// heights to scroll; outside a scroll area every row is made.
class LinhasSobDemanda : public QWidget {
    Q_OBJECT
public:
    // Makes row `indice` as a child of `pai`.
    using Fabrica = std::function<QWidget *(int indice, QWidget *pai)>;

    explicit LinhasSobDemanda(int espacamento = 0, QWidget *parent = nullptr);

    // `quantidade` rows made by `fabrica`: the rows made before go.
    void definir(int quantidade, Fabrica fabrica);
    // `mais` rows after the current ones, made by the same factory.
    void acrescentar(int mais);
    int quantidade() const { return int(alturas_.size()); }
    // The rows that exist now, in their order.
    QList<QWidget *> feitas() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void seguirArea();
    void agendar();
    void realizar();
    int altura(int indice) const;
    int medir(QWidget *linha) const;
    QRect vista() const;

    int espacamento_;
    Fabrica fabrica_;
    std::vector<int> alturas_;  // -1: not measured at this width
    std::map<int, QWidget *> feitas_;
    long long somaMedidas_ = 0;
    int medidas_ = 0;
    int largura_ = -1;
    bool agendado_ = false;
    bool realizando_ = false;
    QPointer<QAbstractScrollArea> area_;
};
