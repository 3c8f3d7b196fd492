/*
 * Gives the record editor tests their common ground: an empty firm, options for both edit modes
 * and a recorder of hook calls. A test hangs a Witness on an editor, runs an action and compares
 * takeCalls with the expected order. Through its public fields the same Witness refuses, throws or
 * writes in the middle of that action. The helpers that add and read rows go straight to the
 * database, so they show what is stored and not what an editor holds.
 */
#pragma once

#include "core/numbering.h"
#include "core/translation.h"
#include "dataentry/record_editor.h"
#include "schema/nrpx.h"
#include "schema/sector.h"
#include "schema/transp.h"
#include "support/firm/firm.h"

namespace orbelin::test {

/// Notes every hook and every call on a detail, with a star when it ran inside a transaction.
class Witness : public RecordHooks, public DetailData {
public:
    // Registers as hooks and as detail alike, so that one log shows the order between the two.
    explicit Witness(RecordEditor& editor) : m_database(editor.context().db)
    {
        editor.addHooks(*this);
        editor.addDetail(*this);
    }

    // Empties the log while reading it, so each call returns the steps since the one before.
    QString takeCalls() { return std::exchange(m_calls, {}).join(' '); }

    /// What happens besides in the hook of that name.
    std::map<QString, std::function<void()>> during;
    // Read after the action in during has run, so that action can still change the outcome of its
    // own step. The same goes for the two guard messages.
    SaveCheck check = SaveCheck::accept();
    // Empty means that the guard has no objection.
    QString guardMessage;
    QString earlyGuardMessage;
    bool shown = true;

    void record_selected() override { note("record_selected"); }
    void beforenew() override { note("beforenew"); }
    void afternew() override { note("afternew"); }
    void SetKey() override { note("SetKey"); }
    void InitValues() override { note("InitValues"); }
    void createdetail() override { note("createdetail"); }
    void oncreate() override { note("oncreate"); }
    bool beforeedit() override { return note("beforeedit"); }
    void afteredit() override { note("afteredit"); }
    SaveCheck controledata() override { return note("controledata") ? check : SaveCheck::accept(); }
    bool beforesave() override { return note("beforesave"); }
    void eventsave() override { note("eventsave"); }
    void storeviews() override { note("storeviews"); }
    void aftercreate() override { note("aftercreate"); }
    void aftersave() override { note("aftersave"); }
    void autoevents() override { note("autoevents"); }
    void beforeundo() override { note("beforeundo"); }
    void afterundo(bool creation) override { note(creation ? "afterundo(new)" : "afterundo"); }
    QString deleteGuard() override { return note("deleteGuard") ? earlyGuardMessage : QString(); }
    QString deleteRefusal() override { return note("deleteRefusal") ? guardMessage : QString(); }
    bool beforedelete() override { return note("beforedelete"); }
    void nvUpdDel(bool) override { note("nvUpdDel"); }
    void nvcopy_update_record(db::Row&) override { note("nvcopy_update_record"); }
    // The key is part of the name, so an entry in during has to be spelled in full, such as
    // nvcopyview(000003). Likewise a forced load is found under load! and not under load.
    void nvcopyview(const QString& key) override { note("nvcopyview(" + key + ")"); }
    void nvcopyafter() override { note("nvcopyafter"); }

    void loaddata(bool force) override { note(force ? "load!" : "load"); }
    void savedata() override { note("savedata"); }
    void afterCommit() override { note("afterCommit"); }
    void deletedata(bool noUpdate) override { note(noUpdate ? "deletedata" : "deletedata(restock)"); }
    bool isShown() const override { return shown; }

private:
    // Logs before it acts, so a step that throws is still in the log. The star goes into the log
    // alone; during is searched by the name without it. The result is true so that the before
    // hooks can return it as their consent.
    bool note(const QString& name)
    {
        m_calls.append(m_database.inTransaction() ? name + "*" : name);
        if (during.contains(name))
            during[name]();
        return true;
    }

    db::Database& m_database;
    QStringList m_calls;
};

/// Editors of the transporters, numbered from the series "TRA".
class RecordEditorTest : public EmptyFirmTest {
protected:
    // With bevcre on, typing an unknown code raises a question that each test would have to
    // answer.
    RecordEditorTest() { ctx.appl.bevcre = false; }

    static DataFormOptions fieldMode()
    {
        // nulllead fills a typed number up with zeros, so 1 becomes 000001. formfield keeps its
        // default, which is the field mode.
        return {.table = transp::table, .keys = {.bestandscode = "TRA", .nulllead = true}};
    }
    static DataFormOptions recordMode()
    {
        DataFormOptions options = fieldMode();
        options.formfield = EditMode::Record;
        return options;
    }

    // Goes past the editor: no hook runs and the series does not move.
    void add(const QString& code, const QString& name = {})
    {
        ctx.db.insert(db::Row(transp::table).set(transp::tr_cod, code).set(transp::tr_naam, name));
    }
    db::Row stored(const QString& code) { return ctx.db.findOrBlank(transp::tag::code, {code}); }
    qint64 rows(const db::Table& table = transp::table) { return ctx.db.count(db::Query(table)); }
    Decimal lastNumber() { return counterRow(ctx, "TRA")[nrpx::nr_laatste]; }
    QString noRights() { return translated(ctx, "_SYSTEEM.Geen rechten"); }

    bool undo(RecordEditor& editor)
    {
        // Queued beforehand, because the question comes up inside nvUndo.
        prompt.willAnswer(Answer::Yes);
        return editor.nvUndo();
    }
    bool remove(RecordEditor& editor)
    {
        prompt.willAnswer(Answer::Yes);
        return editor.nvDelete();
    }
    // Accepts the number that nvNew proposes, and does not try a key when nvNew has refused.
    static bool create(RecordEditor& editor) { return editor.nvNew() && editor.acceptKey(editor.key()); }
};

} // namespace orbelin::test
