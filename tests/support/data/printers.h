#pragma once

#include <QDateTime>
#include <QString>

#include <ostream>

// How GoogleTest shows Qt's values in a failure.
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QDate& date, std::ostream* stream);
void PrintTo(const QDateTime& moment, std::ostream* stream);
