/*
 * Finds the occurrences of a chosen word, and on request of its related words, in the analysed
 * sentences of a text, and keeps them up to date as sentences come and go. MetsOptions turns the
 * options into a set of word identifiers; each inserted sentence is then searched at once, or
 * waits while the calculation is switched off. Results are not stored here: they go out through
 * one callback and are withdrawn through another. A sentence must therefore be released while the
 * options it was inserted under are still active, or its withdrawal is not passed on.
 */
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"

#include <memory>
#include <utility>

#include "libparlance/types/Phrase.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::IterateurPhrases;

// ---- Options ----

bool OptionsRechercheLinguistique::EstActive() const
{
    // An identifier alone is not enough: unless every form is wanted, there must be a typed form
    // to compare with.
    return !identifiant.EstVide() && (toutesLesFormes || !formeCherchee.EstVide());
}

// The cleaning works in place on a UniChaine, hence the way through a local copy and back.
void OptionsRechercheLinguistique::NormaliseFormeCherchee()
{
    UniChaine forme(formeCherchee);
    InterfaceRovavo::NettoieVedette(forme);
    formeCherchee = T(forme);
}

void OptionsRechercheLinguistique::Raz()
{
    *this = OptionsRechercheLinguistique();
}

// The label counts as well: a change of etiquette alone makes the options different and sends all
// results out again under the new label.
bool OptionsRechercheLinguistique::operator==(OptionsRechercheLinguistique const &autre) const
{
    return identifiant == autre.identifiant && formeCherchee == autre.formeCherchee &&
           toutesLesFormes == autre.toutesLesFormes && synonymes == autre.synonymes && famille == autre.famille &&
           champLexical == autre.champLexical && etiquette == autre.etiquette;
}

// ---- The search ----

namespace {

// Where tokens premier to dernier lie in the sentence's text as the text editor
// has it, relative to the sentence; nothing when they take no room in the
// displayed text (an empty token maps to one point of the editor's text).
std::optional<correcteur::analyse::Intervalle<char>> PositionsDansTexteTexteur(Phrase const &phrase, int premier,
                                                                                int dernier)
{
    if (phrase.DebutJetonDansTexteAffiche(premier) == phrase.FinJetonDansTexteAffiche(dernier, false))
        return std::nullopt;
    // Positions in the editor are counted from the start of the whole text. In a sentence starting
    // at 100, a token from 112 to 117 gives the interval 12 to 17.
    int32_t const debutPhrase = phrase.DonneDebutPhDsTexteur();
    return correcteur::analyse::Intervalle<char>{phrase.DonneDebutJetDsTexteur(premier) - debutPhrase,
                                                 phrase.DonneFinJetDsTexteur(dernier, false) - debutPhrase};
}

} // namespace

// The order of the callbacks in the tuple is fixed: results of a sentence, sentence to forget,
// options applied. Each may be empty and is tested before it is called.
RechercheLinguistiqueIncrementale::RechercheLinguistiqueIncrementale(Callbacks callbacks)
    : surResultatsPhrase(std::move(std::get<0>(callbacks))), surOubliPhrase(std::move(std::get<1>(callbacks))),
      surOptionsAppliquees(std::move(std::get<2>(callbacks)))
{
}

RechercheLinguistiqueIncrementale::~RechercheLinguistiqueIncrementale() = default;

void RechercheLinguistiqueIncrementale::MetsOptions(OptionsRechercheLinguistique const &nouvelles,
                                                    ConteneurTexte const &conteneur, InterfaceRovavo *rovavo)
{
    OptionsRechercheLinguistique p = nouvelles;
    // Done before the comparison, so that two typed forms that become equal once cleaned do not
    // start the search anew.
    p.NormaliseFormeCherchee();
    bool const inchangees = p == options;
    if (!inchangees && options.EstActive()) {
        // Every result shown was found under the old options.
        for (IterateurPhrases it = conteneur.DebutTexte(); it != conteneur.FinTexte(); ++it)
            LiberePhraseAvecResultatsPossibles(it);
        // What still waits was not walked (a sentence no longer shown): it never
        // reported anything, and once the options are inactive its release would
        // no longer be heard, leaving a position that outlives its sentence.
        phrasesEnAttente.clear();
        // CalculeMotsAChercher only adds to this set, so words of the old search left here would
        // still be found.
        motsAChercher.clear();
        motCherche = IdMot();
    }
    // Set before the words and sentences are handled, because both steps read the options from the
    // member.
    options = std::move(p);
    if (!inchangees && options.EstActive()) {
        CalculeMotsAChercher(rovavo);
        for (IterateurPhrases it = conteneur.DebutTexte(); it != conteneur.FinTexte(); ++it)
            InserePhraseAvecResultatsPossibles(it);
    }
    // Called even when nothing has changed, so the caller gets an answer to each call.
    if (surOptionsAppliquees)
        surOptionsAppliquees(options.etiquette);
}

void RechercheLinguistiqueIncrementale::InserePhrase(IterateurPhrases it)
{
    if (options.EstActive())
        InserePhraseAvecResultatsPossibles(it);
}

void RechercheLinguistiqueIncrementale::LiberePhrase(IterateurPhrases it)
{
    if (options.EstActive())
        LiberePhraseAvecResultatsPossibles(it);
}

void RechercheLinguistiqueIncrementale::ChangeActivationCalculResultats(bool actif)
{
    if (actif == calculActif)
        return;
    // Switching off withdraws nothing: results already sent stay, and only sentences inserted from
    // now on wait.
    calculActif = actif;
    if (!actif)
        return;
    // Taken out first: a receiver of the results may release sentences.
    std::set<IterateurPhrases> const enAttente = std::exchange(phrasesEnAttente, {});
    // If the search has become inactive meanwhile, the waiting sentences are simply dropped.
    if (options.EstActive())
        for (IterateurPhrases const &it : enAttente)
            CalculeResultatsPourPhrase(it);
}

// Forgets the search without calling back: no sentence is withdrawn and no options are announced.
// Whether the calculation is switched on stays as it was.
void RechercheLinguistiqueIncrementale::Raz()
{
    phrasesEnAttente.clear();
    motsAChercher.clear();
    motCherche = IdMot();
    options.Raz();
}

void RechercheLinguistiqueIncrementale::CalculeMotsAChercher(InterfaceRovavo *rovavo)
{
    // Without an interface, or if the identifier leads to no word, the set stays empty and
    // CalculeResultatsPourPhrase finds nothing.
    if (rovavo == nullptr)
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        rovavo->MotResultatAvecFragmentEncoday(options.identifiant, nullptr, false, false));
    if (!mot)
        return;
    // Kept apart from the set because the filter on the typed form applies to this word alone, not
    // to its related words.
    motCherche = mot->DonneIdMotRepresentant();
    motsAChercher.insert(motCherche);
    // The related words come from the dictionaries' own interface; one without
    // dictionaries knows none.
    auto *const dictionnaires = dynamic_cast<InterfaceRovavoImpl *>(rovavo);
    if (dictionnaires == nullptr)
        return;
    if (options.synonymes)
        dictionnaires->DonneListeIDMotSynonymes(mot.get(), motsAChercher);
    if (options.famille)
        dictionnaires->DonneListeIDMotFamille(mot.get(), motsAChercher);
    if (options.champLexical)
        dictionnaires->DonneListeIDMotChampLex(mot.get(), motsAChercher);
}

void RechercheLinguistiqueIncrementale::CalculeResultatsPourPhrase(IterateurPhrases const &it)
{
    // An empty set of words ends the work before the analysis is walked through.
    if (!it.EstValide() || motsAChercher.empty())
        return;
    Phrase const *const phrase = it.DonnePhrase();
    std::shared_ptr<ResAnalyse> const analyse = it->analyse;
    if (phrase == nullptr || !analyse)
        return;
    // The text is fetched only when forms have to be compared; the intervals below are relative to
    // this same text.
    nbk::ChaineN const texte = options.toutesLesFormes ? nbk::ChaineN() : phrase->DonneTexteTexteur();
    Intervalles trouves;
    analyse->PourChaqueInfoMotArbreCourant([&](uint64_t, bool graphieChoisie, int debut, int fin, int, InfoMot *mot) {
        if (mot == nullptr)
            return;
        IdMot id;
        mot->DonneIdentDicoEtNoMot(id, !graphieChoisie);
        if (!motsAChercher.contains(id))
            return;
        std::optional<correcteur::analyse::Intervalle<char>> const intervalle =
            PositionsDansTexteTexteur(*phrase, debut, fin);
        // Tokens with no room in the text are left out, as there would be nothing to show; this
        // also keeps the length computed further down above zero.
        if (!intervalle || intervalle->borneFin - intervalle->borneDebut <= 0)
            return;
        // Related words are accepted in any form. With « cheval » typed and synonyms wanted, «
        // chevaux » is refused but every form of a synonym passes.
        if (!options.toutesLesFormes && id == motCherche) {
            // Only the form typed, in any case.
            if (intervalle->borneDebut < 0 || static_cast<std::size_t>(intervalle->borneFin) > texte.Longueur())
                return;
            std::size_t const debutForme = static_cast<std::size_t>(intervalle->borneDebut);
            std::size_t const longueur = static_cast<std::size_t>(intervalle->borneFin - intervalle->borneDebut);
            if (!texte.SousChaine(debutForme, longueur).Egal(options.formeCherchee, nbk::ChaineN::kMalgrayCasse))
                return;
        }
        trouves.insert(*intervalle);
    });
    // A sentence without a match is not reported at all, so the receiver hears only of sentences
    // that have something to show.
    if (!trouves.empty() && surResultatsPhrase)
        surResultatsPhrase(it, trouves, options.etiquette);
}

void RechercheLinguistiqueIncrementale::InserePhraseAvecResultatsPossibles(IterateurPhrases const &it)
{
    if (calculActif)
        CalculeResultatsPourPhrase(it);
    else
        phrasesEnAttente.insert(it);
}

void RechercheLinguistiqueIncrementale::LiberePhraseAvecResultatsPossibles(IterateurPhrases const &it)
{
    // A sentence still waiting has never been reported, so taking it off the list is enough. One
    // searched before the calculation was switched off is not on the list and goes on to be
    // withdrawn.
    if (!calculActif && phrasesEnAttente.erase(it) == 1)
        return;
    OublieResultatsPourPhrase(it);
}

// May be called for a sentence that gave no result, since no record is kept of which ones did; the
// receiver has to accept that.
void RechercheLinguistiqueIncrementale::OublieResultatsPourPhrase(IterateurPhrases const &it)
{
    if (surOubliPhrase)
        surOubliPhrase(it);
}
