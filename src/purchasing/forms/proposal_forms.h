#pragma once

#include "platform/db/row.h"
#include "purchasing/purchase_proposal.h"
#include "ui/controls.h"

#include <optional>

namespace orbelin {

class ComboBox;
class FormRegistry;
class KivBrowse;
struct KeyStroke;

/// Builds the purchase proposal for the chosen group and supplier, after asking whether the old one may go.
class BstVst : public KivForm {
public:
    explicit BstVst(Context& ctx);

private:
    void build();

    ProposalSelection m_selection;
};

/// The proposal supplier by supplier: its lines, whose quantity, price and discount can be changed, the figures of
/// the line's article, and the buttons that drop a supplier or a line, add a line and order the supplier.
class BstVsUpd : public KivForm {
public:
    explicit BstVsUpd(Context& ctx);

    KivBrowse& suppliers() const { return *m_suppliers; }
    KivBrowse& lines() const { return *m_lines; }
    /// The supplier shown; empty when the proposal is empty.
    QString supplier() const;

protected:
    void activated() override;

private:
    const db::Row& article();
    void showLines();
    void deleteSupplier();
    void deleteLine();
    void addLine();
    void order();

    KivBrowse* m_suppliers = nullptr;
    KivBrowse* m_lines = nullptr;
    std::optional<db::Row> m_article;
    std::optional<Decimal> m_total;
};

/// Adds lines to the proposal of the supplier that it is given, with the supplier's price and discount proposed and
/// the units in the supplier's language.
class BstVsArt : public KivForm {
public:
    explicit BstVsArt(Context& ctx);

protected:
    bool initvar() override;

private:
    struct Line {
        QString grc, art, oms;
        Decimal aant, prijs, kort;
        QString ake;
    };

    bool articleEntered();
    bool add();
    static bool isLookupKey(const KeyStroke& key);

    QString m_supplier;
    QString m_language;
    Line m_line;
    ComboBox* m_group = nullptr;
};

/// `bstvst`, `bstvsupd` and `bstvsart`.
void registerProposalForms(FormRegistry& forms);

} // namespace orbelin
