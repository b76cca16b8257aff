#pragma once

#include <QString>

// A failure whose own words (a server's status phrase, curl's error, the
// network layer's text) only the log keeps: the person is told in
// Portuguese, the log gets both.
class DetalheParaLog {
public:
    virtual ~DetalheParaLog() = default;
    const QString &detalhe() const { return detalhe_; }
    void setDetalhe(QString detalhe) { detalhe_ = std::move(detalhe); }

private:
    QString detalhe_;
};
