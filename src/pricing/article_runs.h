#pragma once

#include "core/context.h"
#include "core/currency.h"
#include "platform/db/row.h"
#include "pricing/article_key.h"

#include <QStringList>

#include <functional>
#include <optional>

// The bulk jobs that change the supplier rows of many articles and then their means. Each article changes with its
// supplier rows in one transaction, so that a run that stops half-way never leaves an article half done.

namespace orbelin {

/// One article as a run sees it: its row, when it exists, and its supplier rows in their order.
struct ArticleAtWork {
    ArticleKey key;
    std::optional<db::Row> article;
    std::vector<db::Row> offers;
};

struct ArticleRun {
    QString title;  ///< of the progress
    qint64 total;   ///< the steps of the progress
    QString undone; ///< what the user is told when the run did not reach its end
    /// Changes the rows in memory, and returns the steps that the article counts for. The run stores only what
    /// changed.
    std::function<qint64(ArticleAtWork&)> change;
    /// Where a form shows the progress itself: the steps done so far, out of `total`. Without it the progress goes
    /// to the user's progress window.
    std::function<void(qint64 done, qint64 total)> shown;
};

struct RunReport {
    qint64 articles = 0; ///< done
    bool complete = true;
};

/// Works through the articles in the order given. When the user stops it, or the engine fails, the user is told how
/// far it came; a failure then passes on.
RunReport runOverArticles(Context& ctx, const ArticleRun& run, const std::vector<ArticleKey>& articles);

/// Group and code of every record of the query, once each, in its order; records of one article must follow each
/// other.
std::vector<ArticleKey> articleKeys(Context& ctx, const db::Query& query, const db::TextField& group,
                                    const db::TextField& code);

/// Sets `ar_akp` and `ar_vkp` to the means of the supplier rows as they are about to be stored.
void setMeans(Context& ctx, db::Row& article, const std::vector<db::Row>& offers);

} // namespace orbelin
