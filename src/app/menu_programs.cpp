#include "app/menu_programs.h"

#include "app/firm_code.h"

namespace orbelin {

namespace {

/// The pads that the firm's menu script adds, as it adds them.
class PadsOfScript {
public:
    exchange::ScriptBindings bindings()
    {
        exchange::ScriptBindings bound;
        bound.functions.insert("MenuPad", [this](const QList<Value>& arguments) {
            const QString caption = arguments.value(0).toString().trimmed();
            if (caption.isEmpty())
                throw exchange::ScriptError("MenuPad vraagt een opschrift");
            m_pads.push_back({caption, {"usermenu" + QString::number(m_pads.size() + 1), {}}});
            return Value(true);
        });
        bound.functions.insert("MenuBar", [this](const QList<Value>& arguments) {
            if (m_pads.empty())
                throw exchange::ScriptError("Geef eerst een MenuPad");
            const QString caption = arguments.value(0).toString().trimmed();
            std::vector<MenuBar>& bars = m_pads.back().popup.bars;
            if (caption.isEmpty() || caption == "-") {
                bars.push_back({});
                return Value(true);
            }
            const QString form = arguments.value(1).toString().trimmed();
            if (form.isEmpty())
                throw exchange::ScriptError("MenuBar vraagt het scherm dat het opent");
            bars.push_back({.caption = caption, .action = OpenForm{.form = form, .arguments = arguments.mid(2)}});
            return Value(true);
        });
        return bound;
    }

    std::vector<MenuPad> take() { return std::move(m_pads); }

private:
    std::vector<MenuPad> m_pads;
};

} // namespace

const std::vector<MenuPad>& testMenu()
{
    static const std::vector<MenuPad> pads = {
        {"&submenu1", {"submenu1", {MenuBar{.caption = "keuze 1"}, MenuBar{.caption = "keuze 2"}}}}};
    return pads;
}

std::vector<MenuPad> menuProgram(Context& ctx, const QString& name)
{
    const QString wanted = name.trimmed().toLower();
    if (wanted == "progmenu")
        return mainMenu();
    if (wanted == "test")
        return testMenu();
    PadsOfScript pads;
    if (!firmcode::run(ctx, wanted, pads.bindings()))
        return {};
    return pads.take();
}

} // namespace orbelin
