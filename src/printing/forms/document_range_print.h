#pragma once

#include "platform/db/row_set.h"
#include "platform/db/table.h"
#include "platform/report/job.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"
#include "ui/controls.h"

#include <QHash>

namespace orbelin {

class KeyInput;
class KivBrowse;
class OptionGroup;

/// The document table of a range print: where its numbers are sought and which of its fields the list shows.
struct DocumentTable {
    /// The key of the number inputs; for a table of several kinds it starts with the kind, given in `kind`.
    const db::Tag& index;
    /// The number, date and customer-name fields.
    const db::TextField& doccode;
    const db::AnyField& docdat;
    const db::AnyField& docklant;
    /// The kind's field and its value, for a table of several kinds.
    const db::TextField* kindField = nullptr;
    QString kind = {};
    /// The look-up of F2 and the form behind the data button of the number inputs.
    QString opzform = {};
    QString dataform = {};
};

/// "Afdruk documenten": prints documents of one kind one after another, a range of numbers or those collected in a
/// list, each as a print of its own on the printer, on the screen or into a file. A derived form names the document
/// table and the layout, and builds the print data of one document in `Afdruk`. The printer, tray and copies of this
/// PC for the file code are values of each print: the layout file is never changed.
class KivDocPrint : public KivForm {
public:
    /// First and last number of the range, eight digits.
    QString vannr;
    QString totnr;
    /// Key of this PC's printer row.
    QString bestandscode = "LST";
    /// First and last page: 0 in `van` prints all pages, 0 in `tot` up to page 999.
    int van = 0;
    int tot = 0;
    QString pprinter;
    int pcopies = 1;
    int plade = 0;
    /// Chosen in the printer set-up; `pcopies` when not set.
    std::optional<int> copies;
    /// Folder of table and sheet output.
    QString path;
    /// 1 printer, 2 screen, 3 file.
    int output = 1;
    /// File name of file output.
    QString prtfile;

    // Set by the derived form.
    QString rapport;
    bool labels = false;
    /// Prints the letterhead `header` over each page.
    bool printheader = false;
    /// A report prints its summary only.
    bool summary = false;
    /// Counts the pages of each document before it prints, for `PnPages`.
    bool pagbereken = false;
    /// Apply the check boxes `TitelNB`, and `Slot` and `SlotNB`, to each print.
    bool changetitel = false;
    bool changeslot = false;
    bool TitelNB = false;
    bool Slot = true;
    bool SlotNB = false;

    /// Adds the documents of the range to the list; every number once.
    void AddDocs();
    /// Removes the list's current document.
    void removeCurrentDocument();
    /// Prints every document of the list, or else of the range, and closes the dialog.
    void printAll();
    /// The printer set-up; a cancel changes nothing.
    void setUpPrinter();
    /// The folder choice.
    void chooseFolder();

    /// The numbers in the list, in the order in which they were added.
    QStringList listed() const;
    bool hasList() const { return m_listMade; }
    /// What the last run did.
    struct RunReport {
        /// The numbers that were printed, in their order.
        QStringList printed;
        /// The numbers that the printer did not take; the run went on with the next.
        QStringList refused;
        /// The files that file output wrote.
        QStringList files;
        bool missing = false;
        /// Not all went: the run stopped, or the printer did not take a document.
        bool failed = false;
    };
    const RunReport& lastRun() const { return m_report; }

protected:
    KivDocPrint(Context& ctx, DocumentTable table, FormOptions options = {.caption = "Afdruk documenten"});

    /// The print data of one document; nothing when it is not there.
    virtual std::optional<printing::PrintSource> Afdruk(const QString& number) = 0;
    /// Shows a job on screen.
    virtual report::Outcome preview(const report::Job& job);
    /// The folder that the user chooses; empty when cancelled.
    virtual QString askFolder(const QString& start);
    /// Where plain text goes, and table and sheet output without a folder: the user's own work folder.
    virtual QString currentFolder() const;
    /// The printers of this PC.
    virtual report::Printers printers() const { return printing::printersOf(ctx); }

    bool initvar() override;
    /// The selection controls, the list and the output choice, with room for a derived form's own controls.
    void build(Item extra = {});

    KeyInput* vandoc = nullptr;
    KeyInput* totdoc = nullptr;
    KivBrowse* docs = nullptr;
    OptionGroup* m_outputs = nullptr;

private:
    /// The numbers that the range holds, read with one query; `missing` when the range has gaps.
    QStringList numbersOfRange(bool& missing);
    db::Expr inRange(const QString& from, const QString& to) const;

    DocumentTable m_table;
    QString m_kind;
    QString m_printerShown;
    bool m_noPrinter = false;
    bool m_listMade = false;
    db::WorkTable m_curDocs{"curDocs"};
    const db::AnyField& doc_nr = m_curDocs.add("doc_nr", ValueType::Text, 8);
    const db::AnyField& doc_dat = m_curDocs.add("doc_dat", ValueType::Date, 8);
    const db::AnyField& doc_klant = m_curDocs.add("doc_klant", ValueType::Text, 30);
    db::RowSet m_docs{m_curDocs.table()};
    RunReport m_report;
};

} // namespace orbelin
