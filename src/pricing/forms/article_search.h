#pragma once

#include "ui/lookup/lookup_form.h"

namespace orbelin {

class Button;
class FormRegistry;

/// The look-up of articles within a group, beside the list of groups. It shows either all articles or the stock
/// articles only, and the stock figures of the article under the cursor.
class ArticleSearch : public KivBrowseSearch {
public:
    explicit ArticleSearch(Context& ctx);

    bool showsAll() const { return m_all; }
    KivBrowse& groups() const { return m_groups; }

protected:
    Item body() override;
    void setgroep(const QString& group) override;

private:
    void showGroup();
    void switchMode();

    KivBrowse& m_groups;
    Button& m_mode;
    QString m_group;
    bool m_all = true;
};

/// `serart`, and `serart2` over all articles of all groups.
void registerArticleSearches(FormRegistry& forms);

} // namespace orbelin
