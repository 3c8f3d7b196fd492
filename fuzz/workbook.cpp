#include "fuzz_input.h"

#include "platform/files/compound_file.h"
#include "platform/files/workbook.h"

#include <QtEndian>

// The `.xls` writer, given the values of a list: the input is read as a small program of sheets, headings, rows of
// cells of every type and look, joined cells, fonts and orientations.

namespace {

using namespace orbelin;

class Program {
public:
    explicit Program(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    quint8 next() { return atEnd() ? 0 : quint8(m_bytes[m_at++]); }
    QByteArray take(int count)
    {
        const QByteArray taken = m_bytes.mid(m_at, count);
        m_at += taken.size();
        return taken;
    }

    // Each byte is taken in a statement of its own, so that every compiler reads an input alike.
    Value value()
    {
        switch (next() % 6) {
        case 0:
            return QString::fromUtf8(take(next()));
        case 1: {
            // A long text, as a memo field gives.
            int length = next() * 160;
            length += next();
            return QString(length, QChar(u'a' + next() % 26));
        }
        case 2: {
            const auto units = Decimal::Units(qint64(qFromLittleEndian<quint64>(take(8).leftJustified(8, 0))));
            return Decimal::fromUnits(units, next() % 12);
        }
        case 3:
            return QDate(1900, 1, 1).addDays(qFromLittleEndian<quint16>(take(2).leftJustified(2, 0)) * 3);
        case 4: {
            const QDate day = QDate(2026, 1, 1).addDays(next());
            const int hour = next() % 24;
            return QDateTime(day, QTime(hour, next() % 60));
        }
        default:
            return bool(next() & 1);
        }
    }

    Workbook::Row row()
    {
        Workbook::Row cells(next() % 12 == 0 ? next() + 250 : next() % 12);
        for (Workbook::Cell& cell : cells) {
            const quint8 look = next();
            cell = {.value = value(), .decimals = look % 8 - 1, .bold = bool(look & 8), .alignRight = bool(look & 16)};
            if (look & 32)
                cell.format = QStringList{"@", "###,###,##0.00", "0", ""}[next() % 4];
            if (look & 64)
                cell.fill = quint32(next()) << 16 | quint32(next() % 64);
            cell.centred = bool(look & 128);
        }
        return cells;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

/// The container's header, and whole sectors.
void checkContainer(const QByteArray& file)
{
    if (!file.startsWith("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1") || file.size() % 512 != 0)
        fuzz::broken("a workbook is a container of whole sectors", QString::number(file.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program program(fuzz::bytesOf(data, size));
    Workbook workbook;
    workbook.startSheet();
    bool overflowed = false;
    for (int step = 0; step < 2000 && !program.atEnd(); ++step) {
        try {
            switch (program.next() % 11) {
            case 8:
                workbook.merge(program.next() - 8, program.next() - 8, program.next(), program.next() + 100);
                break;
            case 9:
                workbook.setOrientation(Workbook::Orientation(program.next() % 3));
                break;
            case 10:
                workbook.setFont(QString::fromUtf8(program.take(program.next())), double(program.next()) / 2);
                break;
            case 0:
                workbook.startSheet({double(program.next()), double(program.next()) / 3});
                break;
            case 1:
                workbook.addHeading(program.row());
                break;
            case 2: {
                // Enough rows to go on in a further sheet, once an input: more sheets only cost time.
                const Workbook::Row row = program.row();
                int copies = 1;
                if (program.next() != 255)
                    copies = program.next() % 4;
                else if (!overflowed)
                    copies = Workbook::rowsPerSheet + 10;
                overflowed = overflowed || copies > 3;
                for (int copy = 0; copy < copies; ++copy)
                    workbook.addRow(row);
                break;
            }
            default:
                workbook.addRow(program.row());
            }
        } catch (const FileError&) {
        }
    }
    checkContainer(workbook.bytes());
    // The container alone, around every size at which it needs another sector or table.
    try {
        checkContainer(compoundFile("Workbook", fuzz::bytesOf(data, size).repeated(1 + int(size % 7) * 300)));
    } catch (const FileError&) {
    }
    return 0;
}
