#pragma once

#include "platform/report/outputs/output.h"

#include <map>

namespace orbelin::report {

/// For formats without pages. It hands on the report line by line, without rules and boxes, and with the page header,
/// the headings and the page footer only once.
class FlowOutput : public Output {
public:
    bool hasPages() const final { return false; }
    void startJob(const Layout& layout, bool carriesOn) final;
    void addPage(const Page& page) final;
    void finish() final;

protected:
    /// Marks that stand side by side, from left to right.
    using Line = std::vector<const Mark*>;

    /// `carriesOn`: the job follows the one before without a new page or sheet.
    virtual void start(const Layout& layout, bool carriesOn) = 0;
    virtual void addLine(const Line& line, BandKind band) = 0;
    virtual void end() = 0;

    /// The colour of the filled box on which the mark stands, which is not handed on itself: a text keeps it as its
    /// ground, so that a light text on a dark bar, as the total to pay, stays readable. Invalid for none.
    QColor groundOf(const Mark* mark) const;

private:
    void addBlock(const Block& block, const std::vector<const Mark*>& boxes);
    void addFooters();

    bool m_hadPage = false;
    std::vector<Block> m_footers;
    std::map<const Mark*, QColor> m_grounds;
};

} // namespace orbelin::report
