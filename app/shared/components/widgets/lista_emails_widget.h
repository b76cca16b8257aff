#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

// Strip of common e-mail domains under an e-mail field: a chip replaces the
// domain already typed (the longest one the list knows) or appends its own.
class ListaEmailsWidget : public QWidget {
    Q_OBJECT
public:
    ListaEmailsWidget(QLineEdit *controller, std::function<void()> onAfterPressed = {}, QWidget *parent = nullptr);
    static const QStringList &domains();
    // The text after tapping the chip of domain d.
    static QString apply(const QString &text, const QString &domain);
    void press(const QString &domain);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLineEdit *controller_;
    std::function<void()> onAfterPressed_;
};

inline ListaEmailsWidget *listaEmailsWidget(QLineEdit *controller, std::function<void()> onAfterPressed = {}) {
    return new ListaEmailsWidget(controller, std::move(onAfterPressed));
}
