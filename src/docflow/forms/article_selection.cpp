#include "docflow/forms/article_selection.h"

#include "core/context.h"
#include "core/form_names.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "ui/form.h"

namespace orbelin {

KeyInput& articleSelection(KivForm& form, QString& group, QString& article)
{
    KeyInput& input = keyInput(form, Binding(article).like(f_arpx::ar_cod),
                               {.mainindex = f_arpx::tag::arcod,
                                .tablegroep = Binding(group).like(f_grpx::gr_cod),
                                .retgroep = true,
                                .opzform = formNames::serart,
                                .opzfilt = formNames::serart2,
                                .filtform = formNames::filtart});
    input.CheckOK([&form, &group, &input] {
        if (!group.isEmpty() || input.code().isEmpty())
            return true;
        const std::vector<db::Record> holders =
            form.context().db.records(db::Query(f_arpx::tag::arart, {input.code()}).select({f_arpx::ar_grc}).limit(2));
        if (holders.size() == 1)
            group = holders.front()[f_arpx::ar_grc];
        return true;
    });
    input.upper();
    return input;
}

} // namespace orbelin
