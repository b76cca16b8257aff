#pragma once

#include <QWidget>

class QLabel;

enum class EnumNenhumRegistroIcon { empty };

// Empty state: the picture, the text (grey) and optional buttons under it.
class NenhumRegistroWidget : public QWidget {
    Q_OBJECT
public:
    NenhumRegistroWidget(const QString &text = QString(), QList<QWidget *> actions = {},
                         EnumNenhumRegistroIcon icon = EnumNenhumRegistroIcon::empty, QWidget *parent = nullptr);
    // "Aplique o filtro para exibir os resultados desejados."
    static NenhumRegistroWidget *semFiltragem(QWidget *parent = nullptr);

    // Picture width for a screen: half its height when wider than tall, else 80 % of its width.
    static int pictureWidth(const QSize &screen);
    QString text() const { return text_; }
    bool showsText() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void sizePicture();
    QString text_;
    QLabel *picture_;
    QLabel *label_ = nullptr;
};
