#pragma once

#include <QWidget>

#include <functional>

class BuscaWidget;

// A picker's screen element: its heading above the picker field. A tap opens
// the search (selecionar, which calls back once the page closed), the clear
// button empties the choice; the field then shows texto() of the choice.
// A locked element (an operator who is not an administrator) shows the
// preset record, ignores taps and has no clear button.
class RecordBuscaWidget : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        std::function<void(std::function<void()> done)> selecionar;
        std::function<void()> limpar;
        std::function<QString()> texto;
        bool enabled = true;
    };
    explicit RecordBuscaWidget(Params params, QWidget *parent = nullptr);

    BuscaWidget *field() const { return field_; }
    // Shows the current choice again (after the owner changed it).
    void refresh();
    void setLocked(bool locked);

private:
    Params params_;
    BuscaWidget *field_;
};
