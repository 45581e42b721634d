#pragma once

// The support journal of the correctors: one line at the info level under the
// category "quorvel.correcteur" for each corrector opened and closed, naming
// the kind of its text agent and its document's name, never the text.

#include <QLoggingCategory>
#include <QString>

class AgentTexteur;
class InterfaceAgentTexteur;

Q_DECLARE_LOGGING_CATEGORY(lcJournalCorrecteurs)

// "DocumentLocal", "CorrectionMultiDocument", "DicoPerso", "Vorlink", "Autre";
// "Aucun" without an agent.
QString DonneGenreAgentJournal(InterfaceAgentTexteur *agent);

// "corrector opened: agent DocumentLocal, document \"lettre.txt\"".
void JournaliseOuvertureCorrecteur(AgentTexteur const *agent);
// "corrector closed: agent DocumentLocal, document \"lettre.txt\"".
void JournaliseFermetureCorrecteur(AgentTexteur const *agent);
