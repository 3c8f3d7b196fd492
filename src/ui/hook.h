#pragma once

#include <concepts>
#include <functional>

namespace orbelin {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// A step that a form hangs on a control. It may return false to refuse; one that returns nothing always accepts, and
/// so does a hook that was never set.
class Hook {
public:
    Hook() = default;
    template <std::invocable Step>
    Hook(Step step)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Step>>) {
            m_step = [step]() mutable {
                step();
                return true;
            };
        } else {
            m_step = std::move(step);
        }
    }

    bool run() const { return !m_step || m_step(); }

private:
    Condition m_step;
};

} // namespace orbelin
