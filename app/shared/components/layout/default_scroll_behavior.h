#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QScrollArea>
#include <QSet>

#include <optional>

class QAbstractScrollArea;

// Scrolling that also follows a drag, so that lists move under the mouse on
// the desktop as they move under a finger.
class DefaultScrollBehavior : public QObject {
    Q_OBJECT
public:
    enum class PointerKind { touch, mouse, stylus, invertedStylus, unknown, trackpad };
    static QSet<PointerKind> dragDevices();

    // Makes the area scroll by a press-and-drag on its viewport. A drag that
    // moved the content swallows its release, so it never ends as a click.
    static DefaultScrollBehavior *install(QAbstractScrollArea *area);

    // Movement (in pixels) before a press becomes a drag.
    static constexpr int kDragThreshold = 6;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DefaultScrollBehavior(QAbstractScrollArea *area);

    QAbstractScrollArea *area_;
    QWidget *viewport_;
    std::optional<QPoint> pressedAt_;
    QPoint startValues_;
    bool dragging_ = false;
};

// A scroll area around one child, in one direction (vertical unless given),
// with an optional inner space, that also scrolls by mouse drag.
class DefaultSingleChildScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit DefaultSingleChildScrollView(QWidget *child, Qt::Orientation direction = Qt::Vertical,
                                          std::optional<QMargins> padding = std::nullopt, QWidget *parent = nullptr);
    Qt::Orientation direction() const { return direction_; }

private:
    Qt::Orientation direction_;
};
