#pragma once

#include <QColor>
#include <QMargins>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// Collapsible section: tapping the header slides the content open (200 ms,
// ease-in) and turns the arrow; tapping again slides it closed. Optional
// guide line down the left of the content; a disabled or childless tile never
// opens.
class ExpansionTileDefault : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget *leading = nullptr;
        std::function<void(bool)> onExpansionChanged = {};
        bool initiallyExpanded = false;
        std::optional<QMargins> tileInsets = {};
        bool showGuideLine = false;
        QColor guideLineColor = Qt::black;
        bool enabled = true;
    };
    ExpansionTileDefault(QWidget *title, QList<QWidget *> children, Options options, QWidget *parent = nullptr);

    bool isExpanded() const { return expanded_; }
    // 0 closed .. 1 open.
    double heightFactor() const;
    bool contentShown() const;
    bool hasGuideLine() const { return guide_ != nullptr; }
    void tap();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void animate();
    Options options_;
    bool expanded_;
    QList<QWidget *> children_;
    QWidget *header_;
    QLabel *arrow_;
    QWidget *block_;
    QWidget *guide_ = nullptr;
    QVariantAnimation anim_;
};
