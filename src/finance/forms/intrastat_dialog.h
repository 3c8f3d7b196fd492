#pragma once

#include "finance/intrastat_lines.h"
#include "ui/controls.h"

namespace orbelin {

class KivBrowseList;
class KeyInput;

/// "Gegevens Intrastat": splits the net value of one invoice or credit note into intrastat lines, which OK appends to
/// `intra`. Opened by name with an IntrastatInvoice (FormArguments::with); without one it does not open.
class IntrastatDialog : public KivForm {
public:
    IntrastatDialog(Context& ctx, IntrastatInvoice invoice);

protected:
    bool initvar() override;
    void activated() override;
    bool keyPress(const KeyStroke& key) override;

private:
    db::Row& line();
    Binding lineField(const db::AnyField& field);
    /// The supplementary unit of the current line's goods code.
    QString unitOfCode();

    /// The current line may be left; else the user is told and the focus goes to what is missing.
    bool lineIsComplete();
    void newLine();
    void confirmLine();
    void deleteLine();
    void moveBy(int lines);
    /// The line that became current: the balance as its value when it has none, the country of the line left.
    void propose(const QString& country, bool rounded);
    void showLine(int index);
    void save();

    IntrastatInvoice m_invoice;
    bool m_valid;
    IntrastatLines m_lines;
    db::Row m_blank{m_lines.table()};
    int m_index = -1;

    KivBrowseList* m_grid = nullptr;
    Control* m_country = nullptr;
    KeyInput* m_goods = nullptr;
};

} // namespace orbelin
