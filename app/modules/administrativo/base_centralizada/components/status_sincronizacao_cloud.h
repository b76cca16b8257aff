#pragma once

#include "app/modules/administrativo/base_centralizada/stores/enum_status_cloud.h"
#include "app/shared/components/widgets/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

// The status's picture; the two synchronising statuses share one.
AppIcon iconeStatusCloud(EnumStatusCloud status);

class QLabel;
class QToolButton;
class QVariantAnimation;

// The outlined sync picture, mirrored and turning once every 1.5 s while it is
// shown; a button when it has a press action.
class StatusSincronizandoCloudAnimationIcon : public QWidget {
    Q_OBJECT
public:
    StatusSincronizandoCloudAnimationIcon(std::function<void()> onPressed, const QColor &color, int size = 24,
                                          QWidget *parent = nullptr);
    qreal angulo() const { return angulo_; }
    bool rodando() const;

private:
    std::function<void()> onPressed_;
    QColor color_;
    int size_;
    qreal angulo_ = 0;
    QVariantAnimation *animacao_;
};

// The status's picture in its colour (or the one given): a plain picture
// without a press action, a button with one; turning while synchronising.
class StatusSincronizacaoCloudIcon : public QWidget {
    Q_OBJECT
public:
    StatusSincronizacaoCloudIcon(EnumStatusCloud status, std::optional<QColor> color = std::nullopt,
                                 std::function<void()> onPressed = {}, int size = 24, QWidget *parent = nullptr);
    void setStatus(EnumStatusCloud status, std::optional<QColor> color = std::nullopt);
    EnumStatusCloud status() const { return status_; }
    void setToolTip(const QString &text);

private:
    void reconstruir();
    EnumStatusCloud status_;
    std::optional<QColor> color_;
    std::function<void()> onPressed_;
    int size_;
    QWidget *atual_ = nullptr;
    QString toolTip_;
};

// A flat rounded card tinted with the status's colour: its picture, its
// description in semibold and, when not blank, the subtitle under it, and an
// optional control at the end. A tap runs the tap action.
class StatusSincronizacaoCloudCard : public QWidget {
    Q_OBJECT
public:
    StatusSincronizacaoCloudCard(EnumStatusCloud status, std::function<void()> onTap = {},
                                 std::optional<QString> subtitle = std::nullopt, QWidget *trailing = nullptr,
                                 QWidget *parent = nullptr);
    void setStatus(EnumStatusCloud status, const std::optional<QString> &subtitle);
    EnumStatusCloud status() const { return status_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    EnumStatusCloud status_;
    std::function<void()> onTap_;
    StatusSincronizacaoCloudIcon *icone_;
    QLabel *titulo_;
    QLabel *subtitulo_;
    bool pressionado_ = false;
};

// How many data wait to be sent, on a grey card with an information picture.
class DadosPendentesEnvioCloudCard : public QWidget {
    Q_OBJECT
public:
    explicit DadosPendentesEnvioCloudCard(int qtdDados, QWidget *parent = nullptr);
    void setQtdDados(int qtdDados);
    static QString texto(int qtdDados);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *texto_;
};
