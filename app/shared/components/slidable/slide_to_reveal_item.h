#pragma once

#include "app/shared/components/slidable/action_pane.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;
class QVariantAnimation;

// A list row that slides sideways, by drag or by call, to show the buttons of
// its start pane (left) or end pane (right). A button closes the row when
// pressed.
class SlideToRevealItem : public QWidget {
    Q_OBJECT
public:
    enum class Lado { nenhum, inicio, fim };

    explicit SlideToRevealItem(QWidget *child, QWidget *parent = nullptr);

    void setStartActionPane(std::optional<ActionPane> pane);
    void setEndActionPane(std::optional<ActionPane> pane);

    void open(Lado lado, bool animar = true);
    void close(bool animar = true);
    Lado ladoAberto() const { return lado_; }
    // 0 closed, 1 fully open on `ladoAberto`.
    qreal animation() const { return animacao_; }
    void setAnimation(Lado lado, qreal valor);

    QWidget *child() const { return child_; }
    QList<QPushButton *> botoes() const { return botoes_; }

protected:
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const std::optional<ActionPane> &pane(Lado lado) const;
    qreal extensao(Lado lado) const;
    void criarBotoes();
    void arrumar();
    void animarPara(Lado lado, qreal alvo);

    QWidget *child_;
    QWidget *fundo_;
    std::optional<ActionPane> inicio_;
    std::optional<ActionPane> fim_;
    QList<QPushButton *> botoes_;
    Lado lado_ = Lado::nenhum;
    qreal animacao_ = 0;
    QVariantAnimation *animador_;
    std::optional<int> arrasteX_;
    qreal deslocNoArraste_ = 0;
};
