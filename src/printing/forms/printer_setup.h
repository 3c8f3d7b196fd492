#pragma once

#include "ui/builder.h"

#include <QString>

namespace orbelin {

class KivForm;

/// What the printer set-up dialog starts from, and answers with on OK.
struct PrinterSetupRequest {
    QString rapport;
    QString printer;
    int copies = 1;
    int tray = 0;
    int van = 0;
    int tot = 0;
    QString environment;
};

/// A printer with its tray and page set-up, as the printer choice answers.
struct PrinterPick {
    QString printer;
    int tray = 0;
    /// KEY=VALUE lines: DEVICE, DEFAULTSOURCE, DUPLEX.
    QString environment;
};

/// The printer selector: the printer and tray of this PC for a code, with the button that chooses them and, when
/// flows are in use, the button of the code's flow. Unbound (no code) it only holds the choice. Make it a member of
/// its form.
class PrinterSelector {
public:
    PrinterSelector(KivForm& form, const QString& bstcode);
    PrinterSelector(const PrinterSelector&) = delete;
    PrinterSelector& operator=(const PrinterSelector&) = delete;

    const Item& item() const { return m_item; }

    QString printer;
    int lade = 0;
    QString printer_environment;

    /// Reads the bound row, which is made when missing.
    void load_data();
    /// The printer choice, stored at once in the bound row.
    void choosePrinter();

private:
    void save_settings();

    KivForm& m_form;
    QString m_bstcode;
    Item m_item;
};

/// Opens the printer choice; nothing when the user cancelled.
std::optional<PrinterPick> pickPrinter(KivForm& form, const QString& printer, int tray, const QString& environment);

void registerPrinterSetup(class FormRegistry& forms);

} // namespace orbelin
