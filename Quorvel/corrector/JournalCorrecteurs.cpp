/*
 * Writes the journal line of a corrector event: both public functions pass their event word to
 * Journalise, which shortens the document's name, blanks its control characters and asks
 * DonneGenreAgentJournal for the agent's kind. Nothing is kept between calls.
 */
#include "Quorvel/corrector/JournalCorrecteurs.h"

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"

Q_LOGGING_CATEGORY(lcJournalCorrecteurs, "quorvel.correcteur")

namespace {

// A document's name is the host's title or a file name: kept short, as any
// outside text in a journal line.
constexpr qsizetype kLongueurMaxNom = 40;

void Journalise(char const *evenement, AgentTexteur const *agent)
{
    // A null agent, or one that holds no inner agent, still gives a line: the kind is then "Aucun"
    // and the name empty.
    InterfaceQuorvelAgentTexteur *texteur = agent != nullptr ? agent->DonneAgent() : nullptr;
    QString nom = texteur != nullptr ? QString(texteur->DonneNomDocument()) : QString();
    if (nom.size() > kLongueurMaxNom)
        nom = nom.left(kLongueurMaxNom) + QChar(0x2026);
    // Line breaks of a host's title would split the line.
    for (QChar &c : nom)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    // The three-argument arg fills its places in one pass, so a "%1" inside a document's name is
    // printed as it stands.
    qCInfo(lcJournalCorrecteurs).noquote()
        << QStringLiteral("corrector %1: agent %2, document \"%3\"").arg(QLatin1String(evenement), DonneGenreAgentJournal(texteur), nom);
}

} // namespace

QString DonneGenreAgentJournal(InterfaceAgentTexteur *agent)
{
    if (agent == nullptr)
        return QStringLiteral("Aucun");
    if (dynamic_cast<TexteurDocumentLocal *>(agent) != nullptr)
        return QStringLiteral("DocumentLocal");
    if (dynamic_cast<TexteurMultiDocument *>(agent) != nullptr)
        return QStringLiteral("CorrectionMultiDocument");
    if (dynamic_cast<AgentTexteurVorlink *>(agent) != nullptr)
        return QStringLiteral("Vorlink");
    // Reached when none of the class tests matched: this kind is told by its identification text.
    if (agent->DonneIdentification() == UniChaine(u"DicoPerso"))
        return QStringLiteral("DicoPerso");
    return QStringLiteral("Autre");
}

void JournaliseOuvertureCorrecteur(AgentTexteur const *agent) { Journalise("opened", agent); }

void JournaliseFermetureCorrecteur(AgentTexteur const *agent) { Journalise("closed", agent); }
