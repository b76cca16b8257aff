#pragma once

class QWidget;

// The counter's till-opening dialog: asks for the opening float and opens
// the till; returns when it is closed, whether a till was opened or not.
class IAberturaCaixaDialog {
public:
    virtual ~IAberturaCaixaDialog() = default;
    virtual void show(QWidget *ctx) = 0;
};
