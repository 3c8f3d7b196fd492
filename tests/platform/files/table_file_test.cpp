#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orbelin {
namespace {

using namespace std::chrono_literals;

const QDate today(2026, 12, 29);

class TableFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    TableFile bookings()
    {
        return TableFile::create(path("booking.tab"),
                                 {{.name = "hi_afk", .type = 'C', .width = 3},
                                  {.name = "HI_BNR", .type = 'N', .width = 6},
                                  {.name = "hi_bbf", .type = 'N', .width = 14, .decimals = 2},
                                  {.name = "hi_dat", .type = 'D', .width = 8},
                                  {.name = "hi_aaz", .type = 'L', .width = 1}},
                                 today);
    }

    void add(TableFile& file, const std::vector<TableRecord>& records)
    {
        TableFile::Append append = file.append(today);
        for (const TableRecord& record : records)
            append.add(record);
        append.commit();
    }

    static QByteArray fieldHeader(const char* name, char type, int width, int decimals = 0)
    {
        QByteArray bytes(32, 0);
        bytes.replace(0, int(strlen(name)), name);
        bytes[11] = type;
        bytes[16] = char(width);
        bytes[17] = char(decimals);
        return bytes;
    }

    /// A file as another program writes it: with the room that some leave behind the fields.
    static QByteArray foreignFile(quint32 count, const QByteArray& records, int room = 263)
    {
        const QByteArray fields = fieldHeader("KL_COD", 'C', 6) + fieldHeader("KL_PNR", 'N', 5) +
                                  fieldHeader("KL_DATV", 'D', 8) + fieldHeader("KL_GEBLOK", 'L', 1);
        QByteArray header(32, 0);
        header[0] = 0x30;
        qToLittleEndian<quint32>(count, header.data() + 4);
        qToLittleEndian<quint16>(quint16(32 + fields.size() + 1 + room), header.data() + 8);
        qToLittleEndian<quint16>(1 + 6 + 5 + 8 + 1, header.data() + 10);
        return header + fields + '\r' + QByteArray(room, 0) + records + '\x1a';
    }

    QTemporaryDir folder;
};

TEST_F(TableFiles, ReadTheFieldsByNameFromAFileThatAnotherProgramWrote)
{
    writeFile(path("k"), foreignFile(2, " 000012 1000"
                                        "20260110T"
                                        "*000013 9999"
                                        "        F"));
    const TableFile file = TableFile::open(path("k"));
    ASSERT_EQ(file.size(), 2);
    ASSERT_EQ(file.fields().size(), 4u);
    EXPECT_EQ(file.fields()[1].name, "KL_PNR");
    EXPECT_EQ(file.fieldIndex(u"kl_datv"), 2);
    EXPECT_EQ(file.fieldIndex(u"kl_nam"), -1);

    const TableRecord first = file.record(0);
    EXPECT_FALSE(first.isDeleted());
    EXPECT_EQ(first.value(u"kl_cod"), Value("000012"));
    EXPECT_EQ(first.value(u"Kl_Pnr"), Value(1000));
    EXPECT_EQ(first.value(u"KL_DATV"), Value(QDate(2026, 1, 10)));
    EXPECT_EQ(first.value(u"kl_geblok"), Value(true));
    const TableRecord second = file.record(1);
    EXPECT_TRUE(second.isDeleted());
    EXPECT_EQ(second.value(u"kl_datv"), Value(QDate()));
    EXPECT_EQ(second.value(u"kl_geblok"), Value(false));
    EXPECT_THROW(second.value(u"kl_nam"), FileError);
}

TEST_F(TableFiles, WriteEachValueAtItsFieldsWidthAndReadItBack)
{
    TableFile file = bookings();
    EXPECT_EQ(file.size(), 0);
    TableRecord invoice = file.blank();
    invoice.set(u"HI_AFK", "VKFX").set(u"hi_bnr", 7).set(u"hi_bbf", Decimal(-1234567) / 100 - 0.005_d);
    invoice.set(u"hi_dat", QDate(2026, 6, 10)).set(u"hi_aaz", true);
    add(file, {invoice, file.blank()});

    // Text is cut, numbers are right-aligned and rounded half away from zero, an empty date is blank.
    EXPECT_EQ(invoice.bytes(), " VKF     7     -12345.6820260610T");
    EXPECT_EQ(file.blank().bytes(), QByteArray(" ") + "   " + "     0" + "          0.00" + "        " + "F");
    const TableFile again = TableFile::open(file.path());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.record(0).value(u"hi_bbf"), Value(-12345.68_d));
    EXPECT_EQ(again.record(0).value(u"hi_afk"), Value("VKF"));
    EXPECT_EQ(again.record(1).value(u"hi_dat"), Value(QDate()));

    // The header counts the records and keeps the day of the change; the file ends in its end mark.
    const QByteArray bytes = readFile(file.path());
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(QByteArray(bytes.mid(1, 3)), QByteArray("\x7e\x0c\x1d", 3));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 2u);
    EXPECT_EQ(bytes.size(), 32 + 5 * 32 + 1 + 2 * 33 + 1);
    EXPECT_EQ(bytes.back(), '\x1a');
}

TEST_F(TableFiles, RefuseWhatAFieldCannotHold)
{
    TableFile file = bookings();
    TableRecord record = file.blank();
    struct Case {
        const char* field;
        Value value;
    };
    for (const Case& wrong : std::vector<Case>{{"hi_bnr", Value(1234567)},
                                               {"hi_bbf", Value(Decimal(100000000000LL))},
                                               {"hi_bnr", Value("12")},
                                               {"hi_dat", Value(true)},
                                               {"hi_nam", Value("x")}}) {
        SCOPED_TRACE(wrong.field);
        EXPECT_THROW(record.set(QString(wrong.field), wrong.value), FileError);
    }
    EXPECT_EQ(record.bytes(), file.blank().bytes());
    record.set(u"hi_bbf", Decimal(-9999999999LL) - 0.99_d);
    EXPECT_EQ(record.value(u"hi_bbf"), Value(Decimal(-9999999999LL) - 0.99_d));
}

TEST_F(TableFiles, RefuseADamagedFileWithAMessageThatNamesIt)
{
    const QByteArray good = foreignFile(1,
                                        " 000012 1000"
                                        "20260110T",
                                        0);
    QByteArray longerRecords = good;
    longerRecords[10] = 22;
    QByteArray noEnd = good;
    noEnd[32 + 4 * 32] = 'X';
    QByteArray twice = good;
    twice.replace(32 + 32, 6, "KL_COD");
    QByteArray narrowDate = good;
    narrowDate[32 + 2 * 32 + 16] = 6;
    for (const auto& [name, bytes] :
         std::vector<std::pair<QString, QByteArray>>{{"empty", {}},
                                                     {"too short", good.left(20)},
                                                     {"records longer than the fields", longerRecords},
                                                     {"no end of the fields", noEnd},
                                                     {"a field twice", twice},
                                                     {"a date of 6", narrowDate},
                                                     {"more records counted than held", foreignFile(3, " 000012 1000"
                                                                                                       "20260110T")}}) {
        SCOPED_TRACE(name.toStdString());
        writeFile(path("k"), bytes);
        try {
            TableFile::open(path("k"));
            ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(path("k")));
        }
    }
    // A value that its type does not allow is refused when it is read, not when the file opens.
    writeFile(path("k"), foreignFile(1, " 000012 1x00"
                                        "20261310T"));
    const TableRecord record = TableFile::open(path("k")).record(0);
    EXPECT_THROW(record.value(u"kl_pnr"), FileError);
    EXPECT_THROW(record.value(u"kl_datv"), FileError);
    EXPECT_EQ(record.value(u"kl_cod"), Value("000012"));
}

TEST_F(TableFiles, AnAppendIsCountedWholeOrNotAtAll)
{
    TableFile file = bookings();
    TableRecord record = file.blank();
    record.set(u"hi_afk", "VKF").set(u"hi_bnr", 1);
    add(file, {record});

    {
        // Given up halfway: the file counts none of it, and holds no more.
        TableFile::Append append = file.append(today);
        append.add(record);
        append.add(record);
    }
    EXPECT_EQ(TableFile::open(file.path()).size(), 1);
    EXPECT_EQ(QFile(file.path()).size(), 32 + 5 * 32 + 1 + 33 + 1);

    // A program killed while it appends, after its records reached the disk.
    const pid_t child = fork();
    if (child == 0) {
        TableFile mine = TableFile::open(file.path());
        TableFile::Append append = mine.append(today);
        for (int copy = 0; copy < 10000; ++copy)
            append.add(record);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(QFile(file.path()).size(), 100000);
    EXPECT_EQ(TableFile::open(file.path()).size(), 1);

    // The next append takes the place of what was left.
    record.set(u"hi_bnr", 2);
    add(file, {record});
    const TableFile again = TableFile::open(file.path());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.record(1).value(u"hi_bnr"), Value(2));
    EXPECT_EQ(QFile(file.path()).size(), 32 + 5 * 32 + 1 + 2 * 33 + 1);
}

TEST_F(TableFiles, AppendsWaitForEachOtherAndSeeWhatTheOtherAdded)
{
    TableFile file = bookings();
    TableFile other = TableFile::open(file.path());
    std::atomic<bool> committed = false;
    std::optional<TableFile::Append> first(file.append(today));
    first->add(file.blank());

    std::thread second([&] {
        TableFile::Append append = other.append(today);
        EXPECT_TRUE(committed);
        EXPECT_EQ(other.size(), 1); // read again under the lock
        append.add(other.blank());
        append.commit();
    });
    std::this_thread::sleep_for(100ms);
    committed = true;
    first->commit();
    first.reset();
    second.join();
    EXPECT_EQ(TableFile::open(file.path()).size(), 2);

    std::vector<Value> read;
    TableFile::open(file.path()).read(0, [&](const TableRecord& record) {
        read.push_back(record.value(u"hi_bnr"));
        return true;
    });
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(TableFiles, FindATableByItsNameWhateverItsExtension)
{
    bookings();
    writeFile(path("BOOKING.IDX"), QByteArray(1024, 'x'));
    writeFile(path("booking.txt"), "hi_afk;hi_bnr\r\n");
    EXPECT_EQ(TableFile::find(folder.path(), "Booking"), path("booking.tab"));
    EXPECT_EQ(TableFile::find(folder.path(), "customers"), std::nullopt);
    // Two tables of one name: which one is meant is not for the program to guess.
    QFile::copy(path("booking.tab"), path("booking.old"));
    EXPECT_EQ(TableFile::find(folder.path(), "booking"), std::nullopt);
}

} // namespace
} // namespace orbelin
