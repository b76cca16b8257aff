#pragma once

#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/utils/pix_payload.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

// The counter's QR codes of the static key, one page per PIX payment; the
// operator confirms once the customer has paid.
class QrCodePixDialog : public DefaultDialog {
    Q_OBJECT
public:
    // Prints one page (the counter's imprimirQrCodePix): payload, number of payments, page, amount text.
    using Imprimir = std::function<void(const QString &payload, int total, int pagina, const QString &valor)>;

    QrCodePixDialog(PixConfigDto config, QList<double> valores, QString txid, Imprimir imprimir = {},
                    QWidget *parent = nullptr);
    using DefaultDialog::show;
    // True when confirmed, none when cancelled.
    static std::optional<bool> show(QWidget *ctx, const PixConfigDto &config, const QList<double> &valores,
                                    const QString &txid, Imprimir imprimir = {});

    static QString chaveLimpa(EnumTipoChave tipo, const std::optional<QString> &chave);
    static PixDataPayload payloadData(const PixConfigDto &config, double valor, const QString &txid);

    int pageActive() const { return pagina_; }
    int pageCount() const { return valores_.size(); }
    QString payload(int pagina) const;
    QPushButton *anterior() const { return anterior_; }
    QPushButton *proximo() const { return proximo_; }
    QPushButton *copiar(int pagina) const { return copiar_.value(pagina); }
    QPushButton *imprimirBotao(int pagina) const { return imprimirBotoes_.value(pagina); }

    void avancar();
    void voltar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    DefaultDialogOptions opcoes();
    void irPara(int pagina);
    void atualizarBotoes();
    PixConfigDto config_;
    QList<double> valores_;
    QString txid_;
    Imprimir imprimir_;
    int pagina_ = 0;
    QSet<int> premidas_;  // F9/F10 pressed here, not yet released
    QStackedWidget *pages_ = nullptr;
    QPushButton *anterior_ = nullptr;
    QPushButton *proximo_ = nullptr;
    QList<QPushButton *> copiar_;
    QList<QPushButton *> imprimirBotoes_;
};
