#include "schema/administered_tables.h"

#include "platform/db/query.h"

#include "schema/autodocs.h"
#include "schema/autoexp.h"
#include "schema/berichten.h"
#include "schema/cyclus.h"
#include "schema/email_profielen.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expimp.h"
#include "schema/expvld.h"
#include "schema/f_sysvar.h"
#include "schema/f_usset.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "schema/menu.h"
#include "schema/modules.h"
#include "schema/nrpx.h"
#include "schema/permis.h"
#include "schema/proper.h"
#include "schema/toegcode.h"
#include "schema/tresk.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "schema/word_vertalingen.h"

namespace orbelin::schema {

const std::vector<db::AdministeredTable>& administeredTables()
{
    using namespace proper;
    using namespace f_sysvar;
    static const std::vector<db::AdministeredTable> all{
        // A user changes his own password, and nothing else of himself.
        {.table = &users::table, .login = &users::us_naam, .ownFields = {&users::us_paswoord}},
        {.table = &usergrp::table},
        {.table = &permis::table},
        {.table = &modules::table},
        {.table = &toegcode::table},
        // Stored properties and choices are everybody's. A row that opens a form to a group is a right, and so is
        // one that names a group, which denies the group what its defaults would give.
        {.table = &proper::table,
         .everyonesRows = !(prop_open || prop_edit || prop_del || prop_add) &&
                          !db::exists(db::Query(usergrp::table).where(usergrp::ug_code == prop_code))},
        // Each user picks his own quick menu, and nobody else's; the catalogue of commands and the menu of all users
        // are the administrators'.
        {.table = &menu::table, .owner = &menu::mn_user},
        // A user's own settings are his alone, and a PC's are every user's; the dossier's are the administrators',
        // except the copper rate that the price run keeps.
        {.table = &f_sysvar::table,
         .everyonesRows = (isEmpty(sv_user) && !isEmpty(sv_machine)) || sv_code == QString("KOPERKOERS"),
         .owner = &sv_user},
        // The definitions that decide what a run fills or writes, where a letter is mailed and what a weighing cycle
        // does. The runs of every user read them, the administrator's too, so only the administrators write them.
        {.table = &expimp::table},
        {.table = &autodocs::table},
        {.table = &email_profielen::table},
        {.table = &expdfh::table},
        {.table = &expdfd::table},
        {.table = &expvld::table},
        {.table = &autoexp::table},
        {.table = &word_vertalingen::table},
        {.table = &tresk::table},
        {.table = &informex::table},
        {.table = &cyclus::table},
        // The messages are everybody's, but asking every program who works there, closing them all and an urgent
        // message as the system administrator are the administrators' commands. A program takes a row as a command when
        // it is addressed to every program, whoever wrote it and whatever its subject, and stops at the first it has
        // not taken yet; or when it comes from "_SYSTEEM" under a command's subject. An answer comes from its user and
        // goes to "_SYSTEEM".
        {.table = &berichten::table,
         .everyonesRows = !(berichten::br_voor == QString("*") ||
                            (berichten::br_van == QString("_SYSTEEM") &&
                             (berichten::br_onderwerp == QString("*ID") || berichten::br_onderwerp == QString("*CL") ||
                              berichten::br_onderwerp == QString("*MS"))))},
        // Whom the firm sends its claims as; each transmission raises the counter, whoever sends.
        {.table = &informex_logins::table, .everyonesFields = {&informex_logins::il_nr}},
    };
    return all;
}

const std::vector<db::GuardedFields>& guardedFields()
{
    using namespace nrpx;
    static const std::vector<db::GuardedFields> all{
        // Every user's work numbers its documents, but what is mailed to the customer with a document, whether the
        // user reviews it first, whether it carries the letterhead and whether the print is filed in the archive are
        // the administrators' to decide. A counter that holds them keeps its code, or the numbering would begin a new
        // one without them.
        {.table = &nrpx::table,
         .administrators = {&nr_emailsubject, &nr_emailsubject_fr, &nr_emailsubject_en, &nr_emailsubject_de,
                            &nr_emailsubject_sp, &nr_emailsubject_it, &nr_emailbody, &nr_emailbody_fr, &nr_emailbody_en,
                            &nr_emailbody_de, &nr_emailbody_sp, &nr_emailbody_it, &nr_emaildlg, &nr_emailheader,
                            &nr_tresk_output},
         .keys = {&nr_cod, &nr_master}},
        // The printers of each PC are every user's, but a mail log-in that a user stored there is his: nobody else
        // changes it, and so nobody sends his mail under another account. A row that is nobody's, as an earlier
        // version left it, may be claimed, but nobody leaves a log-in there that would be taken for the user's of
        // the PC.
        {.table = &f_usset::table,
         .keys = {&f_usset::uss_user, &f_usset::uss_code},
         .owner = &f_usset::uss_owner,
         .ownersFields = {&f_usset::uss_rvc1, &f_usset::uss_rvc2, &f_usset::uss_rvl1}},
        // Each transmission raises the counter by which the platform tells the batches apart.
        {.table = &informex_logins::table, .rising = {&informex_logins::il_nr}},
    };
    return all;
}

db::UserCodes userCodes()
{
    return {.table = &users::table, .login = &users::us_naam, .code = &users::us_init};
}

} // namespace orbelin::schema

namespace orbelin::schema {

db::SecretField userPasswords()
{
    return {.table = &users::table, .key = &users::us_naam, .secret = &users::us_paswoord};
}

db::SecretField accessCodes()
{
    return {.table = &toegcode::table, .key = &toegcode::tc_soort, .secret = &toegcode::tc_hash};
}

} // namespace orbelin::schema
