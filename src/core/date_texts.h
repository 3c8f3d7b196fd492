#pragma once

#include "core/context.h"

#include <QDateTime>

namespace orbelin {

// Dates in words, and in the fixed layouts of files and partners. Names are French for the language "F", else Dutch.

QString Dag(QDate date, const QString& language = "N");
/// Empty outside 1 to 12.
QString Maand(int month, bool abbreviated = false, const QString& language = "N");

/// Layouts: 1 ddmmyy, 2 yyyymmdd, 3 yyyy-mm-dd, 4 ddmmyyyy, 5 dd/mm/yyyy, 6 dd/mm/yy, 7 dd.mm.yyyy, 8 "5 Mrt 2026",
/// 9 d/mm, 10 dd-mm-yy. The empty date is "  /  /  " in all of them.
QString xDate(QDate date, int layout = 1);

/// Layouts: 1 yyyy-mm-ddThh:mm:00, 2 yyyymmddhhmmss, 3 yyyymmddThhmm. An empty date is today and an empty time now.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString xDateTime(const Clock& clock, QDate date = {}, const QDateTime& time = {}, int layout = 1);

/// Layouts: 1 yyyymmdd or yymmdd, 2 ddmmyy, 3 yyyy-mm-dd, 4 ddmmyyyy, 5 dd/mm/yyyy or d/mm/yyyy. What is no date gives
/// the empty date.
QDate xCTOD(const Clock& clock, const QString& text, int layout = 1);

/// Formats: 1 dd/mm/yyyy, 2 ddmmyyyy, 3 the date literal {^2026-1-5}; any other as forms show a date.
QString xDTOC(QDate date, int format = 1);

/// Kinds: 1 mm/yyyy, 2 yyyy/mm.
QString MYDat(QDate date, int kind = 1);

/// The name of a kind of calendar day, in 20 positions.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Kalenderdag(const QString& code);

} // namespace orbelin
