#pragma once

#include "ui/combo_box.h"

class QListWidget;

namespace orbelin {

/// A list box. One of its items is always chosen; the source gets it at once, and the input hook runs.
class KivList : public Fluent<KivList> {
public:
    KivList(KivForm& form, Binding binding, Choices choices);
    /// Fixed texts, which can be translated. The value is the position of the chosen one, from 1.
    KivList(KivForm& form, Binding binding, const QStringList& texts);

    KivList& size(int characters, int rows);
    KivList& multiSelect();
    /// Shows each row's `detail` as a second column, which starts after `characters` letters of the text.
    KivList& twoColumns(int characters);
    /// Three columns: the text, the row's `detail` up to a tab after `characters` letters, and the rest of the detail
    /// after `secondCharacters` more.
    KivList& threeColumns(int characters, int secondCharacters);

    QListWidget* listWidget() const;
    const std::vector<Choice>& rows() const { return m_rows; }
    void setChoices(Choices choices);
    /// Reads the items again.
    void requerylist();
    /// The chosen item, from 1; 0 when there is none.
    int ListIndex() const;
    void setListIndex(int position);
    bool Selected(int position) const;
    /// The first item, from 1, whose text is or begins with `text` in any letter case; 0 when there is none.
    int searchlist(const QString& text, bool exact) const;

    QString shownText() const override;
    QString suggestedName() const override { return QStringLiteral("LIST"); }
    bool stretches(Qt::Orientation) const override { return true; }
    void forgetLookups() override { m_loaded = false; }
    bool keepsKey(const KeyStroke& key) const override;
    bool rightClick() override;

protected:
    void display(const Value& value) override;
    void reload() override;

private:
    class Widget;

    void loadRows();
    void userChose();
    QString translationKey(int position) const;

    Widget* m_list;
    Choices m_choices;
    std::vector<Choice> m_rows;
    Value m_parameter;
    bool m_loaded = false;
    bool m_valueList = false;
    bool m_showing = false;
};

} // namespace orbelin
