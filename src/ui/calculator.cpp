#include "ui/calculator.h"

#include "core/prompt.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

/// Works out a sum of numbers, + - * / and brackets. A comma is a decimal sign.
class Sum {
public:
    explicit Sum(QString text) : m_text(text.remove(' ').replace(',', '.')) {}

    /// Nothing when it is not a whole sum or cannot be worked out.
    std::optional<Decimal> outcome()
    {
        try {
            const Decimal result = terms();
            return m_position == m_text.size() ? std::optional(result) : std::nullopt;
        } catch (const ArithmeticError&) {
            return {};
        }
    }

private:
    bool take(QChar sign)
    {
        const bool found = m_position < m_text.size() && m_text[m_position] == sign;
        m_position += found ? 1 : 0;
        return found;
    }

    Decimal terms()
    {
        Decimal sum = factors();
        for (;;) {
            if (take('+'))
                sum += factors();
            else if (take('-'))
                sum -= factors();
            else
                return sum;
        }
    }

    Decimal factors()
    {
        Decimal product = operand();
        for (;;) {
            if (take('*'))
                product *= operand();
            else if (take('/'))
                product /= operand();
            else
                return product;
        }
    }

    Decimal operand()
    {
        if (take('-'))
            return -operand();
        if (take('(')) {
            const Decimal inner = terms();
            return take(')') ? inner : throw ArithmeticError("open bracket");
        }
        const qsizetype start = m_position;
        while (m_position < m_text.size() && (m_text[m_position].isDigit() || m_text[m_position] == u'.'))
            ++m_position;
        const std::optional<Decimal> number = Decimal::parse(m_text.mid(start, m_position - start));
        return number ? *number : throw ArithmeticError("no number");
    }

    QString m_text;
    qsizetype m_position = 0;
};

class Calculator : public KivForm {
public:
    Calculator(Context& ctx, Decimal start)
        : KivForm(ctx, {.caption = "Rekenmachine", .permissions = false}),
          m_text(start.isZero() ? "" : start.toString())
    {
        const auto outcomeText = [this] { return outcome() ? outcome()->rounded(8).toString() : QString(); };
        m_sum.maxLength(120).width(28).stretch().noZoom().onInput([this] { refreshform(); });
        m_sum.onEnter([this] { m_sum.lineEdit()->end(false); });
        setContent(Column{Fields{{"Berekening", m_sum}, {"Uitkomst", display(outcomeText).bold().stretch()}},
                          Buttons{okButton([this] { confirm(); }).asDefault(), cancelButton()}});
    }

private:
    std::optional<Decimal> outcome() const { return Sum(m_sum.value().text()).outcome(); }

    void confirm()
    {
        if (const std::optional<Decimal> result = outcome())
            accept(*result);
        else
            ctx.prompt.warn("Deze berekening kan niet worden uitgevoerd.");
    }

    QString m_text;
    TextBox& m_sum = text(m_text);
};

} // namespace

std::optional<Decimal> calculate(Context& ctx, Decimal start)
{
    Calculator calculator(ctx, start);
    const FormResult result = formsOf(ctx).run(calculator, "calculator");
    return result.accepted ? std::optional(result.value.number()) : std::nullopt;
}

} // namespace orbelin
