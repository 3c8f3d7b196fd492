#pragma once

#include "platform/report/data.h"
#include "platform/report/plan.h"

namespace orbelin::report {

/// One amount for each name of `Plan::summed`, over `count` rows.
struct Sums {
    std::vector<Decimal> amounts;
    qint64 count = 0;
};

/// Where a run stood when a band became due. A band is composed later, once its page is known.
struct Moment {
    std::shared_ptr<const Values> row;
    qint64 number = 0;
    bool isLast = false;
    Sums running;
    /// In a group's footer.
    std::optional<Sums> group;
};

/// Finds a row's values by the names of its columns.
class ColumnIndex {
public:
    explicit ColumnIndex(const std::vector<Column>& columns);

    /// -1 for a name that no column has.
    int find(const QString& name) const { return m_positions.value(name, -1); }

private:
    QHash<QString, int> m_positions;
};

/// What the names in a layout's expressions mean at one moment of a run.
class RunScope : public expr::Scope {
public:
    struct PageFacts {
        int number = 0;
        int total = 0;
        bool isLast = false;
        bool hasLetterhead = false;

        bool operator==(const PageFacts&) const = default;
    };

    /// A row of one of the data's tables, whose columns hide all other names.
    struct TableRow {
        const Rows& table;
        ColumnIndex columns;
        Values values;
    };

    RunScope(const Plan& plan, const Data& data);

    /// Both are kept by address. Each is a new row, for which the definitions are worked out afresh.
    void moveTo(const Moment& moment)
    {
        m_moment = &moment;
        forgetDefinitions();
    }
    void setTableRow(const TableRow* row)
    {
        m_tableRow = row;
        forgetDefinitions();
    }

    /// The decimals of the field that the formula merely names or sums; -1 when it does more.
    int decimalsOf(const Formula& formula) const;

    std::optional<Value> value(const QString& name) const override;
    std::optional<Value> member(const QString& owner, const QString& name) const override;
    std::optional<Value> cell(const QString& array, int row, int column) const override;
    QDateTime now() const override { return m_data.now; }

    PageFacts page;

private:
    std::optional<Value> known(const QString& name) const;
    std::optional<Value> ofTheRun(const QString& name) const;
    Value defined(const Formula& definition) const;
    void forgetDefinitions() const;
    const Sums& sums() const { return m_moment->group ? *m_moment->group : m_moment->running; }

    const Plan& m_plan;
    const Data& m_data;
    ColumnIndex m_columns;
    const Moment* m_moment = nullptr;
    const TableRow* m_tableRow = nullptr;
    mutable int m_definitionDepth = 0;
    /// The definitions worked out for this row, and for which page facts.
    mutable QHash<const Formula*, Value> m_defined;
    mutable PageFacts m_definedOnPage;
    /// The definitions looked up for this row, worked out or kept.
    mutable int m_definitionSteps = 0;
};

} // namespace orbelin::report
