/*
 * Prints collected list lines and shows a received result file as text. A list travels in a
 * ListPrintRequest: its address goes to the form along with the cursor's name, the print mode and
 * the project, and PrtInformex reads its rows from the cursor found there. InformexResultaat keeps
 * the file's text, shows an altered copy, and on printing runs the kept text through a garage
 * engine, whose lines are copied into such a cursor. The request and its cursor belong to the
 * caller and must live until the form's run returns.
 */
#include "claims/forms/list_print_forms.h"

#include "claims/exchange.h"
#include "claims/form_names.h"
#include "claims/garage_exchange.h"
#include "core/appl.h"
#include "core/prompt.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/report/rows.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/controls.h"
#include "ui/edit_box.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>

namespace orbelin::claims {

PrtInformex::PrtInformex(Context& ctx, const ListPrint& lists, bool offersPhotos)
    : KivMultiPrint(ctx, {.caption = "Afdruk lijsten informex", .modal = true}), m_defaultAlias(lists.cursor)
{
    m_settings.rapport = "informex_lijst";
    m_settings.bestandscode = "LST";
    m_settings.directcloseparameter = true;
    Item selections;
    if (offersPhotos)
        selections = Group("Selecties", Row{check("Fotos meesturen", sel_fotos).named("sel_fotos"), Stretch()});
    setLists({{"Informex lijst", selections}}, {});
}

bool PrtInformex::initvar()
{
    // The arguments come in the order that openListForm gives them: 1 the cursor's name, 2 how to
    // print, which is not read here, 3 the project.
    alias = parameters().text(1).trimmed();
    if (alias.isEmpty())
        alias = m_defaultAlias;
    sel_dossier = parameters().text(3).trimmed();
    // The request's cursor is taken only when its name equals the alias, ignoring case; without a
    // match printData falls back on an empty list.
    if (const auto* request = parameters().get<ListPrintRequest*>();
        request && *request && (*request)->cursor &&
        (*request)->cursor->name().compare(alias, Qt::CaseInsensitive) == 0)
        m_cursor = (*request)->cursor;
    // A direct print happens inside this call, so the alias, the project and the cursor have to be
    // set before it.
    if (KivMultiPrint::initvar()) {
        // Shown, the form prints as the user asks, and says so when there is nothing to print.
        m_settings.directcloseparameter = false;
        return true;
    }
    // Printed at once, or refused: the form does not show, and its cursor is done with.
    closeCursor();
    return false;
}

void PrtInformex::closing()
{
    // While the form is shown the cursor stays open for its prints, and is let go only here.
    closeCursor();
    KivMultiPrint::closing();
}

void PrtInformex::closeCursor()
{
    // Without a cursor, or once it is closed, nothing happens, so a second call does no harm.
    if (m_cursor && m_cursor->isOpen())
        m_cursor->close();
}

std::optional<printing::PrintSource> PrtInformex::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir, .title = "Informex lijst"};
    if (m_cursor) {
        source.data.rows = report::Rows(m_cursor->rows);
    } else {
        // A cursor that its caller did not hand over holds nothing here.
        const ListCursor none(alias);
        source.data.rows = report::Rows(none.rows);
    }
    // Cleared first because the photo paths are appended below; a second print would otherwise
    // attach them twice.
    oemail.bijlage.clear();
    // The project's own photos only: a link among them, or in place of their folder, would mail a file from elsewhere.
    if (sel_fotos && output_type == 4 && !sel_dossier.isEmpty() &&
        PlainFolder::open(ctx.appl.progdir, {"fotos", sel_dossier.trimmed()})) {
        const QDir photos(ctx.appl.progdir + "/fotos/" + sel_dossier.trimmed());
        // Each path ends in a semicolon, the last one too: photos a.jpg and b.jpg give two full
        // paths and two semicolons.
        for (const QFileInfo& photo : plainFilesIn(photos))
            oemail.bijlage += photo.absoluteFilePath() + ";";
    }
    return source;
}

InformexResultaat::InformexResultaat(Context& ctx)
    : KivForm(ctx, {.caption = "Informex lijst", .modal = true, .sizeable = true, .size = {1080, 560}})
{
    EditBox& data = memo(m_text).named("edData").readOnly();
    // The platform lays its lists out in columns of fixed width.
    data.textEdit()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    data.textEdit()->setLineWrapMode(QPlainTextEdit::NoWrap);
    setContent(Column{data, Buttons{button("Afdrukken", [this] { print(); }).named("Afdrukken")}});
}

bool InformexResultaat::initvar()
{
    sel_file = parameters().text(1).trimmed();
    if (sel_file.isEmpty() || !QFileInfo(sel_file).isFile()) {
        ctx.prompt.tell("Bestand bestaat niet : " + sel_file);
        return false;
    }
    try {
        // The file can still vanish or be unreadable after the check above, so a read error is
        // told as well and keeps the form shut.
        m_file = cp1252::decode(readFile(sel_file));
    } catch (const FileError& error) {
        ctx.prompt.tell(error.message());
        return false;
    }
    // Only this shown copy is altered; print() works from m_file, which keeps its control
    // characters.
    m_text = m_file;
    for (QChar& letter : m_text) {
        // One blank replaces one character, so the columns keep their width: a form feed (0x0C)
        // becomes a blank, while a tab (0x09) stays.
        if (letter.unicode() < 0x20 && letter != u'\n' && letter != u'\r' && letter != u'\t')
            letter = u' ';
    }
    return true;
}

void InformexResultaat::print()
{
    // A new engine for each print starts with no lines left from an earlier one.
    KivInformexPontel engine(ctx);
    printGarageListsThroughForms(engine, forms());
    // The control marker and line count frame the file; they are no list of their own.
    QString text = m_file;
    // Cuts up to and including the first line break; when there is none, the whole text goes.
    if (text.startsWith(controlMarker))
        text.remove(0, text.indexOf('\n') < 0 ? text.size() : text.indexOf('\n') + 1);
    if (const QString refused = engine.read({}, text); !refused.isEmpty()) {
        ctx.prompt.tell(refused);
        return;
    }
    // getrecord counts from 1 and gives null past the end, which stops the loop.
    for (int i = 1; const KivInformexRecord* record = engine.getrecord(i); ++i) {
        if (record->type == "L" || record->type == "S")
            engine.printlist(record->data, true, false, QString());
    }
    // Called once after the loop, so that the lists gathered go out as one print.
    engine.printlist({}, false, false, QString());
}

namespace {

void openListForm(FormRegistry& forms, ListPrintRequest& request)
{
    const Value project = request.project.isEmpty() ? Value(false) : Value(request.project);
    // The pointer lets the form reach the cursor itself; a request without a cursor gives an empty
    // name, for which PrtInformex takes its default alias.
    forms.run(request.form, FormArguments::with(
                                &request, {request.cursor ? request.cursor->name() : QString(), request.how, project}));
}

} // namespace

void printListsThroughForms(KivInformex& engine, FormRegistry& forms)
{
    engine.openListForm = [&forms](ListPrintRequest& request) { openListForm(forms, request); };
}

void printGarageListsThroughForms(KivInformexPontel& exchange, FormRegistry& forms)
{
    exchange.printLists = [&forms](KivInformexPontel& engine, bool direct, const QString& projectCode) {
        // The garage engine gathers its lines itself; the print form reads them from the list cursor.
        ListCursor& cursor = engine.listCursor(KivInformex::garageLists.cursor);
        cursor.close();
        cursor.open();
        // One row per line, in the engine's order, each with the page number that the engine gave
        // it.
        for (const InformexListLine& line : engine.curInformexLst)
            cursor.rows.append()
                .setValue(cursor.cur_pagina, Decimal(line.cur_pagina))
                .setValue(cursor.cur_lijn, line.cur_lijn);
        ListPrintRequest request{
            .cursor = &cursor, .form = KivInformex::garageLists.form, .how = direct, .project = projectCode};
        openListForm(forms, request);
        cursor.close();
    };
}

void registerListForms(FormRegistry& forms)
{
    // Both names open the same class; only the garage lists offer the photo check box.
    forms.add(formNames::prtinformex,
              [](Context& ctx) { return std::make_unique<PrtInformex>(ctx, KivInformex::garageLists, true); });
    forms.add(formNames::prtLstKorvel,
              [](Context& ctx) { return std::make_unique<PrtInformex>(ctx, KivInformex::korvelLists, false); });
    forms.add<InformexResultaat>(formNames::informex_resultaat);
}

} // namespace orbelin::claims
