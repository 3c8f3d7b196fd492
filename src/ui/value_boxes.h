#pragma once

#include "ui/text_box.h"

namespace orbelin {

namespace db {
class Row;
struct Tag;
} // namespace db

/// A number with buttons to step it, as the keys "+" and Ctrl+Up and Ctrl+Down do.
class Spinner : public Fluent<Spinner, TextBox> {
public:
    Spinner(KivForm& form, Binding binding);

    /// A typed number outside the range is refused.
    Spinner& range(Decimal low, Decimal high);
    /// The buttons and keys spin within these limits in place of the range, and a spun number is accepted even where
    /// it could not be typed.
    Spinner& spinRange(Decimal low, Decimal high);
    Spinner& increment(Decimal step);

    bool validate() override;
    bool keyPress(const KeyStroke& key) override;

private:
    void spin(int direction);

    std::optional<std::pair<Decimal, Decimal>> m_range;
    std::optional<std::pair<Decimal, Decimal>> m_spinRange;
    /// The number that the last spin gave.
    std::optional<Value> m_spun;
    Decimal m_increment = 1;
};

/// A web or mail address. Its button, Ctrl+Enter and a double click while it is locked follow the link.
class HyperlinkBox : public Fluent<HyperlinkBox, TextBox> {
public:
    HyperlinkBox(KivForm& form, Binding binding);

    /// What following the link opens; empty when the text is no web or mail address.
    QString address() const;

    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;

private:
    void follow();
};

/// Shows a value and never takes the focus.
class DisplayBox : public Fluent<DisplayBox, TextBox> {
public:
    DisplayBox(KivForm& form, Binding binding);

    bool takesFocus() const override { return false; }

protected:
    bool editableByRule() const override { return false; }
    /// What it shows belongs to the record, so a user's switch does not hide it.
    bool shownByRule() const override;
    /// Opaque unless the look is themed.
    void showLook(bool themed) override;
};

/// A value that is shown and never edited (`kivdatafield`): `setvalue` shows the text `datasource` and works out the
/// expression `datavalue`.
class KivDataField : public Fluent<KivDataField, TextBox> {
public:
    explicit KivDataField(KivForm& form);

    KivDataField& datasource(const QString& text);
    KivDataField& datavalue(std::function<Value()> expression);
    /// Shows `datasource`, and gives the value of `datavalue` (nothing without one).
    Value setvalue();

    bool takesFocus() const override { return false; }

protected:
    bool editableByRule() const override { return false; }

private:
    QString m_datasource;
    std::function<Value()> m_datavalue;
};

/// The name that belongs to a code: a bound field, a text set by a key input, or one that it looks up itself. A double
/// click copies it.
class DescriptionBox : public Fluent<DescriptionBox, TextBox> {
public:
    explicit DescriptionBox(KivForm& form, Binding binding = {});
    /// Shows `updatefield` of the row that has the key `updatecode` in `mainindex`. A refresh that finds the code as it
    /// was leaves the description as it is, and the refresh after it reads the row again.
    DescriptionBox(KivForm& form, const db::Tag& mainindex, const db::AnyField& updatefield,
                   std::function<Value()> updatecode);

    /// Finds a row first: the first of `posupdateindex` whose key begins with the value of `posupdatecode`. The code
    /// that the description belongs to is then read from that row by `updatecode`; without such a row the box shows
    /// nothing.
    DescriptionBox& posupdatetable(const db::Tag& posupdateindex, std::function<Value()> posupdatecode,
                                   std::function<Value(const db::Row&)> updatecode);

    /// While active, a free name may be typed.
    void setactive(bool active);

    void forgetLookups() override { m_lookedUp.reset(); }
    bool doubleClick() override;

protected:
    void reload() override;
    void display(const Value& value) override;
    bool editableByRule() const override { return m_active; }

private:
    const db::Tag* m_mainindex = nullptr;
    const db::AnyField* m_updatefield = nullptr;
    std::function<Value()> m_updatecode;
    const db::Tag* m_posupdateindex = nullptr;
    std::function<Value()> m_posupdatecode;
    std::function<Value(const db::Row&)> m_codeOfPositioned;
    std::optional<Value> m_lookedUp;
    bool m_active = false;
};

} // namespace orbelin
