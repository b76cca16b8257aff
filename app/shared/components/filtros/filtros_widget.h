#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class ButtonWidget;
class QToolButton;

enum class FiltrosOrientation { portrait, landscape };

// The side panel "Filtros": the owner's filter controls in one form and the
// "Filtrar" button. It holds no values: after a valid "Filtrar" it saves the
// form and calls the owner's callback, which reads the filter stores.
class FiltrosWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool filtrarButtonEnabled = true;
        bool popOnAplicarFiltrosPressed = false;
    };
    FiltrosWidget(QList<QWidget *> controls, std::function<void()> onAplicar, FiltrosOrientation orientation,
                  Options options, QWidget *parent = nullptr);
    FiltrosWidget(QList<QWidget *> controls, std::function<void()> onAplicar, FiltrosOrientation orientation,
                  QWidget *parent = nullptr)
        : FiltrosWidget(std::move(controls), std::move(onAplicar), orientation, Options{}, parent) {}

    // "Filtrar": false when the form did not validate or the callback failed.
    bool filtrar();
    ButtonWidget *filtrarButton() const { return button_; }
    QToolButton *closeButton() const { return close_; }
    QWidget *formRoot() const { return form_; }
    bool validateAlways() const;

signals:
    // The panel asks to be closed (close button, or after a valid apply with
    // popOnAplicarFiltrosPressed); its owner closes it, the page stays.
    void closeRequested();

private:
    void close();
    std::function<void()> onAplicar_;
    Options options_;
    QWidget *form_;
    ButtonWidget *button_;
    QToolButton *close_ = nullptr;
};
