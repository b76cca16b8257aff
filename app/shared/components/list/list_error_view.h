#pragma once

#include <QWidget>

// What a list shows instead of its rows when fetching them failed: a warning
// icon and "Erro: " with the error's text.
class ListErrorView : public QWidget {
    Q_OBJECT
public:
    explicit ListErrorView(const QString &errorText, QWidget *parent = nullptr);
    QString text() const { return text_; }

private:
    QString text_;
};
