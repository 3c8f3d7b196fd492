#pragma once

#include "ui/control.h"

class QComboBox;

namespace orbelin {

namespace db {
class Query;
struct Tag;
} // namespace db

/// A row of a combo box.
struct Choice {
    QString text;
    Value value;
    /// A second column of the open list, such as the code beside a description; the box itself shows `text`.
    QString detail = {};
};

/// The rows of a combo box.
struct Choices {
    using Loader = std::function<std::vector<Choice>(Context&)>;

    /// Fixed rows: `{{"Nederlands", "N"}, {"Frans", "F"}}`.
    Choices(std::initializer_list<Choice> rows) : Choices(std::vector(rows)) {}
    Choices(std::vector<Choice> rows);
    /// Rows that are read when they are first needed, and again on entering the box, on F4 and on a right click.
    explicit Choices(Loader load) : load(std::move(load)) {}
    /// Each text is its own value.
    static Choices texts(const QStringList& texts);
    /// All rows of the fields' table, in the order of their texts.
    static Choices of(const db::AnyField& text, const db::AnyField& value);
    /// The rows of a query on the fields' table, in its order. The query is made anew for each reading.
    static Choices of(const db::AnyField& text, const db::AnyField& value, std::function<db::Query()> query);

    /// The rows are also read again when a refresh finds that this gives another value.
    Choices dependingOn(std::function<Value()> parameter) const;
    /// The same rows, their texts in capitals.
    Choices inCapitals() const;

    Loader load;
    std::function<Value()> parameter;
    /// Rows read from the database: typing looks for what was typed, in capitals, at the start of the text as it is
    /// stored, so a list meant for typing shows its texts in capitals. Fixed rows are found in any letter case.
    bool asStored = false;
};

/// A drop-down list. Typing chooses the first row that begins with what was typed since the box was entered (see
/// Choices::asStored for the letter case).
class ComboBox : public Fluent<ComboBox> {
public:
    ComboBox(KivForm& form, Binding binding, Choices choices);

    /// Delete and Backspace leave no row chosen.
    ComboBox& allowEmpty();
    /// A refresh that finds no row chosen chooses the first.
    ComboBox& selectFirst();
    /// Any text may be typed; the rows complete it.
    ComboBox& allowInput();
    /// With `allowInput`: what is typed stays as it is typed, without completion from the rows, "*" included.
    ComboBox& plainInput();
    /// The list opens when the box is entered.
    ComboBox& autoCollapse();
    /// Over rows read from a table, what was typed is sought in small letters, for a list that shows its texts so.
    ComboBox& lower();
    ComboBox& width(int characters);

    QComboBox* comboBox() const { return m_combo; }
    const std::vector<Choice>& rows() const { return m_rows; }
    void setChoices(Choices choices);
    /// Reads the rows again.
    void requery();
    /// Reads the rows when they were not read yet, or when the parameter of the rows gives another value now.
    void rowsource_set();
    /// The next rowsource_set() reads the rows anew.
    void rowsource_clear() { m_loaded = false; }
    /// The text, without trailing blanks, of the first row whose text is or begins with `text` in any letter case;
    /// empty when there is none.
    QString searchlist(const QString& text, bool exact) const;
    /// The same row, from 1; 0 when there is none.
    int searchlist2(const QString& text, bool exact) const;
    /// The first row, from 0, that typing `typed` finds; -1 when there is none.
    int typedRow(const QString& typed) const;

    Value value() const override;
    void writebuffer() override;
    void discardInput() override { m_typed = false; }
    QString shownText() const override;
    void forgetLookups() override { rowsource_clear(); }
    void enter() override;
    bool keyPress(const KeyStroke& key) override;
    bool keepsKey(const KeyStroke& key) const override;
    bool validate() override;
    bool rightClick() override;

protected:
    void display(const Value& value) override;
    void reload() override;
    void showEditable(bool editable) override;

private:
    void loadRows();
    int rowOf(const Value& value) const;
    void choose(int row);
    bool typeAhead(const KeyStroke& key);
    bool editFreeText(const KeyStroke& key);
    /// The row that completes typed text: the first, from the current one on, that begins with it; -1 for none.
    int completingRow(const QString& prefix) const;
    void complete(const QString& prefix);

    QComboBox* m_combo;
    Choices m_choices;
    std::vector<Choice> m_rows;
    Value m_parameter;
    /// The value for which the rows were last read again because no row had it.
    std::optional<Value> m_missing;
    QString m_searchstring;
    bool m_loaded = false;
    bool m_typed = false;
    bool m_allowempty = false;
    bool m_selectfirst = false;
    bool m_autosearch = true;
    bool m_autoCollapse = false;
    bool m_lower = false;
    bool m_plainInput = false;
    bool m_fixedWidth = false;
};

/// The VAT codes that may be chosen: the description of each code whose selection flag is set, in the order of the
/// descriptions; the value is the code.
Choices vatChoices();

/// A combo box of the VAT codes that may be chosen (`kivbtw`); its value is the code.
class KivBtw : public Fluent<KivBtw, ComboBox> {
public:
    KivBtw(KivForm& form, Binding binding);
};

/// A combo box that shows, for the value that the program gives it, a field of the row that has that value as its key:
/// `datareturnfield` of the row of `dataindex` (`kivdatafieldcombo`). No such row shows the field's empty value.
class KivDataFieldCombo : public Fluent<KivDataFieldCombo, ComboBox> {
public:
    KivDataFieldCombo(KivForm& form, Binding binding, Choices choices, const db::Tag& dataindex,
                      const db::AnyField& datareturnfield);

    /// An expression that the combo keeps for its form; it never reads it itself.
    KivDataFieldCombo& datavalue(std::function<Value()> expression);
    const std::function<Value()>& datavalue() const { return m_datavalue; }

    QString shownText() const override { return m_shown; }

protected:
    void display(const Value& value) override;

private:
    const db::Tag& m_dataindex;
    const db::AnyField& m_datareturnfield;
    std::function<Value()> m_datavalue;
    QString m_shown;
    /// The row that shows the looked-up text in place of its own.
    std::optional<int> m_replaced;
};

} // namespace orbelin
