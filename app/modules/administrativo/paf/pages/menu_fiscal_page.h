#pragma once

#include <QWidget>

// "Menu fiscal": the five entries of the fiscal menu, each opening its dialog.
class MenuFiscalPage : public QWidget {
    Q_OBJECT
public:
    explicit MenuFiscalPage(QWidget *parent = nullptr);
};
