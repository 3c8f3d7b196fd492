// The statements of the SQL writer; sql_expressions.cpp writes what stands inside them.

#include "platform/db/error.h"
#include "platform/db/node.h"
#include "platform/db/sql_writer.h"

namespace orbelin::db {

namespace {

// An aggregate among the columns merges the records into one even when there are no groups.
bool isGrouped(const Query::Parts& parts)
{
    return !parts.groups.empty() || std::ranges::any_of(parts.columns, hasAggregate);
}

/// The query's order, followed by whatever makes it the same on every engine.
Order completeOrder(const Query::Parts& parts)
{
    Order order = parts.order;
    if (isGrouped(parts) || parts.distinct) {
        // These expressions tell the merged records apart: the selected columns under DISTINCT,
        // otherwise the groups.
        const std::vector<Expr>& identity = parts.distinct ? parts.columns : parts.groups;
        // What is left of a tag's order has no meaning once its rows are merged.
        std::erase_if(order, [&](const OrderKey& step) {
            // Expressions are compared by their text, so a separately built copy of a group still
            // counts as that group.
            const auto isStep = [&](const Expr& expr) { return expr.toString() == step.expr.toString(); };
            return !hasAggregate(step.expr) && std::ranges::none_of(identity, isStep);
        });
        // Appending the identity settles ties. With groups by customer, an order of date and
        // sum(amount) becomes sum(amount), customer. A key that occurs twice does no harm, as its
        // second place decides nothing.
        order.insert(order.end(), identity.begin(), identity.end());
        return order;
    }
    // The caller accepts ties in whatever order the engine gives them, so no row id is added.
    if (parts.anyOrder)
        return order;
    // The row id settles what the given keys leave equal. For deleted rows it is added even to an
    // order that is total.
    if (!parts.orderIsTotal || parts.deletedRows)
        order.push_back(rowId(*parts.table));
    // One main row can join several rows of another table, so the main row's id alone would not
    // settle the order.
    for (const Query::Join& join : parts.joins)
        order.push_back(rowId(*join.table));
    return order;
}

} // namespace

std::string inQuotes(std::string_view name)
{
    return '"' + std::string(name) + '"';
}

std::string textLiteral(const QString& text)
{
    // A quote inside the text is doubled, so `it's` becomes `'it''s'`. The copy is needed because
    // replace() changes the text it works on.
    return '\'' + QString(text).replace('\'', "''").toStdString() + '\'';
}

std::string shadowName(const Table& table)
{
    return table.name() + std::string("_deleted");
}

std::string powerOfTen(int exponent)
{
    // Built as text, so a large exponent cannot overflow a number type: 0 gives 1 and 3 gives
    // 1000. The exponent may not be negative, as it is the count of zeros.
    return '1' + std::string(exponent, '0');
}

Statement SqlWriter::finish()
{
    // The statement is moved out and the other state stays as it was, so a writer serves for one
    // statement.
    return std::move(m_statement);
}

// The public methods that give a Statement pass through here. `describe` must add whatever changes
// the SQL text, such as a limit or a RETURNING; otherwise two different statements would share one
// text. Bound values may differ within a shape, as they are gathered anew for each statement.
template <class Describe, class Write>
Statement SqlWriter::written(StatementShape::Kind kind, const Row* row, const Describe& describe, const Write& write)
{
    if (!m_shapes) {
        write();
        return finish();
    }
    StatementShape shape(kind);
    describe(shape);
    if (!shape.isCachable()) {
        write();
        return finish();
    }
    // For a known shape `write` does not run, nor do the checks inside it; they ran when the shape
    // was first written. `row` supplies the values of an insert and is null for the other kinds.
    if (std::optional<Statement> known = m_shapes->find(shape, row))
        return std::move(*known);
    // While this is set, parameter() records where each value comes from. It points to a local
    // object, so it is cleared as soon as the writing is done.
    m_shape = &shape;
    write();
    m_shape = nullptr;
    Statement statement = finish();
    // Without a source for each parameter a later statement could not find its own values, so such
    // a statement is returned but not kept.
    if (m_sourcesKnown)
        m_shapes->add(shape, {statement.sql, statement.columns, std::move(m_sources)});
    return statement;
}

Statement SqlWriter::select(const Query& selection)
{
    return written(
        StatementShape::Kind::Select, nullptr, [&](StatementShape& shape) { shape.add(selection); },
        [&] {
            // A query with branches needs the extra ordering columns that branches() writes;
            // query() refuses one.
            if (selection.parts().branches.empty())
                query(selection, Columns::Selected, true);
            else
                branches(selection);
        });
}

Statement SqlWriter::selectRows(const Query& selection)
{
    return written(
        StatementShape::Kind::SelectRows, nullptr, [&](StatementShape& shape) { shape.add(selection); },
        [&] { query(selection, Columns::MainRow, true); });
}

Statement SqlWriter::selectRows(const std::vector<Query>& queries, int limit)
{
    const auto describe = [&](StatementShape& shape) {
        // The limit is written into the text as a number and not bound, so each limit is a shape
        // of its own.
        shape.add(limit);
        shape.add(std::ssize(queries));
        for (const Query& each : queries)
            shape.add(each);
    };
    return written(StatementShape::Kind::SelectRowsOf, nullptr, describe, [&] {
        // Both engines run the branches in turn, and stop at the limit.
        for (size_t branch = 0; branch < queries.size(); ++branch) {
            // Each query is wrapped in a SELECT of its own because it may carry an ORDER BY and a
            // LIMIT, which cannot stand bare before a UNION ALL. The list must hold at least one
            // query, since the first opens the statement.
            m_sql += branch == 0 ? "SELECT * FROM (" : " UNION ALL SELECT * FROM (";
            // Only the first query describes its columns. Describing the others too would add the
            // same columns again for each branch.
            query(queries[branch], Columns::MainRow, branch == 0);
            m_sql += ") AS branch";
        }
        m_sql += " LIMIT " + std::to_string(limit);
    });
}

Statement SqlWriter::count(const Query& selection)
{
    // The query is counted from outside, so groups, DISTINCT and a limit have done their work
    // first: a query that gives 3 groups counts as 3, and one with limit 10 as 10 at most.
    return oneValueOf(StatementShape::Kind::Count, selection, "SELECT count(*) FROM (", ") AS counted",
                      ValueType::Number);
}

Statement SqlWriter::exists(const Query& selection)
{
    return oneValueOf(StatementShape::Kind::Exists, selection, "SELECT EXISTS (", ")", ValueType::Logical);
}

Statement SqlWriter::oneValueOf(StatementShape::Kind kind, const Query& selection, const char* opening,
                                const char* closing, ValueType type)
{
    return written(
        kind, nullptr, [&](StatementShape& shape) { shape.add(selection); },
        [&] {
            m_sql += opening;
            query(selection, Columns::None, false);
            m_sql += closing;
            // The query inside was written undescribed, so this single value is the statement's
            // only column.
            m_statement.columns = {{type}};
        });
}

Statement SqlWriter::insert(const Row& row, bool onlyIfAbsent, const std::vector<Assignment>& computed,
                            const Expr& onlyWhen)
{
    const auto describe = [&](StatementShape& shape) {
        // The row's values stay out of the shape; written() gets the row itself and finds them
        // there.
        shape.add(row.table());
        shape.add(onlyIfAbsent);
        shape.add(computed);
        shape.add(onlyWhen);
    };
    return written(StatementShape::Kind::Insert, &row, describe, [&] {
        const auto& fields = row.table().fields();
        m_sql += "INSERT INTO " + inQuotes(row.table().name());
        for (const AnyField* field : fields)
            m_sql.append(field->index == 0 ? " (\"" : ",\"").append(field->name) += '"';
        m_statement.parameters.reserve(fields.size());
        for (const AnyField* field : fields) {
            // VALUES cannot take a WHERE, so a conditional insert selects its values instead:
            // `INSERT INTO "t" ("a","b") SELECT 1,2 WHERE ...`, with placeholders for the values.
            // Where the condition fails, nothing is selected and no row goes in.
            m_sql += field->index != 0 ? "," : onlyWhen.isNone() ? ") VALUES (" : ") SELECT ";
            // Fields are matched by address, and a computed one takes the place of the row's
            // value, so the values keep the order of the column names above.
            const auto value = std::ranges::find(computed, field, &Assignment::field);
            if (value == computed.end())
                parameter(row, *field);
            else
                assignedValue(*value);
        }
        if (onlyWhen.isNone())
            m_sql += ')';
        // Without a condition this writes nothing, which leaves the VALUES form intact.
        condition(" WHERE ", onlyWhen);
        if (onlyIfAbsent)
            m_sql += " ON CONFLICT DO NOTHING";
    });
}

Statement SqlWriter::insertFrom(const Table& table, const std::vector<Assignment>& columns, const Query& source)
{
    const auto describe = [&](StatementShape& shape) {
        shape.add(table);
        shape.add(columns);
        shape.add(source);
    };
    return written(StatementShape::Kind::InsertFrom, nullptr, describe, [&] {
        const Query::Parts& parts = source.parts();
        m_sql += "INSERT INTO " + inQuotes(table.name());
        // The first assignment opens the bracket, so `columns` may not be empty. The same list is
        // walked again for the values, which keeps names and values in step.
        for (const Assignment& each : columns)
            m_sql += (&each == &columns.front() ? " (" : ",") + inQuotes(each.field->name);
        m_sql += ") SELECT ";
        // This has to come before the values are written: they precede the FROM in the text, yet
        // column() must already know which tables may have no row.
        const std::vector<const Table*> outerOptionalTables = addOptionalJoins(parts);
        for (const Assignment& each : columns) {
            m_sql += &each == &columns.front() ? "" : ",";
            assignedValue(each);
        }
        from(parts);
        condition(" WHERE ", parts.where);
        // The new rows take their ids in the order of the source.
        order(completeOrder(parts));
        m_optionalTables = outerOptionalTables;
    });
}

Statement SqlWriter::update(const Table& table, const Expr& where, const std::vector<Assignment>& assignments,
                            Result result)
{
    const auto describe = [&](StatementShape& shape) {
        shape.add(table);
        shape.add(assignments);
        shape.add(where);
        // Asking for the changed rows adds a RETURNING, so it is part of the shape.
        shape.add(result == Result::Rows);
    };
    return written(StatementShape::Kind::Update, nullptr, describe, [&] {
        m_sql += "UPDATE " + inQuotes(table.name());
        for (const Assignment& each : assignments) {
            // SET comes with the first assignment, so there must be at least one.
            m_sql += &each == &assignments.front() ? " SET " : ",";
            assignment(each);
        }
        changedRows(table, where, result);
    });
}

Statement SqlWriter::remove(const Table& table, const std::string& tableName, const Expr& where, Result result)
{
    const auto describe = [&](StatementShape& shape) {
        shape.add(table);
        shape.add(tableName);
        shape.add(where);
        shape.add(result == Result::Rows);
    };
    return written(StatementShape::Kind::Remove, nullptr, describe, [&] {
        // `tableName` can differ from the table's own name, as with its shadow table. The alias
        // lets the condition keep naming fields by the table: `DELETE FROM "orders_deleted" AS
        // "orders" WHERE "orders"."x"=...`.
        m_sql += "DELETE FROM " + inQuotes(tableName) + " AS " + inQuotes(table.name());
        changedRows(table, where, result);
    });
}

void SqlWriter::changedRows(const Table& table, const Expr& where, Result result)
{
    // An empty condition writes no WHERE, and the update or delete then applies to the whole
    // table.
    condition(" WHERE ", where);
    if (result == Result::Rows) {
        m_sql += " RETURNING ";
        // The rows come back as selectRows() gives them, fields first and the row id last, and are
        // described so that they can be read the same way.
        wholeRow(table, false, true);
    }
}

Statement SqlWriter::copyToShadow(const Table& table, const Expr& where)
{
    const auto describe = [&](StatementShape& shape) {
        shape.add(table);
        shape.add(where);
    };
    return written(StatementShape::Kind::Shadow, nullptr, describe, [&] {
        // The same walk over the fields writes the target columns and the selected ones, so they
        // match by place and the row id goes along. Only the selected ones are qualified, since an
        // INSERT's column list takes bare names.
        m_sql += "INSERT INTO " + inQuotes(shadowName(table)) + " (";
        wholeRow(table, false, false);
        m_sql += ") SELECT ";
        wholeRow(table, true, false);
        m_sql += " FROM " + inQuotes(table.name());
        condition(" WHERE ", where);
    });
}

std::string SqlWriter::indexDefinition(const Order& keys, bool unique, const Expr& where)
{
    // An index definition takes neither parameters nor table names before its columns. The flags
    // stay set, as the writer is done after this.
    m_qualified = false;
    m_literally = true;
    for (const OrderKey& step : keys) {
        // Each key gets its own brackets because it may be an expression: the keys a and b
        // descending give `(("a"),("b") DESC,_id)`.
        m_sql += &step == &keys.front() ? "((" : ",(";
        expr(step.expr);
        m_sql += step.descending ? ") DESC" : ")";
    }
    // The row id as last key matches the tie-break of completeOrder(). A unique index must go
    // without it, since with the id included no two keys would ever be equal and duplicates would
    // get in.
    m_sql += unique || m_dialect.indexesHoldRowId ? ")" : ",_id)";
    condition(" WHERE ", where);
    // With the values written out there are no parameters to pass on, so the text alone is enough.
    return finish().sql;
}

std::string SqlWriter::literalCondition(const Expr& condition)
{
    // The condition becomes part of a definition, so its values are written out and its fields
    // stand without their table.
    m_qualified = false;
    m_literally = true;
    expr(condition);
    return finish().sql;
}

std::vector<const Table*> SqlWriter::addOptionalJoins(const Query::Parts& parts)
{
    // The new tables are added to the old ones, not put in their place, because a subquery can
    // still refer to the optional tables of the query around it.
    std::vector<const Table*> outer = m_optionalTables;
    for (const Query::Join& join : parts.joins)
        if (join.optional)
            m_optionalTables.push_back(join.table);
    return outer;
}

void SqlWriter::fromToHaving(const Query::Parts& parts)
{
    from(parts);
    condition(" WHERE ", parts.where);
    for (const Expr& group : parts.groups) {
        m_sql += &group == &parts.groups.front() ? " GROUP BY " : ",";
        // Constants here reuse the placeholders of the select list, because m_grouped is already
        // set. With different numbers the engine would not recognise a selected expression as the
        // one grouped by.
        expr(group);
    }
    condition(" HAVING ", parts.having);
}

void SqlWriter::query(const Query& selection, Columns columns, bool described)
{
    const Query::Parts& parts = selection.parts();
    if (!parts.branches.empty())
        throw Error(Error::Other, "Een UNION ALL wordt alleen als kolommen gelezen");
    const std::vector<const Table*> outerOptionalTables = addOptionalJoins(parts);
    // Set before the select list, where the first constants can appear. It also stays on for
    // whatever is written after a grouped subquery.
    m_grouped = m_grouped || parts.distinct || !parts.groups.empty();

    m_sql += parts.distinct ? "SELECT DISTINCT " : "SELECT ";
    selectList(parts, columns, described);
    fromToHaving(parts);
    // Counting or testing for records does not depend on their order, so Columns::None leaves it
    // out.
    if (columns != Columns::None)
        order(completeOrder(parts));
    // A negative limit means no limit, while 0 is written and gives no records.
    if (parts.limit >= 0)
        m_sql += " LIMIT " + std::to_string(parts.limit);
    // The dialect has no text for this where the engine does not lock rows. Only the main table is
    // named, so joined rows are not locked.
    if (parts.forUpdate && m_dialect.forUpdate)
        m_sql += m_dialect.forUpdate + inQuotes(parts.table->name());
    m_optionalTables = outerOptionalTables;
}

/// The query and its branches one after the other. Each branch also gives its number and the place of each record in
/// its own order, which settle what the order of the whole leaves equal; the engines read only the columns described.
void SqlWriter::branches(const Query& selection)
{
    const Query::Parts& first = selection.parts();
    // The query itself is branch 0, ahead of the branches it holds. The checks below cover them
    // all before any SQL is written.
    std::vector<const Query::Parts*> all{&first};
    for (const Query& branch : first.branches)
        all.push_back(&branch.parts());
    // A column takes the most decimals that any branch gives it, so that it reads alike from every branch.
    std::vector<int> scales;
    for (const Expr& column : first.columns)
        scales.push_back(column.node().scale);
    for (const Query::Parts* parts : all) {
        if (first.columns.empty() || parts->columns.size() != first.columns.size())
            throw Error(Error::Other, "Een UNION ALL selecteert in elke tak dezelfde kolommen");
        // A limit on the first query holds for the whole union, so it is allowed there and written
        // at the very end.
        if (parts != &first && (!parts->branches.empty() || parts->limit >= 0 || parts->forUpdate))
            throw Error(Error::Other, "Een tak van een UNION ALL heeft geen eigen takken, limiet of slot");
        // The number that each record gets in its branch would make equal records differ, so
        // DISTINCT could no longer merge them.
        if (parts->distinct)
            throw Error(Error::Other, "Een tak van een UNION ALL is niet DISTINCT");
        for (size_t at = 0; at < scales.size(); ++at) {
            if (parts->columns[at].type() != first.columns[at].type())
                throw TypeMismatch("Kolom " + std::to_string(at + 1) + " van een UNION ALL");
            // With 0 decimals in one branch and 2 in another the column gets 2, and where units
            // are counted the first branch then gives 5 as 500.
            scales[at] = std::max(scales[at], parts->columns[at].node().scale);
        }
    }

    for (size_t number = 0; number < all.size(); ++number) {
        const Query::Parts& parts = *all[number];
        const std::vector<const Table*> outerOptionalTables = addOptionalJoins(parts);
        m_grouped = m_grouped || !parts.groups.empty();
        m_sql += number == 0 ? "SELECT " : " UNION ALL SELECT ";
        for (size_t at = 0; at < scales.size(); ++at) {
            scaled(parts.columns[at], scales[at]);
            m_sql += ',';
        }
        // The branch number and the record's place in its branch follow the selected columns. The
        // order is written inside OVER, since a branch of a UNION ALL cannot have an ORDER BY of
        // its own.
        m_sql += std::to_string(number) + ",row_number() OVER (";
        order(completeOrder(parts));
        m_sql += ')';
        fromToHaving(parts);
        // Put back for each branch, so that a table joined optionally in one is not taken as
        // optional in the next.
        m_optionalTables = outerOptionalTables;
    }
    for (size_t at = 0; at < scales.size(); ++at)
        m_statement.columns.push_back({first.columns[at].type(), scales[at]});

    // Both engines order a UNION by the places of its columns.
    std::string places;
    // A union can only be ordered by what it gives, so each step must be one of the first query's
    // columns, found by its text.
    for (const OrderKey& step : first.branchOrder) {
        const auto isStep = [&](const Expr& column) { return column.toString() == step.expr.toString(); };
        const auto found = std::ranges::find_if(first.columns, isStep);
        if (found == first.columns.end())
            throw Error(Error::UnknownName, step.expr.toString());
        places += std::to_string(found - first.columns.begin() + 1) + (step.descending ? " DESC," : ",");
    }
    // Places count from 1. With two columns and an order on the second descending this gives
    // `ORDER BY 2 DESC,3,4`, where 3 is the branch and 4 the place within it.
    m_sql += " ORDER BY " + places + std::to_string(scales.size() + 1) + ',' + std::to_string(scales.size() + 2);
    if (first.limit >= 0)
        m_sql += " LIMIT " + std::to_string(first.limit);
}

void SqlWriter::selectList(const Query::Parts& parts, Columns columns, bool described)
{
    // With DISTINCT the columns are still written, because they decide how many records remain; a
    // bare 1 would merge them into one.
    if (columns == Columns::None && (!parts.distinct || parts.columns.empty())) {
        m_sql += '1';
    } else if (columns == Columns::MainRow) {
        wholeRow(*parts.table, !parts.joins.empty(), described);
    } else if (parts.columns.empty()) {
        // Without chosen columns the query gives the main table's row and then that of each join,
        // in join order. wholeRow() does not go through column(), so an optional row that is
        // missing comes back as nulls.
        wholeRow(*parts.table, true, described);
        for (const Query::Join& join : parts.joins) {
            m_sql += ',';
            wholeRow(*join.table, true, described);
        }
    } else {
        for (const Expr& column : parts.columns) {
            m_sql += &column == &parts.columns.front() ? "" : ",";
            expr(column);
            // Added in the order of writing, because the description of a column belongs to its
            // place in the result.
            if (described)
                m_statement.columns.push_back({column.type(), column.node().scale});
        }
    }
}

void SqlWriter::wholeRow(const Table& table, bool qualified, bool described)
{
    const std::string prefix = qualified ? inQuotes(table.name()) + ".\"" : "\"";
    for (const AnyField* field : table.fields()) {
        // A column that may not be read keeps its place as an empty literal, so the fields after
        // it do not shift.
        if (m_withheld && m_withheld->contains(std::string(table.name()) + '.' + field->name))
            m_sql.append(m_dialect.literal(Value::empty(field->type), field->decimals)).append(",");
        else
            m_sql.append(prefix).append(field->name).append("\",");
    }
    m_sql.append(prefix).append("_id\"");
    if (!described)
        return;
    m_statement.columns.reserve(m_statement.columns.size() + table.fields().size() + 1);
    for (const AnyField* field : table.fields())
        m_statement.columns.push_back({field->type, field->decimals});
    // The row id comes last, as in the text above, and the withheld columns are described like the
    // others.
    m_statement.columns.push_back({ValueType::Number});
}

void SqlWriter::from(const Query::Parts& parts)
{
    m_sql += " FROM ";
    // The shadow table takes the name of its original, so expressions written for the table also
    // work on its deleted rows.
    if (parts.deletedRows)
        m_sql += inQuotes(shadowName(*parts.table)) + " AS ";
    m_sql += inQuotes(parts.table->name());
    for (const Query::Join& join : parts.joins) {
        m_sql += (join.optional ? " LEFT JOIN " : " JOIN ") + inQuotes(join.table->name()) + " ON ";
        // In its own join condition a table's fields are never missing, and bare fields can use their index.
        std::erase(m_optionalTables, join.table);
        expr(join.on);
        // From here on the table may be missing again, for the conditions of later joins as well
        // as for the WHERE and what follows it.
        if (join.optional)
            m_optionalTables.push_back(join.table);
    }
}

void SqlWriter::condition(const char* keyword, const Expr& condition)
{
    // The keyword is left out together with the condition, so callers can pass an optional one
    // without testing it.
    if (condition.isNone())
        return;
    m_sql += keyword;
    expr(condition);
}

void SqlWriter::order(const Order& order)
{
    // An empty order writes nothing at all, not even the keyword.
    for (const OrderKey& step : order) {
        m_sql += &step == &order.front() ? " ORDER BY " : ",";
        expr(step.expr);
        m_sql += step.descending ? " DESC" : "";
    }
}

/// A computed value is cut or rounded by the engine, as AnyField::fit() does with a given one.
void SqlWriter::assignment(const Assignment& assignment)
{
    // The field to set stands without its table, also where the value beside it is written with
    // one.
    m_sql += inQuotes(assignment.field->name) + '=';
    assignedValue(assignment);
}

void SqlWriter::assignedValue(const Assignment& assignment)
{
    const AnyField& field = *assignment.field;
    const Node& value = assignment.value.node();
    if (value.operation == Operation::Constant) {
        // A given value is fitted here, before it is bound. The field is passed along as well, so
        // that a later statement of this shape fits its own constant in the same way.
        parameter(field.fit(value.value), field.decimals, value, &field);
    } else if (value.type != field.type) {
        throw TypeMismatch(std::string("Verkeerd type voor ") + field.name);
    } else if (field.type == ValueType::Text) {
        m_sql += "rtrim(";
        // The text is cut first and trimmed after, since the cut can leave blanks at the end: `abc
        // de` in a field of width 5 becomes `abc  ` and then `abc`. A memo is not cut.
        expr(field.isMemo() ? assignment.value : substring(assignment.value, 1, field.width));
        m_sql += ')';
    } else if (field.type == ValueType::Number && m_dialect.countsUnits) {
        m_sql += "within(";
        // The value is rounded to the field's decimals and then counted in the field's units: a
        // whole number for a field with 2 decimals is multiplied by 100. With width 6 the second
        // argument is 1000000.
        scaled(rounded(assignment.value, field.decimals), field.decimals);
        m_sql += ',' + powerOfTen(field.width) + ')';
    } else {
        expr(assignment.value);
    }
}

} // namespace orbelin::db
