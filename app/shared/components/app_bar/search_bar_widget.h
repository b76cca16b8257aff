#pragma once

#include "app/shared/components/app_bar/app_bar_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppBarWidget;
class QLineEdit;
class QStackedLayout;
class QToolButton;

using SearchFunction = std::function<void(const std::optional<QString> &)>;

// The bar that switches between the closed title bar and the open search field.
// Every change of the field (text or cursor) calls onSearch at once.
class SearchAppBar : public QWidget {
    Q_OBJECT
public:
    SearchAppBar(AppBarWidget *appBar, AppBarController *channel, SearchFunction onSearch, const QString &hint,
                 const QColor &color, const QColor &backgroundColor, QWidget *parent = nullptr);
    bool isOpen() const;
    QLineEdit *field() const { return field_; }
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), 60}; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void apply(bool open, const QString &text);
    void clearPressed();
    void notify();
    QPointer<AppBarController> channel_;
    SearchFunction onSearch_;
    QStackedLayout *stack_;
    QWidget *openBar_;
    QLineEdit *field_;
    bool textJustChanged_ = false;
};

// Title bar with a search button ("Btn buscar"); the search bar owns its
// channel and closes it when it goes away, also one handed in by the page.
class SearchBarWidget : public QWidget {
    Q_OBJECT
public:
    SearchBarWidget(const QString &title, const QString &hint, SearchFunction onSearch, QList<QWidget *> actions = {},
                    AppBarController *appBarController = nullptr, QWidget *parent = nullptr);
    ~SearchBarWidget() override;
    AppBarController *channel() const { return channel_; }
    SearchAppBar *searchAppBar() const { return bar_; }

private:
    AppBarController *channel_;
    SearchAppBar *bar_;
};
