#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

// The company logo picker: shows the logo (or a hint without one); a tap
// offers "Galeria" (the image page) and, with a logo, "Remover Imagem". Every
// change is reported through `aoAlterar` (nothing when removed).
class LogoEmpresaWidget : public QWidget {
    Q_OBJECT
public:
    using AoAlterar = std::function<void(const std::optional<QByteArray> &)>;
    // Opens the image page for one image and answers its images (none: left).
    using AbrirGaleria = std::function<void(QWidget *ctx, std::function<void(std::optional<QList<QByteArray>>)>)>;
    static void setAbrirGaleriaForTesting(AbrirGaleria abrir);

    LogoEmpresaWidget(std::optional<QByteArray> logo, AoAlterar aoAlterar, QWidget *parent = nullptr);
    void setLogo(std::optional<QByteArray> logo);
    const std::optional<QByteArray> &logo() const { return logo_; }
    // The menu of a tap at a point (global coordinates).
    void abrirMenu(const QPoint &global);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void galeria();
    std::optional<QByteArray> logo_;
    QImage imagem_;
    AoAlterar aoAlterar_;
    QPoint pressionado_;
};
