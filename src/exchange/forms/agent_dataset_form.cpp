#include "core/prompt.h"
#include "exchange/agent_dataset.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "ui/controls.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/list_box.h"

#include <QListWidget>
#include <QMetaObject>

// "Aanmaak agent dossier": the dossiers of the chosen agents, after which the program ends.

namespace orbelin {

namespace {

class ExpAgt : public KivForm {
public:
    explicit ExpAgt(Context& ctx) : KivForm(ctx, {.caption = "Aanmaak agent dossier", .modal = true, .closeBox = false})
    {
        setContent(
            Column{m_list,
                   label("Selecteer de gewenste agenten door de <CTRL> toets ingedrukt te houden en de agent aan "
                         "te klikken."),
                   okCancel([this] { makeDossiers(); })});
    }

protected:
    bool initvar() override
    {
        m_agents = exchange::agentsOf(ctx);
        m_list.requerylist();
        return true;
    }

    /// The list puts its first row current, which a list of several choices would take as chosen: nobody is chosen
    /// until the user clicks.
    void opened() override
    {
        if (QListWidget* list = m_list.listWidget())
            list->clearSelection();
    }

private:
    void makeDossiers()
    {
        for (int position = 1; position <= int(m_agents.size()); ++position) {
            if (!m_list.Selected(position))
                continue;
            exchange::AgentDossierResult result;
            if (!run([&] { result = exchange::makeAgentDossier(ctx, m_agents[size_t(position - 1)]); }))
                return;
            if (!result.ok()) {
                ctx.prompt.tell(result.message);
                return;
            }
        }
        release();
        // The dossiers are made; the program ends as its own exit does, by closing the main window, which waits for
        // the other forms.
        if (FormHost* main = forms().host())
            QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
    }

    std::vector<exchange::Agent> m_agents;
    Value m_chosen;
    KivList& m_list = make<KivList>(m_chosen, Choices([this](Context&) {
                                        std::vector<Choice> rows;
                                        for (const exchange::Agent& agent : m_agents)
                                            rows.push_back({agent.name, agent.code, agent.oldCode});
                                        return rows;
                                    }))
                          .multiSelect()
                          .twoColumns(32)
                          .named("lstAgenten")
                          .size(45, 12);
};

} // namespace

void registerAgentDatasetForms(FormRegistry& forms)
{
    forms.add<ExpAgt>(formNames::expagt);
}

} // namespace orbelin
