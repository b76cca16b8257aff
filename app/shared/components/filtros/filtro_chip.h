#pragma once

#include <QLayout>
#include <QPropertyNotifier>
#include <QPushButton>

// A filter chip: selected ones take the customisation's secondary colour with
// its text colour on secondary; the others a light grey with the text colour.
class FiltroChip : public QPushButton {
    Q_OBJECT
public:
    // withCheckMark: a chosen chip shows a check mark before its label.
    explicit FiltroChip(const QString &label, bool withCheckMark = false, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    static QColor unselectedColor() { return QColor(240, 241, 245); }

private:
    void restyle();
    QString label_;
    bool selected_ = false;
    bool checkMark_;
    QPropertyNotifier colors_;
};

// Lays its items out left to right, wrapping onto new lines.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget *parent = nullptr, int hSpacing = 8, int vSpacing = 8);
    ~WrapLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override { return items_.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    QList<QLayoutItem *> items_;
    int h_, v_;
};
