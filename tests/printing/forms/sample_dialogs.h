#pragma once

#include "printing/forms/print_dialog.h"
#include "printing/print_fixture.h"

namespace orbelin::test {

/// A document with its number as a barcode, as the sample document dialog prints it.
inline constexpr auto sampleDocument = R"json({
  "page": {"size": "A4", "margins": [15, 15, 15, 15]},
  "groups": [{"by": "nummer"}],
  "bands": [
    {"kind": "groupHeader", "group": 1, "height": 30, "newPage": true, "items": [
      {"at": [0, 0, 100, 8], "text": "Leveringsbon {nummer}", "size": 16, "bold": true},
      {"at": [0, 10, 100], "text": "{klant}"},
      {"at": [110, 0, 70, 16], "barcode": "nummer"},
      {"at": [0, 27, 180, 0], "shape": "line"}
    ]},
    {"kind": "detail", "height": 5, "items": [
      {"at": [0, 0, 30], "value": "artikel"},
      {"at": [32, 0, 110], "value": "naam"},
      {"at": [150, 0, 30], "value": "aantal", "decimals": 0}
    ]},
    {"kind": "groupFooter", "group": 1, "height": 8, "items": [
      {"at": [100, 2, 50], "text": "Totaal stuks"},
      {"at": [150, 2, 30], "value": "sum.aantal", "decimals": 0, "bold": true}
    ]}
  ]
})json";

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
        printing::PrintSource source{.lastRecord = rows, .layoutFolder = ctx.appl.progdir};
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
