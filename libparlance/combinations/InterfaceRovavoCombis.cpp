// The lexical interface's door to the combinations dictionary: the controller of
// a language, the lexical field and combinations of a word, their counts, and the
// article preferences recommended for a word; the multilingual interface hands
// them to the word's language. They build the combinations' results, so they
// sit with them.

#include <memory>
#include <optional>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// Serves each request for a word along the same route: reject a null word, run the preparation
// hook, find the controller through the language module, then build a result object or ask the
// controller for a count. On that route a missing word or controller gives an empty result object
// or zero, never null. The multilingual methods at the end first pick the implementation for the
// word's language and forward to it; without one they return null or zero, or leave their
// arguments as they were. Filtering depends on the user's preferences alone and is read afresh for
// each request.
bool FiltrageActif(InterfaceRovavoImpl const &interface)
{
    // Level 1 alone means filtering; higher levels do not count as stricter ones here.
    return interface.DonnePrefs().DonneNiveauFiltrage() == 1;
}

// The controller of the word's language, or null (also for a null word).
CtrlCombi const *CtrlDuMot(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const *mot)
{
    return mot ? interface.DonneCtrlCombi(mot->DonneLangue()) : nullptr;
}

using CompteCtrl = int32_t (CtrlCombi::*)(InterfaceRovavo_MotResultat const *, bool, int32_t *) const;

// The three counts share one path: hook, filtering rule, the controller's count.
int32_t Compte(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat *mot, int32_t *total, CompteCtrl compte)
{
    // total is not written on this exit, nor when the language has no controller, so the caller
    // must give it a value beforehand.
    if (mot == nullptr)
        return 0;
    // The hook comes before the language is read, so that whatever it changes in the word is seen
    // by the controller look-up below.
    interface.PrepareMotPourCombis(mot, false);
    bool const filtrage = FiltrageActif(interface);
    CtrlCombi const *ctrl = CtrlDuMot(interface, mot);
    return ctrl ? (ctrl->*compte)(mot, filtrage, total) : 0;
}

} // namespace

CtrlCombi const *InterfaceRovavoImpl::DonneCtrlCombi(eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    // A language whose module is absent is treated like one without combinations: the callers test
    // a single null.
    return module ? module->DonneCtrlCombi() : nullptr;
}

// Does nothing in this implementation, but the look-ups still call it before they reach the
// controller; keep that order when adding a new one.
void InterfaceRovavoImpl::PrepareMotPourCombis(InterfaceRovavo_MotResultat *, bool) {}

InterfaceRovavo_MotResultat *InterfaceRovavoImpl::DonneMotResultatPourNoMotEtCategCombi(int, uint8_t, bool)
{
    // Callers must expect null whatever the number and category.
    return nullptr;
}

// The result is allocated here and kept nowhere, so the caller owns it. It is never null in this
// class, though the multilingual method of the same name can return null.
ResultatsChLex *InterfaceRovavoImpl::DonneChampLexical(InterfaceRovavo_MotResultat *mot)
{
    if (mot == nullptr)
        return new ResultatsChLexImpl();
    PrepareMotPourCombis(mot, false);
    CtrlCombi const *ctrl = CtrlDuMot(*this, mot);
    // A censored word under filtering has no field at all, whatever the
    // controller would filter.
    if (ctrl && (!mot->EstCensurable() || !FiltrageActif(*this)))
        return new ResultatsChLexImpl(*this, *mot, *ctrl);
    // Reached both for a language without controller and for a word held back by filtering; the
    // caller cannot tell the two apart.
    return new ResultatsChLexImpl();
}

// Unlike the displayed field, a censorable word keeps its field here: the filtering state is
// handed to the result, which receives it together with the controller.
std::unique_ptr<ResultatsChLexPourRecherche>
InterfaceRovavoImpl::DonneChampLexicalPourRecherche(InterfaceRovavo_MotResultat *mot)
{
    if (mot == nullptr)
        return std::make_unique<ResultatsChLexPourRechercheImpl>();
    PrepareMotPourCombis(mot, false);
    if (CtrlCombi const *ctrl = CtrlDuMot(*this, mot))
        return std::make_unique<ResultatsChLexPourRechercheImpl>(*mot, *ctrl, FiltrageActif(*this));
    return std::make_unique<ResultatsChLexPourRechercheImpl>();
}

// The caller owns the returned object. The interface itself is passed on rather than a filtering
// flag, so no filtering decision is taken at this level.
ResultatsCombis *InterfaceRovavoImpl::DonneCombis(InterfaceRovavo_MotResultat *mot)
{
    if (mot == nullptr)
        return new ResultatsCombisImpl();
    PrepareMotPourCombis(mot, false);
    if (CtrlCombi const *ctrl = CtrlDuMot(*this, mot))
        return new ResultatsCombisImpl(*this, *mot, *ctrl);
    return new ResultatsCombisImpl();
}

void InterfaceRovavoImpl::CompareCombisAvecAutreMot(ResultatsCombis *resultats, InterfaceRovavo_MotResultat *autre)
{
    // Gives null for a null pointer as well as for results of another class; both are then ignored
    // without a sign to the caller.
    auto *impl = dynamic_cast<ResultatsCombisImpl *>(resultats);
    if (impl == nullptr || autre == nullptr)
        return;
    PrepareMotPourCombis(autre, false);
    // The controller is that of the other word's language, not of the word the results were first
    // built for.
    if (CtrlCombi const *ctrl = CtrlDuMot(*this, autre))
        impl->CompareAvecAutreMot(*this, *autre, *ctrl);
}

int32_t InterfaceRovavoImpl::DonneNbChampLexical(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    return Compte(*this, mot, total, &CtrlCombi::DonneNbChampLexical);
}

int32_t InterfaceRovavoImpl::DonneNbCitations(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    return Compte(*this, mot, total, &CtrlCombi::DonneNbCitations);
}

int32_t InterfaceRovavoImpl::DonneNbCombis(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    return Compte(*this, mot, total, &CtrlCombi::DonneNbCombis);
}

// The word plays no part: the advice follows from the filtering state alone.
void InterfaceRovavoImpl::MetsPrefsOuvrageConseillees(InterfaceRovavo_MotResultat const *, PreferencesOuvrage &prefs)
{
    // Cleared first, so the advice replaces what the caller had set instead of adding to it.
    prefs.Vide();
    if (FiltrageActif(*this))
        prefs.Ajoute(PreferencesOuvrage::kContenuFiltre);
}

void InterfaceRovavoImpl::MetsPrefsDefinitionConseillees(InterfaceRovavo_MotResultat const *,
                                                         PreferencesDefinition &prefs)
{
    prefs.Vide();
    // These two choices come from the private preferences, whereas the filtering level is read
    // from the ordinary ones.
    PrefsLing const &privees = DonnePrefsPrivees();
    if (privees.AffichePatrimoinesMondiaux())
        prefs.Ajoute(PreferencesDefinition::kPatrimoinesMondiaux);
    if (privees.ModeRechercheRapideMobile())
        prefs.Ajoute(PreferencesDefinition::kRechercheRapideMobile);
}

std::unique_ptr<ResultatsChLexPourRecherche>
InterfaceRovavoSansLangue::DonneChampLexicalPourRecherche(InterfaceRovavo_MotResultat *)
{
    // Null here, not an empty field as in the implementation with a language; users of the method
    // have to test the pointer.
    return nullptr;
}

void InterfaceRovavoImpl::DonneListeMotsResultatPourCombi(UniChaine const &texte,
                                                          nbk::ListeC<InterfaceRovavo_MotResultat *> &liste)
{
    // One bit per language, placed by the value of its enumerator; the shift is only defined while
    // those values stay below the width of an unsigned int.
    constexpr unsigned kFrancaisEtAnglais = (1u << static_cast<int>(eLangue::Francais)) |
                                            (1u << static_cast<int>(eLangue::Anglais));
    DonneListeMotsPertinentLocution(nbk::ChaineN(texte.Texte()), liste, false, true, false, false, false,
                                    kFrancaisEtAnglais);
}

UniChaine InterfaceRovavoImpl::DonneChMarques(AttributsGen<uint8_t> const &, bool)
{
    // Both arguments are ignored and the text is empty in each case.
    return UniChaine();
}

void InterfaceRovavoImpl::DonneListeIDMotChampLex(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids)
{
    // The field lives only for this statement: the numbers are taken out into ids before it is
    // destroyed.
    if (std::unique_ptr<ResultatsChLexPourRecherche> const champ = DonneChampLexicalPourRecherche(mot))
        champ->DonneIdMots(ids);
}

void InterfaceRovavoImpl::DonneMapIDMotScoreChampLex(InterfaceRovavo_MotResultat *mot,
                                                     boost::container::flat_map<IdMot, float> &scores)
{
    // Same route as for the numbers alone, so the filtering rule of the search field applies to
    // the scores too.
    if (std::unique_ptr<ResultatsChLexPourRecherche> const champ = DonneChampLexicalPourRecherche(mot))
        champ->DonneScoresIdMots(scores);
}

// The words and texts of the displayed translations of a combination.
std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
InterfaceRovavoImpl::DonneMotsResultatsTraductionPourCombi(InterfaceRovavo_MotResultat *mot, int noCombi,
                                                                std::vector<UniChaine> &textes,
                                                                std::optional<unsigned int> &combiCible)
{
    std::vector<std::unique_ptr<TraductionCombiAfficheeImpl>> const affichees =
        TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(*this, mot, noCombi);
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    for (auto const &affichee : affichees) {
        // A displayed translation can give several words but gives one text, so the two lists do
        // not run in parallel: translations of two words and one word yield three words and two
        // texts.
        for (auto &traduction : affichee->DonneMotsResultats(this))
            mots.push_back(std::move(traduction));
        // Appended to what the caller's list already holds; it is not cleared here.
        textes.push_back(affichee->DonneTexte());
    }
    bool estMot = false;
    int32_t numero = 0;
    // Only the first displayed translation can set the target, and only when that target is a
    // combination and not a word. Otherwise combiCible keeps the value it came with, so pass it
    // empty.
    if (!affichees.empty() && affichees.front()->DonneCible(estMot, numero) && !estMot)
        combiCible = static_cast<unsigned int>(numero);
    return mots;
}

// ---- The multilingual interface: the word's language answers ----

ResultatsChLex *InterfaceRovavoML::DonneChampLexical(InterfaceRovavo_MotResultat *mot)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    // Null when no implementation serves the word, where the implementation itself would answer
    // with an empty object.
    return interface ? interface->DonneChampLexical(mot) : nullptr;
}

std::unique_ptr<ResultatsChLexPourRecherche> InterfaceRovavoML::DonneChampLexicalPourRecherche(
    InterfaceRovavo_MotResultat *mot)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneChampLexicalPourRecherche(mot) : nullptr;
}

ResultatsCombis *InterfaceRovavoML::DonneCombis(InterfaceRovavo_MotResultat *mot)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneCombis(mot) : nullptr;
}

void InterfaceRovavoML::CompareCombisAvecAutreMot(ResultatsCombis *resultats, InterfaceRovavo_MotResultat *autre)
{
    // The other word picks the implementation; the language of the results already shown is not
    // looked at.
    if (InterfaceRovavoImpl *interface = ImplPourMot(autre))
        interface->CompareCombisAvecAutreMot(resultats, autre);
}

int32_t InterfaceRovavoML::DonneNbChampLexical(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    // Without an implementation the count is zero and total stays unwritten.
    return interface ? interface->DonneNbChampLexical(mot, total) : 0;
}

int32_t InterfaceRovavoML::DonneNbCitations(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneNbCitations(mot, total) : 0;
}

int32_t InterfaceRovavoML::DonneNbCombis(InterfaceRovavo_MotResultat *mot, int32_t *total)
{
    InterfaceRovavoImpl *interface = ImplPourMot(mot);
    return interface ? interface->DonneNbCombis(mot, total) : 0;
}

void InterfaceRovavoML::MetsPrefsOuvrageConseillees(InterfaceRovavo_MotResultat const *mot, PreferencesOuvrage &prefs)
{
    // Without an implementation the preferences are not even cleared, so earlier settings survive.
    if (InterfaceRovavoImpl *interface = ImplPourMot(mot))
        interface->MetsPrefsOuvrageConseillees(mot, prefs);
}

void InterfaceRovavoML::MetsPrefsDefinitionConseillees(InterfaceRovavo_MotResultat const *mot,
                                                       PreferencesDefinition &prefs)
{
    if (InterfaceRovavoImpl *interface = ImplPourMot(mot))
        interface->MetsPrefsDefinitionConseillees(mot, prefs);
}

void InterfaceRovavoML::PrepareMotPourCombis(InterfaceRovavo_MotResultat *mot, bool drapeau)
{
    // The flag is passed through unchanged, while the look-ups of this document give false.
    if (InterfaceRovavoImpl *interface = ImplPourMot(mot))
        interface->PrepareMotPourCombis(mot, drapeau);
}
