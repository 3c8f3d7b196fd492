#include "docflow/field_copies.h"

#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace orbelin::test {
namespace {

// The conversions copy between tables that were declared apart, so the catalogue must keep them in step: a field
// that a copy fills is as wide as its source, keeps its decimals, and is filled once.
TEST(FieldCopies, EveryCopyFitsTheFieldThatItFills)
{
    for (const auto& [name, copies] : fieldCopyCatalogue()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(copies.empty());
        QSet<const db::AnyField*> filled;
        for (const FieldCopy& copy : copies) {
            const QString pair = QString("%1 from %2").arg(copy.to->name, copy.from->name);
            EXPECT_EQ(copy.to->table, copies.front().to->table) << pair.toStdString();
            EXPECT_EQ(copy.from->table, copies.front().from->table) << pair.toStdString();
            EXPECT_NE(copy.to->table, copy.from->table) << pair.toStdString();
            EXPECT_EQ(copy.to->type, copy.from->type) << pair.toStdString();
            EXPECT_EQ(QString(copy.to->name).mid(3), QString(copy.from->name).mid(3)) << pair.toStdString();
            if (copy.from->isMemo() || !copy.to->isMemo()) {
                EXPECT_EQ(copy.to->isMemo(), copy.from->isMemo()) << pair.toStdString();
                EXPECT_GE(copy.to->width - copy.to->decimals, copy.from->width - copy.from->decimals)
                    << pair.toStdString();
                EXPECT_GE(copy.to->decimals, copy.from->decimals) << pair.toStdString();
            }
            EXPECT_FALSE(filled.contains(copy.to)) << pair.toStdString() << " twice";
            filled.insert(copy.to);
        }
    }
}

} // namespace
} // namespace orbelin::test
