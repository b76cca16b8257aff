#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVariantAnimation;

// The public address of the shop's page, "https://<subdomínio>.<domínio>",
// with "Abrir" (the browser) and "Copiar" (the clipboard; a check mark for
// 3 s afterwards).
class SubdominioWidget : public QWidget {
    Q_OBJECT
public:
    SubdominioWidget(QString subdominio, bool isCatalogoOnline, QWidget *parent = nullptr);
    QString subdominioCompleto() const;
    // The web domain of the catalogue or of the digital menu (installation
    // settings; the menu's is the one the tables' QR codes use).
    static QString dominio(bool isCatalogoOnline);
    static QString chaveDominio(bool isCatalogoOnline);
    QToolButton *abrirButton() const { return abrir_; }
    QToolButton *copiarButton() const { return copiar_; }
    bool copiado() const { return copiado_; }
    // The size of the icon in view, from 0 to 1 while the icons swap.
    double escala() const { return escala_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void copiarSubdominio();
    void abrirNoNavegador();
    void mostrarCopiado(bool copiado);
    void escalar(double escala);
    QString subdominio_;
    bool isCatalogoOnline_;
    bool copiado_ = false;
    QLabel *endereco_;
    QToolButton *abrir_;
    QToolButton *copiar_;
    QLabel *check_;
    QVariantAnimation *troca_;
    double escala_ = 1.0;
};
