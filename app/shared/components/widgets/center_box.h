/*
 * Declares a centring container whose height depends on its width: the parent layout asks
 * heightForWidth, and resizeEvent then fits the inner frame.
 */
#pragma once

#include <QMargins>
#include <QWidget>

class QFrame;
class QVBoxLayout;

enum class BoxBehavior { card, cardDinamico };

// Centred box at most 800 wide that is drawn as a card (always, or only when
// wider than 800 with cardDinamico).
class CenterBox : public QWidget {
    Q_OBJECT
public:
    CenterBox(QWidget *child, BoxBehavior behavior = BoxBehavior::cardDinamico,
              QMargins margin = QMargins(16, 10, 16, 10), QMargins innerSpace = QMargins(), bool fillHeight = false,
              QWidget *parent = nullptr);
    static constexpr int borderRadius = 18;
    // The comparison is strict: a cardDinamico box exactly 800 wide is still plain.
    static constexpr int maxWidth = 800;
    bool isCard() const { return card_; }
    QWidget *box() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutFor(int width);
    BoxBehavior behavior_;
    // margin_ lies outside the frame and inner_ between frame and child; both count only while
    // card_ is true.
    QMargins margin_, inner_;
    bool fillHeight_;
    bool card_ = false;
    QFrame *frame_;
    QVBoxLayout *frameLayout_;
};
