#pragma once

#include "platform/report/outputs/output.h"

namespace orbelin::report {

/// For formats without pages. It hands on the report line by line, without rules and boxes, and with the page header,
/// the headings and the page footer only once.
class FlowOutput : public Output {
public:
    void startJob(const Layout& layout) final;
    void addPage(const Page& page) final;
    void finish() final;

protected:
    /// Marks that stand side by side, from left to right.
    using Line = std::vector<const Mark*>;

    virtual void start(const Layout& layout) = 0;
    virtual void addLine(const Line& line, BandKind band) = 0;
    virtual void end() = 0;

private:
    void addBlock(const Block& block);
    void addFooters();

    bool m_hadPage = false;
    std::vector<Block> m_footers;
};

} // namespace orbelin::report
