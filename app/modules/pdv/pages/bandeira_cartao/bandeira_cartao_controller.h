#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <QMetaType>

// One line of the card brand list: the brand's description and code.
struct BandeiraCartaoDto : IBaseDto {
    BaseDtoFields fields{};
    QString descricao{};
    int codigo = 0;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    EnumBandeiraCartao bandeira() const;
};

// The card brands offered by the brand page, in alphabetical order.
class BandeiraCartaoController : public IDefaultListController {
public:
    Records fetch() override;
    // Description order, case and accents ignored.
    void sort(Records &all) override;
    Records where(const Records &all, const QString &search) override;
    // The page answers the tapped brand itself.
    void onTap(const RecordPtr &record) override;
    void addItem() override {}
};

Q_DECLARE_METATYPE(EnumBandeiraCartao)
