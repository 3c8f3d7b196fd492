#pragma once

#include "printing/forms/print_dialog.h"

namespace orbelin {
class FormRegistry;
}

/// The print forms of the lists that the claims platform sends, and the form that shows a received result file.
namespace orbelin::claims {

class KivInformex;
class KivInformexPontel;
class ListCursor;
struct ListPrint;

/// "Afdruk lijsten informex": prints a cursor of received lists, each line in the fixed pitch of the platform's
/// 132 columns, with a new page where the platform starts one (layout `informex_lijst`). Opened with the cursor's
/// name, how to print (a second argument of true or an output prints at once) and, for the garage edition, the
/// project whose photos a mail may take along. The cursor is closed with the form.
class PrtInformex : public KivMultiPrint {
public:
    PrtInformex(Context& ctx, const ListPrint& lists, bool offersPhotos);

    QString alias;
    /// The project whose photos go with a mail; empty when none.
    QString sel_dossier;
    bool sel_fotos = false;

protected:
    bool initvar() override;
    void closing() override;
    std::optional<printing::PrintSource> printData() override;

private:
    void closeCursor();

    QString m_defaultAlias;
    ListCursor* m_cursor = nullptr;
};

/// "Informex lijst": a received result file, read-only, whose lists "Afdrukken" prints through the garage edition's
/// engine and `prtinformex`.
class InformexResultaat : public KivForm {
public:
    explicit InformexResultaat(Context& ctx);

    /// The result file's path; empty until opened.
    QString sel_file;

protected:
    bool initvar() override;

private:
    void print();

    /// The file as read, which the print reads.
    QString m_file;
    /// What the edit box shows: the file with its control characters (the control marker, page breaks) as blanks.
    QString m_text;
};

/// Lets the engine open the list print forms of the user's forms. The forms must outlive the engine.
void printListsThroughForms(KivInformex& engine, FormRegistry& forms);

/// The same for the garage edition's lists, which its engine gathers in `curInformexLst` and prints through
/// `prtinformex`.
void printGarageListsThroughForms(KivInformexPontel& exchange, FormRegistry& forms);

void registerListForms(FormRegistry& forms);

} // namespace orbelin::claims
