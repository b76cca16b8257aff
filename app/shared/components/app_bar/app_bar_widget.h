#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;

// The pages' title bar: title (cut at a character when too long), an optional
// control right after the title, an optional badge and actions at the end.
class AppBarWidget : public QWidget {
    Q_OBJECT
public:
    AppBarWidget(const QString &title, QList<QWidget *> actions = {}, QWidget *badge = nullptr,
                 QWidget *titleTrailing = nullptr, QWidget *parent = nullptr);
    QString title() const { return title_; }
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), 56}; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void elide();
    QString title_;
    QLabel *titleLabel_;
};
