#pragma once

#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The main photo of one product, loaded off the UI thread. Tiles that show
// another product reuse the controller: only the answer for the id set last
// is shown, whatever order the loads finish in.
class FotoProdutoController : public QObject {
    Q_OBJECT
public:
    // Reads the main photo of a product id; runs on a worker.
    using Leitura = std::function<std::optional<QByteArray>(const QString &idProduto)>;
    // Asked on the UI thread at each load; an empty answer means no photo
    // service. Without one the application's photo service is looked up.
    using Fonte = std::function<Leitura()>;
    explicit FotoProdutoController(Fonte fonte = {}, QObject *parent = nullptr);

    QProperty<std::optional<QString>> idProduto;
    QProperty<std::optional<QByteArray>> foto;
    QProperty<bool> loading{false};

    void setIdProduto(const std::optional<QString> &id);
    void setFoto(const std::optional<QByteArray> &bytes);
    QString toString() const;

private:
    Leitura leitura() const;
    Fonte fonte_;
    quint64 geracao_ = 0;
};

// The photo in a box (150 by 150 unless told), the placeholder picture when
// there is none, a grey box while loading.
class FotoProdutoWidget : public QWidget {
    Q_OBJECT
public:
    FotoProdutoWidget(FotoProdutoController &controller, int margem = 0, int altura = 150, int largura = 150,
                      QWidget *parent = nullptr);
    QSize sizeHint() const override { return {largura_ + 2 * margem_, altura_ + 2 * margem_}; }
    // The picture the box shows now (the placeholder when there is no photo).
    QPixmap imagem() const;
    static QPixmap placeholder();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    FotoProdutoController &controller_;
    int margem_, altura_, largura_;
    QPropertyNotifier n1_, n2_;
};
