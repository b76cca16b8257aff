/*
 * Products live in a public list that a test fills before the list component calls fetch().
 * Filtering and sorting work on the search key that ProdutoTeste builds once in its constructor,
 * while onTap and addItem just record what reached them. Two flags make fetch and addItem throw,
 * which drives the error paths.
 */
#pragma once

// A small register list controller over in-memory products, matching the way
// the register screens do: lower case, no accents, every word must match.
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/extensions/string_extensions.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <stdexcept>

struct ProdutoTeste : IBaseDto {
    BaseDtoFields fields;
    QString nome;
    QString chave;  // lower case, accent-free copy of the name
    ProdutoTeste(QString id, QString n) : nome(std::move(n)), chave(ext::removerAcentos(nome.toLower())) {
        fields.id = std::move(id);
    }
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

inline std::shared_ptr<ProdutoTeste> produto(const QString &id, const QString &nome) {
    return std::make_shared<ProdutoTeste>(id, nome);
}

// Unchecked cast: a record of another type here would be undefined behaviour.
inline const ProdutoTeste &asProduto(const RecordPtr &r) { return static_cast<const ProdutoTeste &>(*r); }

class ProdutoListController : public IDefaultListController {
public:
    Records records;
    bool failFetch = false;
    // Atomic because where() can run on a worker thread when the list is long.
    std::atomic<int> whereCalls{0};
    QStringList tapped;
    int added = 0;
    bool failAdd = false;

    Records fetch() override {
        if (failFetch) throw std::runtime_error("Falha ao ler os produtos.");
        return records;
    }
    Records where(const Records &all, const QString &search) override {
        ++whereCalls;
        QStringList words;
        for (const QString &w : search.split(' '))
            if (!w.trimmed().isEmpty()) words << ext::removerAcentos(w.toLower());
        // A blank search such as "  " yields no words and gives the whole list back.
        if (words.isEmpty()) return all;
        Records out;
        for (const RecordPtr &r : all) {
            const QString &key = asProduto(r).chave;
            // Substring match in any order: "CAFÉ  expr" becomes "cafe" and "expr", both found in
            // "cafe expresso" but not in "cafeteira".
            if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return key.contains(w); })) out << r;
        }
        return out;
    }
    void sort(Records &all) override {
        std::sort(all.begin(), all.end(),
                  [](const RecordPtr &a, const RecordPtr &b) { return asProduto(a).chave < asProduto(b).chave; });
    }
    void onTap(const RecordPtr &r) override { tapped << asProduto(r).nome; }
    void addItem() override {
        if (failAdd) throw std::runtime_error("Sem permissão.");
        ++added;
    }
};
