#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The files of one note: the DANFE PDF and the distribution XML (nfeProc).
struct ArquivosNotaFiscal {
    std::optional<QString> pdf;
    std::optional<QString> xml;

    // Those present, the PDF first.
    QStringList files() const {
        QStringList out;
        if (pdf) out << *pdf;
        if (xml) out << *xml;
        return out;
    }
};
