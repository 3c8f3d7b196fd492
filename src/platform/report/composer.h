#pragma once

#include "platform/report/job.h"
#include "platform/report/page.h"
#include "platform/report/run_scope.h"
#include "platform/report/typesetter.h"

namespace orbelin::report {

/// Turns a band into the marks that it prints at one moment.
class Composer {
public:
    Composer(const Job& job, RunScope& scope) : m_job(job), m_scope(scope) {}

    /// The marks are measured from the band's corner.
    Block compose(const PlannedBand& planned, const Moment& moment);

private:
    struct Shown {
        QString text;
        int decimals = 0;
    };

    /// These two add the item's marks, and tell by how much it is higher than designed.
    double addRepeated(const PlannedItem& planned, std::vector<Mark>& marks);
    double addOnce(const PlannedItem& planned, double down, std::vector<Mark>& marks);

    bool fillField(const PlannedItem& planned, Mark& mark);
    bool fillLabel(const PlannedItem& planned, Mark& mark);
    bool fillImage(const PlannedItem& planned, Mark& mark);
    void setLines(Mark& mark, const QString& text, bool stretch);
    void setFigure(Mark& mark, const QString& text);

    QString labelText(const PlannedItem& planned);
    Shown show(const Value& value, const Formula& formula, const std::optional<Picture>& picture, int decimals = -1);

    const Job& m_job;
    RunScope& m_scope;
    Typesetter m_typesetter;
};

} // namespace orbelin::report
