#pragma once

#include <QWidget>

// The "habilitado" badge: check and word on a pale primary pill; only the check
// when narrower than 350.
class MenuItemHabilitadoWidget : public QWidget {
    Q_OBJECT
public:
    explicit MenuItemHabilitadoWidget(QWidget *parent = nullptr);
    bool isCompact() const { return compact_; }
    QSize sizeHint() const override;
    // Decides by the width offered to the badge.
    void setAvailableWidth(int width);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool compact_ = false;
};
