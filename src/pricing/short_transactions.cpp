#include "pricing/short_transactions.h"

#include "platform/db/database.h"

#include <QElapsedTimer>

namespace orbelin {

namespace {

/// Long enough to spread a commit over many articles, short enough that nobody notices the wait.
constexpr qint64 longestMilliseconds = 20;
constexpr qint64 mostItems = 200;

} // namespace

void inShortTransactions(Context& ctx, qint64 count, const ShortTransactions& steps)
{
    qint64 next = 0;
    bool goOn = true;
    while (goOn && next < count) {
        qint64 end = next;
        ctx.db.transaction([&] {
            if (steps.begin)
                steps.begin();
            end = next;
            goOn = true;
            QElapsedTimer clock;
            clock.start();
            while (goOn && end < count && end - next < mostItems && clock.elapsed() < longestMilliseconds)
                goOn = steps.work(end++);
        });
        if (steps.committed)
            steps.committed(next, end);
        next = end;
    }
}

} // namespace orbelin
