#pragma once

#include "app/modules/administrativo/config_mesas_comandas/stores/mesa_comanda_config_store.h"
#include "app/shared/plugins/share/share_plugin.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QList>

// The content of one code: the digital-menu address of a table or tab.
struct _QRCodeContent {
    QString subdominio;
    int numero = 0;
    bool mesa = true;

    // "https://<subdominio>.<domínio do menu>/#/mesa/12"; the digital-menu
    // domain comes from the installation settings.
    QString montarUrl() const;
    QString nomeArquivo() const;
};

// The code's image on a white square with a margin on every side.
class PainterMargin {
public:
    static constexpr int kMargem = 40;
    explicit PainterMargin(QImage codigo) : codigo_(std::move(codigo)) {}
    void paint(QPainter &painter, int tamanho) const;
    QImage toImage(int tamanho) const;
    // PNG of the image at 580 pixels.
    QByteArray toImageData() const;

private:
    QImage codigo_;
};

// Digital-menu QR codes of tables and tabs: one PNG per number in the
// temporary folder; several are packed into "QR Codes.zip" before sharing.
class QRCodeMesasComandasUtils {
public:
    static constexpr int kTamanhoCodigo = 500;
    static constexpr int kTamanhoImagem = 580;
    // The key of the digital-menu domain among the installation settings.
    static QString chaveDominio() { return QStringLiteral("MENU_DIGITAL_DOMINIO"); }

    static std::optional<SharePluginResponse> gerarQRCodeMesas(const QList<std::shared_ptr<MesaConfigStore>> &mesas,
                                                               const QString &subdominio, SharePlugin &share);
    static std::optional<SharePluginResponse> gerarQRCodeComandas(const QList<std::shared_ptr<ComandaConfigStore>> &comandas,
                                                                  const QString &subdominio, SharePlugin &share);

    // The files to share: one PNG alone, or the archive of several.
    static QList<QFileInfo> gerarArquivos(const QList<_QRCodeContent> &conteudos);
    static QFileInfo gerarQRCode(const _QRCodeContent &conteudo);
    // The code alone, black on white, at tamanho × tamanho pixels.
    static QImage desenharCodigo(const QString &texto, const _QRCodeContent &conteudo, int tamanho);
};
