// The anagram and wildcard lists of the lexical interface, and the static services
// that present their results.

#include <set>
#include <tuple>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

namespace {

using ListeFormes = nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>;

// At most this many word results per request; the counters still count every form.
constexpr int kMaxResultats = 500;
// No further dictionary is asked once this many forms are collected.
constexpr uint64_t kMaxFormesCollectees = 5000;
// The summary stops growing at this length.
constexpr int kLongueurResume = 200;

// What the anagram and the wildcard lists ask of the dictionaries alike: case and
// variants ignored, the filtering level's censorship, and the request's bits 0x1
// (accents ignored), 0x2 (canonical forms only) and 0x4 (non-letters accepted).
InterfaceRovavo::TableOptions OptionsCommunesListes(unsigned drapeaux, bool avecCensure)
{
    InterfaceRovavo::TableOptions options;
    // These two keys and the censorship key are written for every request, the censorship one with
    // an explicit 0 when it is off.
    options.InsereOuRemplace(rdico::MalgrayCasse, 1);
    options.InsereOuRemplace(rdico::MalgrayVariante, 1);
    options.InsereOuRemplace(rdico::AvecCensure, avecCensure ? 1 : 0);
    // The keys below exist in the table only when their bit is set: drapeaux 0x5 adds
    // MalgrayAccent and AccepteNonAlpha and leaves SlmtFormeCanonique out.
    if (drapeaux & 0x1)
        options.InsereOuRemplace(rdico::MalgrayAccent, 1);
    if (drapeaux & 0x2)
        options.InsereOuRemplace(rdico::SlmtFormeCanonique, 1);
    if (drapeaux & 0x4)
        options.InsereOuRemplace(rdico::AccepteNonAlpha, 1);
    return options;
}

// A dictionary form is taken once: by dictionary, number in it and text.
using CleRepetition = std::tuple<nbk::ChaineN, unsigned int, nbk::ChaineN>;

CleRepetition Cle(rdico::InfoFormeDico const &forme)
{
    return {forme.IdentDico(), forme.NoForme(), forme.Forme()};
}

// Whether the text has a letter or digit: forms of punctuation alone are no anagram.
bool ALettre(nbk::ChaineN const &texte)
{
    // An empty text never enters the loop and counts as having no letter.
    for (char16_t c : texte)
        if (UniCaractere::EstAlphaNumerique(c))
            return true;
    return false;
}

// Deletes the results and empties the list, which stays usable by the caller. Whatever the list
// holds goes, including results put there before the request, so its elements must be heap objects
// that nothing else owns. A null list is accepted because callers may ask for the counts or the
// summary alone.
void Libere(std::list<InterfaceRovavo_MotResultat *> *liste)
{
    if (!liste)
        return;
    while (!liste->empty()) {
        delete liste->back();
        liste->pop_back();
    }
}

// Takes out every occurrence of the marker and counts it under the option key.
void CompteMarqueurs(std::u16string &lettres, char16_t marqueur, UniChaine const &cle,
                     InterfaceRovavo::TableOptions &options)
{
    // The search starts again from the front after each erase, which shifts the following letters
    // left. The key is created at 0 by the first marker found, so a text without this marker adds
    // no key.
    for (std::size_t p = lettres.find(marqueur); p != std::u16string::npos; p = lettres.find(marqueur)) {
        lettres.erase(p, 1);
        options.TrouveOuInsere(cle, uint64_t{0}) += 1;
    }
}

} // namespace

// Collects the anagrams dictionary by dictionary, then drops repeats, counts, and fills the list
// and the summary in a single pass. False means that no letter was left to search with; a search
// that finds nothing still returns true, with both counters at 0. The unnamed flag is ignored.
bool InterfaceRovavoImpl::DonneListeAnagrammes(UniChaine const &texte, unsigned drapeaux, bool,
                                               std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats,
                                               int &nbFormes, unsigned masque, UniChaine *resume)
{
    TableOptions options = OptionsCommunesListes(drapeaux, DonnePrefs().DonneNiveauFiltrage() == 1);
    // Both optional counts start at 0 and are raised to 2 independently: 0x8 allows added letters,
    // 0x10 removed ones, and 0x18 both.
    options.InsereOuRemplace(rdico::NbDeCaracteresAEnleverOptionnel, 0);
    options.InsereOuRemplace(rdico::NbDeCaracteresAAjouterOptionnel, 0);
    if (drapeaux & 0x8)
        options.InsereOuRemplace(rdico::NbDeCaracteresAAjouterOptionnel, 2);
    if (drapeaux & 0x10)
        options.InsereOuRemplace(rdico::NbDeCaracteresAEnleverOptionnel, 2);
    // This bit works the other way round from the others: proper nouns are left out unless 0x20 is
    // set.
    if (!(drapeaux & 0x20))
        options.InsereOuRemplace(rdico::NePasInclureNomsPropres, 1);

    std::u16string lettres(texte.Texte());
    CompteMarqueurs(lettres, u'&', rdico::NbDeVoyellesAAjouterObligatoire, options);
    CompteMarqueurs(lettres, u'#', rdico::NbDeConsonnesAAjouterObligatoire, options);
    // Both markers feed the same key, so "ch?t_" searches the letters "cht" with 2 mandatory extra
    // characters.
    CompteMarqueurs(lettres, u'?', rdico::NbDeCaracteresAAjouterObligatoire, options);
    CompteMarqueurs(lettres, u'_', rdico::NbDeCaracteresAAjouterObligatoire, options);
    options.InsereOuRemplace(rdico::MaxMotsATrouver, kMaxResultats);
    options.InsereOuRemplace(rdico::BitsLanguesActives, masque);

    nbResultats = 0;
    nbFormes = 0;
    if (resume)
        *resume = UniChaine();
    if (lettres.empty()) {
        Libere(liste);
        return false;
    }

    ListeFormes collectees;
    nbk::ChaineN const cherche(lettres);
    {
        auto it = DonneGestionnaireRechercheDico().IterRechercheDicos(masque, rdico::GestionnaireRechercheDico::kFiltreTous);
        // The size is tested before the iterator moves on, so no further dictionary is fetched
        // once the limit is reached. The limit is checked between dictionaries, not inside one, so
        // the total can go past it.
        while (collectees.Taille() < kMaxFormesCollectees && it.Prochain()) {
            ListeFormes trouvees;
            it.Objet()->DonneMotsAnagrammes(cherche, options, trouvees, nullptr);
            for (auto const &f : trouvees)
                if (ALettre(f->Forme()))
                    collectees.Ajoute(f);
        }
    }

    std::set<CleRepetition> vues;
    std::set<nbk::ChaineN> textesResume;
    bool seulementLeMotTape = true;
    for (auto const &forme : collectees) {
        // The key includes the dictionary, so the same spelling from two dictionaries gives two
        // results and counts twice.
        if (!vues.insert(Cle(*forme)).second)
            continue;
        // With 620 distinct forms, nbResultats stops at 500 while nbFormes reaches 620.
        if (nbResultats < kMaxResultats) {
            UniChaine const texteForme(forme->Forme());
            // The comparison uses the text as typed, not the letters left after the markers were
            // taken out.
            bool const egal = texteForme.Egal(texte);
            if (!egal)
                seulementLeMotTape = false;
            // A form for which no result can be created is skipped in the list but still counted,
            // so the list may be shorter than nbResultats.
            if (liste)
                if (InterfaceRovavo_MotResultat *mot =
                        CreeMotResultatPourForme(forme, egal ? kMasqueHomographeTete : 0, nbk::kChaineNNulle))
                    liste->push_back(mot);
            // The length is tested before a word is added, so the last word may carry the summary
            // past the limit. The separate set of texts keeps a spelling found in several
            // dictionaries from being written twice.
            if (resume && resume->Longueur() < kLongueurResume && textesResume.insert(forme->Forme()).second) {
                if (!resume->EstVide())
                    *resume += UniChaine(u", ");
                *resume += texteForme;
            }
            ++nbResultats;
        }
        ++nbFormes;
    }

    // Also true when nothing was collected, as the flag starts out true. The typed word alone is
    // no answer, so the results already built for it are released.
    if (seulementLeMotTape) {
        nbResultats = 0;
        nbFormes = 0;
        Libere(liste);
        if (resume)
            *resume = UniChaine();
        return true;
    }
    // A summary still under the limit ends with a full stop; one that reached it ends with an
    // ellipsis.
    if (resume && !resume->EstVide())
        *resume += UniChaine(resume->Longueur() < kLongueurResume ? u"." : u"\u2026");
    return true;
}

// Same pass as for the anagrams, without summary or typed-word test. False is returned only for a
// pattern that is a lone star, with both counters at 0.
bool InterfaceRovavoImpl::DonneListeJokers(UniChaine const &texte, unsigned drapeaux, bool avecListe,
                                           std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats,
                                           int &nbFormes)
{
    nbk::ChaineN const motif(texte.Texte());
    if (!rdico::ChaineNEstPasEtoileSeule(motif)) {
        nbResultats = 0;
        nbFormes = 0;
        return false;
    }
    // Without a list to fill, the call only validates the pattern: no dictionary is searched and
    // the counters keep the caller's values.
    if (!avecListe || !liste)
        return true;

    TableOptions options = OptionsCommunesListes(drapeaux, DonnePrefs().DonneNiveauFiltrage() == 1);
    // The search cap is the collection limit here, not the result limit used for anagrams.
    options.InsereOuRemplace(rdico::MaxMotsATrouver, kMaxFormesCollectees);
    options.InsereOuRemplace(rdico::BitsLanguesActives, 6);

    ListeFormes collectees;
    {
        auto it = DonneGestionnaireRechercheDico().IterRechercheDicos(6, rdico::GestionnaireRechercheDico::kFiltreTous);
        while (collectees.Taille() < kMaxFormesCollectees && it.Prochain())
            it.Objet()->DonneMotsAvecJoker(motif, options, collectees, nullptr);
    }

    nbResultats = 0;
    nbFormes = 0;
    std::set<CleRepetition> vues;
    for (auto const &forme : collectees) {
        if (!vues.insert(Cle(*forme)).second)
            continue;
        if (nbResultats < kMaxResultats) {
            if (InterfaceRovavo_MotResultat *mot = CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle))
                liste->push_back(mot);
            // Counted even when no result could be created, as for the anagrams.
            ++nbResultats;
        }
        ++nbFormes;
    }
    return true;
}

bool InterfaceRovavo::VedetteContientJokers(UniChaine const &vedette)
{
    nbk::ChaineN const texte(vedette.Texte());
    // A lone star is a joker but does not count as a joker search, in line with the refusal in
    // DonneListeJokers.
    return rdico::ChaineContientJokers(texte) && rdico::ChaineNEstPasEtoileSeule(texte);
}

int32_t InterfaceRovavo::DonneTypeRechercheAnagrammes(UniChaine const &proposition, UniChaine const &texte)
{
    return DonneTypeRechercheAnagramme(nbk::ChaineN(proposition.Texte()), nbk::ChaineN(texte.Texte()), false);
}

CritereRechercheAvancee::eOperateurCritereMot InterfaceRovavo::DonneTypeRechercheMotContient(UniChaine const &proposition,
                                                                                           UniChaine const &texte)
{
    // The leading :: is required: inside the class, the plain name would find this method and hide
    // the free function.
    return ::DonneTypeRechercheMotContient(nbk::ChaineN(proposition.Texte()), nbk::ChaineN(texte.Texte()), false);
}

UniChaine InterfaceRovavo::ColorieChainePropositionAnagramme(UniChaine const &proposition, UniChaine const &texte,
                                                             uint64_t *nbAjoutees)
{
    // Zeroed first so that the caller's counter has a defined value before the colouring starts.
    if (nbAjoutees)
        *nbAjoutees = 0;
    // The free function takes the text first and the proposition second, the reverse of this
    // method's parameters.
    return UniChaine(ColorieChaineAnagramme(nbk::ChaineN(texte.Texte()), nbk::ChaineN(proposition.Texte()), false,
                                            nbAjoutees));
}
