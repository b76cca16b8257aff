#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;
class QToolButton;

// The pages' title bar: a back arrow while its page has one below it to go
// back to, the title (cut at a character when too long), an optional control
// right after the title, an optional badge and actions at the end.
class AppBarWidget : public QWidget {
    Q_OBJECT
public:
    AppBarWidget(const QString &title, QList<QWidget *> actions = {}, QWidget *badge = nullptr,
                 QWidget *titleTrailing = nullptr, QWidget *parent = nullptr);
    QString title() const { return title_; }
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), 56}; }
    QToolButton *backButton() const { return back_; }

    // The back request of the page that holds w, the one Esc makes: the page
    // hears the key first (its leave checks, its pop scopes) and, when it
    // lets it through, the application goes back a page.
    static void requestBack(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void elide();
    void refreshBack();
    QString title_;
    QLabel *titleLabel_;
    QToolButton *back_;
};
