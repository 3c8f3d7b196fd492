/*
 * Finds tables by name and condenses their structure into a short text that can be compared. Both
 * lookups share one search; they differ in what a missing name gives, a null pointer or an
 * exception.
 */
#include "platform/db/catalogue.h"

#include "platform/db/error.h"

#include <QCryptographicHash>

namespace orbelin::db {

const Table* Catalogue::find(QStringView name) const
{
    // Case is ignored, so "Lvpx" finds "lvpx"; of two names that differ only in case the first in
    // the list wins.
    const auto found = std::ranges::find_if(tables, [name](const Table* table) {
        return name.compare(QLatin1String(table->name()), Qt::CaseInsensitive) == 0;
    });
    return found == tables.end() ? nullptr : *found;
}

const Table& Catalogue::table(const QString& name) const
{
    if (const Table* found = find(name))
        return *found;
    throw Error(Error::UnknownName, name);
}

QString Catalogue::fingerprint() const
{
    // The words follow the order of the lists, so moving a field or tag changes the result too.
    // The delete rules are not part of it.
    QStringList words;
    for (const Table* table : tables) {
        words << table->name() << QString::number(table->keepsDeletedRows());
        for (const AnyField* field : table->fields())
            words
                << QString("%1 %2 %3 %4").arg(field->name).arg(int(field->type)).arg(field->width).arg(field->decimals);
        for (const Tag* tag : table->tags()) {
            // The index of a tag that serves another stands for the other's own, so that is part of the structure.
            const Tag* server = tag->servedBy();
            words << tag->name << QString::number(tag->kind) << tag->where.toString() << (server ? server->name : "");
            for (const OrderKey& step : tag->keys)
                words << step.expr.toString() << QString::number(step.descending);
        }
    }
    // Sixteen hex digits, the first 64 bits of the hash.
    return QCryptographicHash::hash(words.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

} // namespace orbelin::db
