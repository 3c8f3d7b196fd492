#pragma once

#include "core/context.h"
#include "core/work_area.h"

#include <QSet>

namespace orbelin {

/// The tables that one user has open by name, for expressions, scripts and the by-name helpers. They are numbered from
/// 1 within a data session, and one number is selected. Rules and forms use typed handles and their own cursors.
class WorkAreas {
public:
    int session() const { return m_session; }
    /// Session 1 is the default one; any other starts empty.
    void setSession(int session) { m_session = session; }

    int selectedNumber() const { return current().selected; }
    void select(int number) { current().selected = number; }
    /// Null when nothing is open in the selected area.
    WorkArea* selected() const;

    /// 0 and null when the alias is not open.
    int numberOf(const QString& alias) const;
    WorkArea* find(const QString& alias) const { return at(numberOf(alias)); }

    /// Takes the place of an area with the same alias, else the first free number, which is returned.
    int open(std::unique_ptr<WorkArea> area);
    void close(const QString& alias) { current().areas.erase(numberOf(alias)); }

    /// The on/off options of the data session; setOption() returns the previous value.
    bool option(const QString& name) const { return current().optionsOn.contains(name.toUpper()); }
    bool setOption(const QString& name, bool on);

private:
    struct DataSession {
        std::map<int, std::unique_ptr<WorkArea>> areas;
        int selected = 1;
        QSet<QString> optionsOn;
    };

    DataSession& current() const { return m_sessions[m_session]; }
    WorkArea* at(int number) const;

    mutable std::map<int, DataSession> m_sessions;
    int m_session = 1;
};

WorkAreas& workAreas(Context& ctx);

/// The area of that alias; a table that is not open yet is opened, and stays so. Throws db::Error (UnknownName).
WorkArea& openArea(Context& ctx, const QString& alias);
/// The same, and selects it.
WorkArea& xSELECT(Context& ctx, const QString& alias);

/// A value as the key of a tag: a text holds the steps side by side, each filled to its width.
db::Key keyFromValue(const db::Tag& tag, const Value& value, db::Cursor::Match match = db::Cursor::Match::Exact);

struct SeekOptions {
    bool exact = false; ///< otherwise the key need only begin with the value
    QString alias = {}; ///< without it: the selected area, looking beyond its range
    QString tag = {};   ///< with an alias only; the area keeps its own order
};

/// When the key is not there, the area stands on the next higher one, or past the end.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool xSEEK(Context& ctx, const Value& value, const SeekOptions& options = {});

/// Whether the selected area stands on or past its last row, or on or before its first. It stays where it is.
bool xEOF(Context& ctx);
bool xBOF(Context& ctx);

/// Switches an option of the data session ("ON", or anything else) and returns its previous value, "ON" or "OFF".
/// The one that the program knows is "EXACT", the exact comparison of a seek, which `xSEEK` sets for its one call
/// from its flag and then puts back.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString xSet(Context& ctx, const QString& option, const QString& value);

/// Returns the selected area's number, order, record and filter as a text for RestDBF(). Then it goes to `session`
/// and selects `alias`, when these are given.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString setDBF(Context& ctx, const QString& alias = {}, int session = 0);
/// A state without an order leaves the order as it is, and a record that is gone leaves the position.
void RestDBF(Context& ctx, const QString& state);

} // namespace orbelin
