#pragma once

#include <QWidget>

class QLabel;

// The loading card: while loading, a card with a spinner and "Carregando..."
// (or the given text) over a backdrop (dimmed unless transparentBackground).
// While loading, the page it covers cannot be left.
class LoadWidget : public QWidget {
    Q_OBJECT
public:
    LoadWidget(bool loading, const QString &text = QString(), bool transparentBackground = false,
               QWidget *parent = nullptr);
    void setLoading(bool loading);
    bool loading() const { return loading_; }
    QString text() const;
    void setText(const QString &text);
    // Whether a back request may leave the page (false while loading).
    bool canPop() const { return !loading_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool loading_;
    bool transparent_;
    QLabel *label_;
};

// Spinning progress ring.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(int size = 36, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int size_;
    int angle_ = 0;
    int timer_ = 0;
};
