#include "support/data/printers.h"

void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QDate& date, std::ostream* stream)
{
    PrintTo(date.toString(Qt::ISODate), stream);
}

void PrintTo(const QDateTime& moment, std::ostream* stream)
{
    PrintTo(moment.toString(Qt::ISODate), stream);
}
