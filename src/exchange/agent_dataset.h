#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

// The agent's dossier: a sales representative works in a dossier of his own that holds his customers and documents
// and a full copy of everything else. His orders come back through the order transfer file.

namespace orbelin::exchange {

struct Agent {
    QString name;
    QString code;    ///< `ag_cod`, on which his rows are chosen
    QString oldCode; ///< `ag_oud`, which names his dossier
};

/// The agents of the dossier in code order.
std::vector<Agent> agentsOf(Context& ctx);

/// "AGENT" + the old code + ".DOS", beside the dossier in use.
QString agentDossierFolder(Context& ctx, const Agent& agent);

struct AgentDossierResult {
    /// Empty when the dossier was made.
    QString message;
    QString folder;
    bool ok() const { return message.isEmpty(); }
};

/// Makes the agent's dossier, always on SQLite, from one read snapshot of the dossier in use: its folders and files,
/// every table whole but the agent's customers and documents, which hold only his rows (his orders marked sent), and
/// the purchase, invoice and booking tables, which stay empty. Stored secrets are left blank. It is built under a
/// temporary name and takes its own only when complete; a dossier that exists already is refused.
AgentDossierResult makeAgentDossier(Context& ctx, const Agent& agent);

} // namespace orbelin::exchange
