#pragma once

#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractScrollArea;
class QSpacerItem;
class QVBoxLayout;

// A column with one widget per record, where only the records in sight of the
// scroll area around it (and a view's height above and below) have their
// widget: each is built when it comes into sight and dropped once it is well
// out of it. It can stand among other widgets of the scrolled content (a
// card's lines, a sale's lines between its heading and its totals): a list of
// any length then costs a screenful of widgets, and the window keeps the look
// of a column of widgets laid out one under the other. Outside a scroll area
// every row is built.
//
// A row's height is the one its widget asks for at the column's width; rows
// not built yet count with the mean height of those built so far (and, after
// the width changed, with the height they had). When rows above the view are
// measured anew the scroll is corrected, keeping what is on screen still; at
// the end of the scroll it stays at the end.
class LinhasSobDemanda : public QWidget {
    Q_OBJECT
public:
    using Construtor = std::function<QWidget *(int indice)>;
    // Where the top of the scroll area's view stands among the rows: the row
    // it falls in (its divider included) and how far below that row's start.
    // No row (-1) outside a shown scroll area or without rows.
    struct Posicao {
        int indice = -1;
        int deslocamento = 0;
    };

    explicit LinhasSobDemanda(int espacamento = 0, QWidget *parent = nullptr);

    // Replaces every row: `quantidade` records whose widgets `construir`
    // builds (parentless) when they come into sight. The old widgets leave at once.
    void definir(int quantidade, Construtor construir);
    // As above; then, once the column is shown in its scroll area, the
    // view's top is brought to `em` (within the scroll's range), and kept
    // there while the rows around it are made and measured.
    void definir(int quantidade, Construtor construir, Posicao em);
    // As above, the rows starting with the heights `outra`'s rows of the same
    // index were measured at (the same records drawn anew at that width):
    // what stands below them stays where it was.
    void definir(int quantidade, Construtor construir, const LinhasSobDemanda &outra);
    // `mais` rows after the current ones, built by the same constructor.
    void acrescentar(int mais);
    // A divider over every row but the first, `espacamento` apart from it.
    void setDivisor(std::function<QWidget *()> divisor);
    // Space between the rows (and between a divider and its row).
    void setEspacamento(int espacamento);

    int quantidade() const { return int(alturas_.size()); }
    // The widget of that row while it is built, else null.
    QWidget *linha(int indice) const;
    // The rows built now, in their order.
    QList<QWidget *> feitas() const;
    // Where the row (its divider included) starts in the column.
    int topo(int indice) const;
    Posicao posicao() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Feita {
        QWidget *raiz = nullptr;  // what is placed: the widget, or the divider and the widget
        QWidget *widget = nullptr;
    };
    void substituir(int quantidade, Construtor construir);
    void seguirArea();
    void agendar();
    void realizar();
    bool dispor();
    Feita construir(int indice);
    void medir(int indice, QWidget *raiz);
    int altura(int indice) const;
    int alturaTotal() const;
    QRect vista() const;
    void assentarArea();

    int espacamento_;
    Construtor construtor_;
    std::function<QWidget *()> divisor_;
    std::vector<int> alturas_;  // -1: never measured
    std::map<int, Feita> feitas_;
    long long somaMedidas_ = 0;
    int medidas_ = 0;
    int largura_ = -1;
    bool agendado_ = false;
    bool realizando_ = false;
    bool remedir_ = false;
    Posicao pedida_;  // where the view goes once the column is shown in its area
    bool aplicandoPedida_ = false;
    QPointer<QAbstractScrollArea> area_;
    QPointer<QObject> vista_;
};

// A scroll area that is a list of records and nothing else: the column above
// in a scroll area of its own, within margins and with free space under the
// last row.
class ListaSobDemanda : public QScrollArea {
    Q_OBJECT
public:
    using Construtor = LinhasSobDemanda::Construtor;
    using Posicao = LinhasSobDemanda::Posicao;
    // What identifies the record of a row (its id), to find it among other rows.
    using Chave = std::function<QString(int indice)>;
    // Where the list stands, told by the record at the top of the view.
    struct Lugar {
        QString chave;
        Posicao posicao;
    };
    explicit ListaSobDemanda(QWidget *parent = nullptr);

    // Replaces every row (see LinhasSobDemanda::definir); the scroll goes back to the top.
    void definir(int quantidade, Construtor construir);
    // Replaces every row, the list standing where `lugar` was taken: the
    // record it names (by `chave`; if gone, the row at its place) at the
    // same height in the view, as when coming back to the list from a record.
    void definir(int quantidade, Construtor construir, const Lugar &lugar, const Chave &chave);
    Lugar lugar(const Chave &chave) const;
    void setDivisor(std::function<QWidget *()> divisor) { linhas_->setDivisor(std::move(divisor)); }
    // Free space under the last row.
    void setFolgaFinal(int altura);
    // Space around the rows and between them (and their dividers), as a
    // column layout with these margins and spacing would leave; none by default.
    void setEspacos(const QMargins &margens, int espacamento);

    int quantidade() const { return linhas_->quantidade(); }
    QWidget *linha(int indice) const { return linhas_->linha(indice); }
    // Scrolls until the row is in view; answers its widget.
    QWidget *mostrar(int indice);

private:
    LinhasSobDemanda *linhas_;
    QVBoxLayout *coluna_;
    QSpacerItem *folga_;
};
