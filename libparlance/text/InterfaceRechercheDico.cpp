/*
 * Supplies the default behaviour a dictionary inherits when it does not override an operation of
 * the search interface. The paired searches delegate to each other through VersListe and
 * ParChaine, and a per-thread record of the defaults under way stops the exchange when an
 * implementation overrides neither form. The whole-word search is the exception: its list form
 * does real work, cutting each string into words, running a wildcard search per word and
 * intersecting the sets found. The remaining defaults give neutral answers, apart from those that
 * forward to another operation. Results are appended to the caller's list, which is not cleared
 * first.
 */
#include "libparlance/text/InterfaceRechercheDico.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/text/ElisionMots.h"

namespace rdico {

namespace {

// The searches whose one-string and list forms reach each other by default.
enum class eRecherche { Mots, Commencant, Joker, Anagrammes, Entiers };

// The default forms under way on this thread. A default that finds its own
// object and search here was reached from the other default form: the
// implementation overrides neither, and the search answers nothing instead of
// looping.
struct Renvoi {
    // Compared by address only, never dereferenced or owned, so two dictionaries of the same class
    // are told apart.
    InterfaceRechercheDico const *objet;
    eRecherche recherche;
};
// Per thread, because two threads may run the same search on one dictionary: with a shared list
// the second would take the first for a loop and answer nothing. Several entries can be open at
// once: a whole-word search may record Entiers, then Joker for the wildcard search it runs on the
// same object.
thread_local std::vector<Renvoi> tRenvois;

// Scope guard that must live as long as the forwarded call. An override of one form must not call
// the other's default on its own object: that default would lead back to the override, and the
// repeat ends with no result.
class StRenvoi {
public:
    StRenvoi(InterfaceRechercheDico const *objet, eRecherche recherche)
    {
        // The whole list is scanned, not only its last entry, since calls on other objects or for
        // other searches may have been recorded in between.
        boucle = std::any_of(tRenvois.begin(), tRenvois.end(),
                             [&](Renvoi const &r) { return r.objet == objet && r.recherche == recherche; });
        if (!boucle)
            tRenvois.push_back({objet, recherche});
    }
    ~StRenvoi()
    {
        // Guards are destroyed in reverse order of creation, so the last entry is this guard's
        // own. A guard that found a loop added nothing; popping there would remove the entry of
        // the outer call still running.
        if (!boucle)
            tRenvois.pop_back();
    }
    // A copy would pop the same entry a second time.
    StRenvoi(StRenvoi const &) = delete;
    StRenvoi &operator=(StRenvoi const &) = delete;

    // True when the same object and search were already recorded; the holder must then return
    // without forwarding.
    bool boucle;
};

using Recherche = void (InterfaceRechercheDico::*)(nbk::ChaineN const &, InterfaceRechercheDico::TableOptions const &,
                                                  ListeInfoFormes &, DelegueInterruptionRecherche *);
using RechercheListe = void (InterfaceRechercheDico::*)(InterfaceRechercheDico::ListeChaines const &,
                                                       InterfaceRechercheDico::TableOptions const &,
                                                       ListeInfoFormes &, DelegueInterruptionRecherche *);

// Calling through a pointer to a virtual member still dispatches on the object's real class, so
// passing the base class's member reaches the dictionary's override.
void VersListe(InterfaceRechercheDico &objet, eRecherche recherche, RechercheListe parListe,
               nbk::ChaineN const &texte, InterfaceRechercheDico::TableOptions const &options,
               ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    StRenvoi const renvoi(&objet, recherche);
    if (renvoi.boucle)
        return;
    InterfaceRechercheDico::ListeChaines textes(1);
    textes.Ajoute(texte);
    (objet.*parListe)(textes, options, resultats, delegue);
}

void ParChaine(InterfaceRechercheDico &objet, eRecherche recherche, Recherche uneChaine,
               InterfaceRechercheDico::ListeChaines const &textes, InterfaceRechercheDico::TableOptions const &options,
               ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    StRenvoi const renvoi(&objet, recherche);
    if (renvoi.boucle)
        return;
    // Forms found for several strings are not merged, and an empty list makes no call. The
    // delegate is not consulted between strings, only handed to each search.
    for (std::size_t i = 0; i < textes.Taille(); ++i)
        (objet.*uneChaine)(textes[i], options, resultats, delegue);
}

// The order and equality of the forms kept by the whole-word search: dictionary
// identifier, then word number.
struct AvantParDicoEtNoMot {
    // Both pointers must be non-null. Forms with the same identifier and word number count as
    // equal, so a set keeps only the first one inserted.
    bool operator()(std::shared_ptr<InfoFormeDico> const &a, std::shared_ptr<InfoFormeDico> const &b) const
    {
        nbk::ChaineN const da = a->IdentDico(), db = b->IdentDico();
        if (!(da == db))
            return da < db;
        return a->DonneNoMot() < b->DonneNoMot();
    }
};
using EnsembleFormes = std::set<std::shared_ptr<InfoFormeDico>, AvantParDicoEtNoMot>;

// The separator wildcard: one space, hyphen or apostrophe, or the start or end
// of the form.
constexpr char16_t kJokerSeparateur = 0xCCCC;

} // namespace

DetectionFormesSpeciales::~DetectionFormesSpeciales() = default;
InterfaceRechercheDicoStructure::~InterfaceRechercheDicoStructure() = default;
InterfaceRechercheDico::~InterfaceRechercheDico() = default;

nbk::ChaineN InterfaceRechercheDico::DonneIdentDico() const
{
    return nbk::ChaineN();
}

uint32_t InterfaceRechercheDico::DonneMasqueLangues() const
{
    return 0;
}

bool InterfaceRechercheDico::EstDicoMerlace() const
{
    return false;
}

nbk::ChaineN InterfaceRechercheDico::NomComplet() const
{
    // Virtual call: a dictionary that overrides only its identifier shows that as its name.
    return DonneIdentDico();
}

bool InterfaceRechercheDico::AMotsComposes(int)
{
    return false;
}

void InterfaceRechercheDico::DonneMots(nbk::ChaineN const &texte, TableOptions const &options,
                                       ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    // Both forms of a search must pass the same eRecherche value; with different ones the guard
    // would not recognise the return call and the two defaults would recurse without end.
    VersListe(*this, eRecherche::Mots, &InterfaceRechercheDico::DonneMotsAvecListe, texte, options, resultats,
              delegue);
}

void InterfaceRechercheDico::DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    ParChaine(*this, eRecherche::Mots, &InterfaceRechercheDico::DonneMots, textes, options, resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                                                 ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    VersListe(*this, eRecherche::Commencant, &InterfaceRechercheDico::DonneMotsCommencantAvecListe, texte, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                          ListeInfoFormes &resultats,
                                                          DelegueInterruptionRecherche *delegue)
{
    ParChaine(*this, eRecherche::Commencant, &InterfaceRechercheDico::DonneMotsCommencant, textes, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                                                ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    VersListe(*this, eRecherche::Joker, &InterfaceRechercheDico::DonneMotsAvecJokerAvecListe, motif, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                                         ListeInfoFormes &resultats,
                                                         DelegueInterruptionRecherche *delegue)
{
    // The default whole-word search relies on the wildcard search, so it finds nothing in a
    // dictionary that overrides neither wildcard form.
    ParChaine(*this, eRecherche::Joker, &InterfaceRechercheDico::DonneMotsAvecJoker, motifs, options, resultats,
              delegue);
}

void InterfaceRechercheDico::DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                                                 ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    VersListe(*this, eRecherche::Anagrammes, &InterfaceRechercheDico::DonneMotsAnagrammesAvecListe, texte, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                                          ListeInfoFormes &resultats,
                                                          DelegueInterruptionRecherche *delegue)
{
    ParChaine(*this, eRecherche::Anagrammes, &InterfaceRechercheDico::DonneMotsAnagrammes, textes, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &,
                                                           TableOptions const &, ListeInfoFormes &,
                                                           DelegueInterruptionRecherche *)
{
}

void InterfaceRechercheDico::DonneMotsEntiersJoker(nbk::ChaineN const &texte, TableOptions const &options,
                                                   ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue)
{
    // The default list form does not call back here, so this pair gives results even when neither
    // is overridden.
    VersListe(*this, eRecherche::Entiers, &InterfaceRechercheDico::DonneMotsEntiersAvecListeJoker, texte, options,
              resultats, delegue);
}

void InterfaceRechercheDico::DonneMotsEntiersAvecListeJoker(ListeChaines const &textes, TableOptions const &options,
                                                            ListeInfoFormes &resultats,
                                                            DelegueInterruptionRecherche *delegue)
{
    for (std::size_t t = 0; t < textes.Taille(); ++t) {
        nbk::ListeC<nbk::ChaineN> const jetons =
            chaineling::JetonsSansSeparateurPourRechercheDicos(textes[t], true, false);
        // A string that yields no words leaves this empty; no search runs and nothing is added for
        // it.
        std::vector<nbk::ChaineN> mots;
        for (uint64_t i = 0; i < jetons.Taille(); ++i)
            mots.push_back(jetons[i]);
        // Longer words match fewer forms: they go first, to empty the set sooner.
        std::stable_sort(mots.begin(), mots.end(), [](nbk::ChaineN const &a, nbk::ChaineN const &b) {
            // For "le chat noir" cut at its spaces, the order is chat, noir, le: lengths 4, 4 and
            // 2, the tie settled by text order.
            if (a.Longueur() != b.Longueur())
                return a.Longueur() > b.Longueur();
            return a < b;
        });
        EnsembleFormes gardees;
        for (std::size_t m = 0; m < mots.size(); ++m) {
            // For "chat" the pattern accepts "chat noir" and "chat" alone, because the separator
            // wildcard also matches the start or end, but not "achat". The outer stars admit other
            // words on either side.
            std::u16string motif(u"*");
            motif += kJokerSeparateur;
            motif += mots[m].Prete();
            motif += kJokerSeparateur;
            motif += u'*';
            // A fresh list for each word: searches append, so a reused one would bring earlier
            // words' forms into the intersection.
            ListeInfoFormes trouvees;
            DonneMotsAvecJoker(nbk::ChaineN(std::u16string_view(motif)), options, trouvees, delegue);
            EnsembleFormes ensemble;
            // Null entries are dropped here because the set's comparison dereferences its
            // elements.
            for (std::size_t i = 0; i < trouvees.Taille(); ++i)
                if (trouvees[i])
                    ensemble.insert(trouvees[i]);
            // The first word seeds the set; intersecting it with the initial empty set would
            // discard everything.
            if (m == 0) {
                gardees = std::move(ensemble);
            } else {
                // With words 3, 5 and 8 kept and 5, 8 and 9 just found in one dictionary, 5 and 8
                // remain. If the delegate cuts a search short, forms may be lost here, but none
                // enters without having been found for each word searched.
                EnsembleFormes communes;
                for (auto const &f : ensemble)
                    if (gardees.count(f) != 0)
                        communes.insert(f);
                gardees = std::move(communes);
            }
            // An intersection with an empty set stays empty, so the remaining words need no
            // search.
            if (gardees.empty())
                break;
        }
        for (auto const &f : gardees)
            resultats.Ajoute(f);
    }
}

nbk::ChaineN InterfaceRechercheDico::DonneVariante(unsigned int, uint8_t)
{
    return nbk::ChaineN();
}

bool InterfaceRechercheDico::VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &) const
{
    return true;
}

nbk::ChaineN InterfaceRechercheDico::DonneResume(eLangue, InterfaceRovavo *, unsigned int, ResumesDicos::eTypeDictionnaire,
                                                bool, uint16_t)
{
    return nbk::ChaineN();
}

bool InterfaceRechercheDico::DonneResumes(eLangue, InterfaceRovavo *, unsigned int, nbk::ListeT<ResumesDicos::Resume> *,
                                          bool)
{
    // The output list is left untouched, and its pointer is not read.
    return false;
}

LibparlanceAbs *InterfaceRechercheDico::DonneLibparlance(eLangue langue)
{
    return DonneModuleDeLangue(langue);
}

XMLGenerateurOuvrageImpl *InterfaceRechercheDico::DonneGenerateur(InterfaceRovavo *, InterfaceRovavoML *,
                                                                   InterfaceRovavo_MotResultat *, eTypeGenerateur)
{
    // Callers must test for null before using the generator.
    return nullptr;
}

} // namespace rdico
