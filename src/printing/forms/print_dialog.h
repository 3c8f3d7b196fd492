#pragma once

#include "platform/db/expr.h"
#include "printing/forms/print_selections.h"
#include "printing/print_run.h"
#include "ui/controls.h"

namespace orbelin {

class Page;
class PageFrame;

/// What both print dialogs share: the output choice with its pages, the printer of this PC for the file code, the
/// stored output choice, and the run. A derived form places its selection controls and gives the print data.
class PrintDialog : public KivForm, public printing::PrintDialogCore {
public:
    PrintDialog(Context& ctx, printing::DialogKind kind, FormOptions options);

    /// Whether the printer set-up dialog was opened; shows the save button of the printer page.
    bool printer_gewijzigd = false;
    bool allowemail = false;
    /// Release the dialog after a run.
    bool sluiten = true;
    /// Offers a document flow for the file code.
    bool allowdocflow = false;
    /// Offers "Bewaren instel." and opens with the choices stored for the form; a dialog that always starts afresh
    /// switches it off in its constructor.
    bool storesChoices = true;
    /// No archive copy and no automatic copy from this document dialog; a list dialog has no such switch.
    bool& digitaal_archief_niet_aanmaken = m_settings.digitaal_archief_niet_aanmaken;
    /// The folder of the automatic PDF copy of each print on paper or by mail; none when empty.
    QString pdf_autosave_directory;
    /// The extra filter that a data form hands to its list print; every run empties it at its end.
    std::optional<db::Expr> printfilter;

    /// The output option group's value: 1 printer, 2 screen, 3 file, 4 e-mail.
    int output_type = 1;

    /// For the layouts, which read the dialog as `printForm`: `printForm.titel`. Nothing in the dialog sets them.
    QString titel;
    QString outputfile;
    QString titel2;
    QString titel_filter;
    bool sel_geendetail = false;

    /// The print run. False when there was nothing to print.
    virtual bool print();
    /// The same run for a caller that makes several prints from one dialog: with `doNotClose` the dialog stays open
    /// after it, whatever `sluiten` says.
    bool runPrint(bool doNotClose);
    /// The printer set-up dialog, which writes its choice into this dialog.
    void setUpPrinter();
    /// Stores printer, tray, copies and page set-up of this PC for the file code.
    void savePrinter();
    /// Stores the output choice of this form for every user.
    virtual void saveChoices();
    void chooseOutput(int output);

protected:
    /// The selection fields take their defaults before `initvar` reads the arguments.
    bool opening() override;
    bool initvar() override;

    /// The rows and values to print; nothing when the selection is refused, after telling the user why.
    virtual std::optional<printing::PrintSource> printData() = 0;
    /// After a run, as for the printed mark after output to paper.
    virtual void printed(const printing::RunResult&) {}
    /// The dialog's properties as the layouts read them, as `printForm.<name>`, when each output of a run is made. A
    /// derived form adds its own after these.
    void printFormValues(report::Data& data) const override;
    /// Whether the archive's database is cleaned of same-named documents before the archive copy is written.
    virtual bool Tresk_logging() { return true; }
    /// Called with the path of an automatic copy before a new one is written.
    virtual void insert_logging_doc(const QString&) {}

    /// The output choice, its pages, and the buttons: to be placed under the selections.
    Item outputArea();
    Item commandButtons();
    /// Reads this PC's printer for the file code.
    void loadprinter(const QString& code);
    QString storedChoiceName() const;
    std::optional<int> storedChoice(const QString& code) const;
    void storeChoice(const QString& code, int value);
    /// Runs at once when the caller asked for it; true when it did, and the dialog is not to show.
    bool directRun(bool numberChoosesOutput);

    /// The selection fields that the dialog declares: they take their defaults as it opens, and the report data of
    /// each run holds them under their keys, over what the print data gives under those names.
    PrintSelections declared{*this};
    QString m_printerShown;
    bool m_noPrinter = false;
    bool m_noOutput = false;
    bool m_doNotClose = false;
    OptionGroup* m_outputs = nullptr;
    PageFrame* m_outputPages = nullptr;
    std::vector<Page*> m_pages;
};

/// The dialog of every single-report print: documents, and the short lists of open documents.
class KivPrintForm : public PrintDialog {
public:
    explicit KivPrintForm(Context& ctx, FormOptions options = {.caption = "Afdrukken", .modal = true});

protected:
    /// Puts the selection controls in the frame "Selecties"; call it at the end of the derived constructor.
    void setSelections(Item selections);
};

/// A list in the list dialog: its name in "Type lijst" and its page of selections.
struct ListChoice {
    QString name;
    Item selections;
    /// This list prints nothing itself: the output choice is hidden.
    bool noOutput = false;
};

/// The dialog behind every list print: a list of lists, a sort order, the selections of the chosen list.
class KivMultiPrint : public PrintDialog {
public:
    explicit KivMultiPrint(Context& ctx, FormOptions options = {.caption = "Afdrukken"});

    /// Counted from 1.
    int lijst = 1;
    int volgorde = 1;
    /// The next OK opens the layout in the editor, in report-design mode.
    bool modifyReport = false;
    /// A report's print takes the derived form's band check boxes: `TitelNB` the title band on a page of its own;
    /// `Slot` whether the summary band prints and `SlotNB` whether it starts a new page.
    bool changetitel = false;
    bool changeslot = false;
    bool TitelNB = false;
    bool Slot = true;
    bool SlotNB = false;
    /// The folder of file output for a list that writes files of its own (the setting `filepath`), and such a file's
    /// name.
    QString path;
    QString bestand;

    /// `byHand` when the user chose it in the box of lists.
    virtual void chooseList(int list, bool byHand);
    void saveChoices() override;
    bool print() override;
    /// A step that a list may fill to make the header of its print; the dialog itself does nothing in it.
    /// One of the named procedures that the program offers; nothing in the program calls it now.
    virtual void makeheadersource() {}

protected:
    bool initvar() override;
    void printFormValues(report::Data& data) const override;
    /// Call it at the end of the derived constructor. The box of lists is captioned "Type lijst" unless it is given
    /// a caption of its own.
    void setLists(std::vector<ListChoice> lists, const QStringList& orders, const QString& listCaption = {});
    /// Opens the layout in the editor; nothing is printed.
    void designReport();

private:
    std::vector<bool> m_noOutputPages;
    PageFrame* m_selections = nullptr;
};

/// Opens the preview of a job as the program's windows do.
report::Outcome previewJob(KivForm& form, const report::Job& job, bool modal);

} // namespace orbelin
