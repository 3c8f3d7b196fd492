/*
 * Points the mapping editors at repair projects: the field names come from the project table, each
 * with a leading point and in lower case.
 */
#include "claims/forms/garage_mapping_forms.h"

#include "claims/form_names.h"
#include "schema/f_pjpx.h"

namespace orbelin::claims {

QString KivInformexDefinePontel::detailForm() const
{
    return formNames::kivinformexdetail_pontel;
}

QStringList KivInformexDetailPontel::recordFields() const
{
    QStringList names;
    for (const db::AnyField* field : f_pjpx::table.fields())
        names << "." + QString::fromLatin1(field->name).toLower();
    return names;
}

} // namespace orbelin::claims
