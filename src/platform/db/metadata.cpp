// define.h comes first, so that this file defines the table that the header declares.
#include "platform/db/define.h"

#include "platform/db/metadata.h"

namespace orbelin::db::metadata {
namespace {

QString kindOf(const Tag& tag)
{
    switch (tag.kind) {
    case Tag::Primary:
        return "P";
    case Tag::Unique:
        return "U";
    case Tag::Plain:
        // A plain index leaves the switch and gets the blank below.
        break;
    }
    return "";
}

QString keysOf(const Tag& tag)
{
    QStringList keys;
    // An ascending key `a` and a descending key `b` give "a+DESCENDING(b)", so the order of the
    // keys is kept.
    for (const OrderKey& key : tag.keys)
        keys << (key.descending ? "DESCENDING(" + key.expr.toString() + ")" : key.expr.toString());
    return keys.join('+');
}

} // namespace

RowSet of(const std::vector<const Table*>& tables)
{
    RowSet rows(table);
    // A table with two indexes gives three rows. Only their order and the name before the point
    // tie an index to its table, so sorting must respect that.
    for (const Table* described : tables) {
        rows.append().set(md_soort, "T").set(md_naam, described->name());
        for (const Tag* tag : described->tags()) {
            rows.append()
                .set(md_soort, "I")
                .set(md_naam, QString("%1.%2").arg(described->name(), tag->name))
                .set(md_tagsoort, kindOf(*tag))
                .set(md_sleutel, keysOf(*tag))
                .set(md_filter, tag->where.toString());
        }
    }
    return rows;
}

} // namespace orbelin::db::metadata
