#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

enum class StatusWidgetEnum { aviso, erro, sucesso };

// Small chip with the state of a record, in its status colour.
class StatusWidget : public QLabel {
    Q_OBJECT
public:
    StatusWidget(const QString &text, StatusWidgetEnum status, QWidget *parent = nullptr);
    static QColor color(StatusWidgetEnum status);
    QString fullText() const { return text_; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QString text_;
};

// Information box: an info icon and a note on light grey.
class InfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit InfoWidget(QWidget *child, QWidget *parent = nullptr);
    // A note made of a (rich) text in the box's default style.
    static InfoWidget *text(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};
