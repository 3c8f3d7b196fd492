#pragma once

#include "printing/forms/print_dialog.h"
#include "printing/print_fixture.h"

namespace orbelin::test {

/// The sample list dialog: stock movements per article or per supplier.
class SampleListDialog : public KivMultiPrint {
public:
    explicit SampleListDialog(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken lijst voorraadbewegingen"})
    {
        m_settings.rapport = "bewvoor";
        setLists({{"Per artikel", Fields{{"Aantal lijnen", text(rows).mask("999999")}}},
                  {"Per leverancier", Fields{{"Leverancier", text(supplier)}}},
                  {"Uitvoer zonder lijst", Fields{{"", label("Deze lijst drukt niets af.")}}, true}},
                 {"artikel"});
    }

    int rows = 8;
    QString supplier;

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = movements(rows);
        return source;
    }
};

/// The sample document dialog: delivery notes from one number to another, with the customer to mail.
class SampleDocumentDialog : public KivPrintForm {
public:
    explicit SampleDocumentDialog(Context& ctx)
        : KivPrintForm(ctx, {.caption = "Afdrukken leveringsbon", .modal = true})
    {
        m_settings.rapport = "proefdoc";
        m_settings.bestandscode = "LVB";
        allowemail = true;
        setSelections(Fields{{"Van nummer", text(from).mask("99999999")}, {"Tot nummer", text(to).mask("99999999")}});
    }

    int from = 1;
    int to = 1;
    /// The documents marked printed after output to paper.
    std::vector<int> marked;

protected:
    bool initvar() override
    {
        oemail.klt = "K1";
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        const std::vector<report::Column> columns = {
            "nummer", "klant", "artikel", "naam", {"aantal", ValueType::Number, 0}};
        std::vector<report::Values> lines;
        for (int number = from; number <= std::max(from, to); ++number)
            for (int line = 1; line <= 3; ++line)
                lines.push_back({QString("%1").arg(number, 8, 10, QChar('0')), "Elektro Maes",
                                 QString("ART%1").arg(line), QString("Kabel %1").arg(line), Decimal(line)});
        printing::PrintSource source{.lastRecord = qint64(lines.size()), .layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(columns, lines);
        source.data.set("nummer", QString("%1").arg(from, 8, 10, QChar('0')));
        return source;
    }

    void printed(const printing::RunResult& result) override
    {
        if (result.end == printing::RunEnd::Done && output_type == int(printing::Output::Printer))
            for (int number = from; number <= std::max(from, to); ++number)
                marked.push_back(number);
    }
};

} // namespace orbelin::test
