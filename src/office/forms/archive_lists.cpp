/*
 * Prints checks on the archive through the shared print dialog. Each form sets up its selections
 * in the constructor, tests in initvar whether it can work, and builds its rows in printData,
 * where nullopt means that there is nothing to print. The first form compares the log with the
 * archive for the chosen dates and asks before it lists what is missing. The second reads the
 * document numbers of one kind and lists either those numbers or the gaps between them.
 */
#include "office/archive_lists.h"
#include "core/appl.h"
#include "core/prompt.h"
#include "office/archive_database.h"
#include "office/form_names.h"
#include "office/forms/archive_forms.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin::office {
namespace {

/// "Controle lijst digitaal archief": the logged documents that the archive does not hold.
class KivDigitaalArchiefControlelijst : public KivMultiPrint {
public:
    explicit KivDigitaalArchiefControlelijst(Context& ctx)
        : KivMultiPrint(ctx, {.caption = "Controle lijst digitaal archief"})
    {
        m_settings.rapport = "digitaal_archief_ontbrekende_documenten";
        m_settings.bestandscode = "LST";
        setLists({{"Controle lijst digitaal archief",
                   Group("Selecties",
                         Fields{{"Datum",
                                 Row{combo(m_dates.sel_operator, Choices{{"<=", 1}, {"=", 2}, {">=", 3}, {"tussen", 4}})
                                         .width(10)
                                         .named("sel_operator"),
                                     date(m_dates.sel_datumvan).named("sel_datumvan"),
                                     date(m_dates.sel_datumtot).named("sel_datumtot").showOnlyIf([this] {
                                         return m_dates.sel_operator == ArchiveCheckDates::Between;
                                     })}}})}},
                 {"Document type", "datum", "Derde", "Bedrag"});
    }

protected:
    bool initvar() override
    {
        // Each opening starts with both dates at today and the operator at UpTo, whatever was
        // chosen before.
        m_dates.sel_datumvan = m_dates.sel_datumtot = ctx.clock.today();
        m_dates.sel_operator = ArchiveCheckDates::UpTo;
        m_archive = TreskDatabase::create(ctx);
        // Without an archive the base class is not started and initvar fails. printData relies on
        // this, for it uses m_archive without a test.
        return m_archive && KivMultiPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        // No value and an empty list differ: no value stops the print, while an empty list skips
        // the question and goes on to the report.
        const std::optional<QStringList> missing = missingArchiveIds(ctx, *m_archive, m_dates);
        if (!missing)
            return std::nullopt;
        if (!missing->isEmpty()) {
            // The ids 12 and 15 are shown as '12','15'.
            QStringList quoted;
            for (const QString& id : *missing)
                quoted << "'" + id + "'";
            // The question doubles as the report of what is missing, so the user sees the ids even
            // when the answer is No. No is the default.
            const Answer answer =
                ctx.prompt.message({.text = "Volgende docuemten werden niet terug gevonden : " + quoted.join(","),
                                    .kind = MessageKind::YesNoDefaultNo,
                                    .caption = "Lijst afdrukken ?"});
            if (answer != Answer::Yes)
                return std::nullopt;
        }
        m_settings.rapport = "digitaal_archief_ontbrekende_documenten";
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = missingDocumentRows(ctx, *missing, volgorde);
        return source;
    }

private:
    ArchiveCheckDates m_dates;
    std::unique_ptr<TreskDatabase> m_archive;
};

/// "Openstaande nummeringen" and "Overzicht documenten": the numbers of the archive's purchase invoices or
/// consignment notes, and the gaps between them.
class KivTreskPrint : public KivMultiPrint {
public:
    explicit KivTreskPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken"})
    {
        m_settings.rapport = "tresk_ontbrekendenummers";
        m_settings.bestandscode = "LST";
        // Both lists bind the same sel_doctype, so a kind chosen for one also holds for the other.
        // The suffix keeps the control names apart: "sel_doctype" and "sel_doctype2".
        const auto kinds = [this](const QString& suffix) {
            return Group(
                "Selecties",
                Fields{
                    {"Type", options(sel_doctype, {"Aankoop facturen", "Zendnota's"}).named("sel_doctype" + suffix)}});
        };
        setLists({{"Openstaande nummeringen", kinds("")}, {"Overzicht documenten", kinds("2")}}, {});
    }

    // 1 is purchase invoices and 2 consignment notes, in the order of the options.
    int sel_doctype = 1;

protected:
    bool initvar() override
    {
        // A connection string of spaces counts as missing. The test comes before the base class
        // starts, so the user is told at opening and not at printing.
        if (ctx.appl.sql_connectionstring.trimmed().isEmpty()) {
            ctx.prompt.tell("Geen digitaal_archief connectie string in de kiv.ini file");
            return false;
        }
        return KivMultiPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        // Kind 2 reads "ZND"; any other value reads "AKF".
        const std::optional<std::vector<NumberedDocument>> documents =
            numberedDocuments(ctx, sel_doctype == 2 ? "ZND" : "AKF");
        if (!documents)
            return std::nullopt;
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        // The report is chosen at each print, because the user can switch lists while the dialog
        // is open and the layout must match the rows.
        if (lijst == 2) {
            m_settings.rapport = "tresk_overzichtnummering";
            source.data.rows = numberingRows(*documents);
        } else {
            m_settings.rapport = "tresk_ontbrekendenummers";
            // The gaps go through the same numberingRows as the full list, so both reports get
            // rows built in one way.
            source.data.rows = numberingRows(numberingGaps(*documents));
        }
        return source;
    }
};

} // namespace

void registerArchiveLists(FormRegistry& forms)
{
    forms.add<KivDigitaalArchiefControlelijst>(formNames::digitaal_archief_controlelijst);
    forms.add<KivTreskPrint>(formNames::treskprint);
}

} // namespace orbelin::office
