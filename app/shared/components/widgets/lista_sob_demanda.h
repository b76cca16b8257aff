#pragma once

#include <QAbstractScrollArea>
#include <QMargins>

#include <functional>
#include <map>
#include <vector>

// A scrolled column with one widget per record, where only the records in
// view (and half a screen around them) have their widget: each is built when
// it scrolls into view and dropped once it is well out of it. Replacing the
// records of a list of any length costs a screenful of widgets, and the
// window keeps the look of a column of widgets laid out one under the other.
//
// A row's height is the one its widget asks for at the list's width; rows not
// built yet count with the mean height of those built so far (and, after the
// width changed, with the height they had), and the scroll bar is corrected
// as they come into view, keeping what is on screen still.
class ListaSobDemanda : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Construtor = std::function<QWidget *(int indice)>;
    explicit ListaSobDemanda(QWidget *parent = nullptr);

    // Replaces every row: `quantidade` records whose widgets `construir`
    // builds (parentless) when they come into view. The old widgets leave at
    // once; the scroll goes back to the top.
    void definir(int quantidade, Construtor construir);
    // A divider over every row but the first.
    void setDivisor(std::function<QWidget *()> divisor);
    // Free space under the last row.
    void setFolgaFinal(int altura);
    // Space around the rows and between them (and their dividers), as a
    // column layout with these margins and spacing would leave; none by default.
    void setEspacos(const QMargins &margens, int espacamento);

    int quantidade() const { return int(alturas_.size()); }
    // The widget of that row while it is built, else null.
    QWidget *linha(int indice) const;
    // Scrolls until the row is in view; answers its widget.
    QWidget *mostrar(int indice);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    struct Construida {
        QWidget *raiz = nullptr;  // what is placed: the widget, or the divider and the widget
        QWidget *widget = nullptr;
    };
    void dispor();
    void agendar();
    void construir(int indice);
    int medir(QWidget *raiz) const;
    int altura(int indice) const;
    void recalcular();
    int indiceEm(int y) const;
    void descartar(const std::vector<int> &indices);
    void medirDeNovo(int indice);

    Construtor construtor_;
    std::function<QWidget *()> divisor_;
    // The last height each row was measured with (-1: never), and the width it
    // was measured at: at another width the old height stands until the row
    // is built again.
    std::vector<int> alturas_;
    std::vector<int> larguras_;
    std::vector<int> topos_;    // top of each row, and the end of the last one
    std::map<int, Construida> construidas_;
    long long somaMedidas_ = 0;
    int medidas_ = 0;
    int folga_ = 0;
    QMargins margens_;
    int espacamento_ = 0;
    int largura_ = -1;
    bool sujo_ = true;
    bool dispondo_ = false;
    bool agendado_ = false;
};
