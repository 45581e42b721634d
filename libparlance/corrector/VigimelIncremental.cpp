/*
 * Reduces the findings of single sentences to three flags for the text, by keeping one set of
 * sentence references per finding. Insertion fills the sets from the sentence's record, release
 * takes the sentence out of them, and either sends at most one summary, once all three sets are up
 * to date.
 */
#include "libparlance/corrector/VigimelIncremental.h"

#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/text/ContexteIdentificateurPhrase.h"
#include "libparlance/types/ResultatsAnalyse.h"

using correcteur::analyse::Vigimel;
using correcteur::incremental::IterateurPhrases;

namespace {

ReferenceIdentificateurPhrase ReferencePour(IterateurPhrases const &it)
{
    boost::uuids::uuid const &u = it.DonnePhrase()->DonneUUID();
    ContexteIdentificateurPhrase const &contexte = it.DonneConteneurTexte()->contexteIdentificateurPhrase;
    std::optional<ReferenceIdentificateurPhrase> const ref =
        contexte.DonneReferenceIdentificateurPhrase(u, RefProprietaireInfo::CreeRefProprietaireVigimel());
    // The container gives a reference for each of its sentences; should one
    // lack, the UUID itself still names the sentence, the same at insertion and
    // at release.
    return ref ? *ref : ReferenceIdentificateurPhrase(u);
}

// Adds the reference; true when the set was empty before.
bool Ajoute(std::set<ReferenceIdentificateurPhrase> &phrases, ReferenceIdentificateurPhrase const &ref)
{
    // Read before the insertion, which would hide it: of two sentences with errors, the first
    // gives true, the second false.
    bool const etaitVide = phrases.empty();
    phrases.insert(ref);
    return etaitVide;
}

// Removes the reference; true when that emptied the set.
bool Retire(std::set<ReferenceIdentificateurPhrase> &phrases, ReferenceIdentificateurPhrase const &ref)
{
    // The count matters: without it, releasing a sentence that has no finding would report an
    // already empty set as just emptied.
    return phrases.erase(ref) == 1 && phrases.empty();
}

} // namespace

VigimelIncremental::~VigimelIncremental() = default;

// Insertion only adds: a sentence whose record has lost a finding stays in that set unless
// LiberePhrase ran first.
void VigimelIncremental::InserePhrase(IterateurPhrases it)
{
    Vigimel const trouvailles = foncteurDonneResultats(it.DonnePhrase()->DonneUUID()).vigimel;
    ReferenceIdentificateurPhrase const ref = ReferencePour(it);
    bool change = false;
    if (trouvailles.erreurs)
        change = Ajoute(phrasesErreurs, ref) || change;
    // The call stands left of the || so that it runs even when change is already true; the other
    // way round, the sentence would be missing from this set.
    if (trouvailles.pieceJointe)
        change = Ajoute(phrasesPieceJointe, ref) || change;
    if (trouvailles.emotions)
        change = Ajoute(phrasesEmotions, ref) || change;
    if (change)
        callbackEvenement(DonneResume());
}

// The iterator must still reach the sentence and its container, since both are read to find the
// reference again.
void VigimelIncremental::LiberePhrase(IterateurPhrases it)
{
    ReferenceIdentificateurPhrase const ref = ReferencePour(it);
    bool change = Retire(phrasesErreurs, ref);
    change = Retire(phrasesPieceJointe, ref) || change;
    change = Retire(phrasesEmotions, ref) || change;
    if (change)
        callbackEvenement(DonneResume());
}

void VigimelIncremental::Raz()
{
    phrasesErreurs.clear();
    phrasesPieceJointe.clear();
    phrasesEmotions.clear();
}

void VigimelIncremental::GenererEvenement()
{
    // After Raz this sends a summary with every flag clear.
    callbackEvenement(DonneResume());
}

Vigimel VigimelIncremental::DonneResume() const
{
    Vigimel resume;
    resume.erreurs = !phrasesErreurs.empty();
    resume.pieceJointe = !phrasesPieceJointe.empty();
    resume.emotions = !phrasesEmotions.empty();
    return resume;
}
