#pragma once

#include "platform/report/band_sequence.h"
#include "platform/report/composer.h"

#include <deque>
#include <span>

namespace orbelin::report {

/// Lays the bands of one run on pages, reading no more rows than the page that is asked for needs.
class Paginator {
public:
    /// All arguments must outlive it. `pageTotal` is what `_pagetotal` gives. `carried`, when given, is the last page
    /// of a run before, on which this run goes on below that run's bands and above its page footers.
    Paginator(const Job& job, const Layout& layout, const Layout* letterhead, const Plan& plan, int pageTotal,
              const Page* carried = nullptr);

    /// Nothing after the last page.
    std::optional<Page> next();

private:
    using Steps = std::span<const Step>;

    void placeTitle();
    void placeRow(Steps steps);
    void carryGroupOver(Steps steps);
    void placeLabel(Steps steps);
    bool startsPage(Steps steps, size_t index) const;

    void placeGroup(Steps steps);
    bool placeTogether(Steps steps);
    void placeInPieces(const Step& step);
    std::vector<Block> compose(Steps steps);
    std::vector<Block> headingsBefore(const Step& step);
    std::vector<Block> composeAll(const std::vector<PlannedBand>& bands, BandKind kind, const Moment& moment,
                                  int group = 0);
    void put(Block block);
    void putAt(Block block, QPointF corner);
    double putLetterhead(BandKind kind, const Moment& moment);
    double footerHeight(const std::vector<PlannedBand>& bands, const Moment& moment);

    Moment pageMoment(const Moment& coming) const;
    void carryOn(const Page& page);
    std::vector<Block> takeTitleOffCarriedPage();
    void openPage(const Moment& coming);
    void closePage(bool isLast);
    void turnPage(const Step& coming, bool takesTitle = true);

    const Job& m_job;
    const Layout& m_layout;
    const Layout* m_letterhead;
    const Plan& m_plan;
    RunScope m_scope;
    Composer m_composer;
    BandSequence m_sequence;

    std::deque<Page> m_finished;
    bool m_ended = false;
    /// Of the band that was placed last.
    std::shared_ptr<const Moment> m_moment;
    bool m_hadColumnHeader = false;
    bool m_titleEndsPage = false;

    /// The rows so far of a group that is kept together, and where they begin.
    struct KeptGroup {
        std::vector<std::vector<Step>> rows;
        /// Of the band placed before it: the page that it leaves carries no more.
        std::shared_ptr<const Moment> before;
        bool placed = false; ///< its first block is on a page
        int page = 0;
        size_t firstBlock = 0;
        double top = 0;
        bool belowRows = false; ///< rows of the report stand above it on its page
    };
    std::optional<KeptGroup> m_kept;

    // The page that is being filled
    Page m_page;
    double m_top = 0;
    double m_y = 0;
    double m_bottom = 0;
    double m_bottomMargin = 0;
    bool m_hasBody = false;
    bool m_hasRows = false;
    bool m_hasOwnRows = false; ///< rows that are not headings repeated from an earlier page
    int m_labels = 0;
    /// The page is a run before's: this run's blocks on it begin at `m_carriedFrom`, at `m_carriedTop`.
    bool m_onCarriedPage = false;
    size_t m_carriedFrom = 0;
    double m_carriedTop = 0;
    /// The footers of the run before, which close the page.
    std::vector<Block> m_carriedFooters;
};

} // namespace orbelin::report
