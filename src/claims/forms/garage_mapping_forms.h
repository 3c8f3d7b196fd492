#pragma once

#include "claims/forms/mapping_forms.h"

/// The field mapping's editors of the garage edition, whose record is a repair project (`f_pjpx`).
namespace orbelin::claims {

class KivInformexDefinePontel : public KivInformexDefine {
public:
    using KivInformexDefine::KivInformexDefine;

protected:
    QString detailForm() const override;
};

/// The row dialog offers the project's fields only, and its expression is one of them.
class KivInformexDetailPontel : public KivInformexDetail {
public:
    explicit KivInformexDetailPontel(Context& ctx) : KivInformexDetail(ctx, false) {}

protected:
    QStringList recordFields() const override;
};

} // namespace orbelin::claims
