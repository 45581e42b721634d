/*
 * Wraps an engine word being edited, together with the personal context that gives access to the
 * dictionary controller. The constructors that fetch, create or take a word normalise its form,
 * and later calls read and change that working copy, not the stored word. The comparing setters
 * look at the old value before writing and pass the outcome to MarqueModifiay. The state calls
 * depend on whether the word was changed: a changed one is validated as it stands, an unchanged
 * one is judged by its stored counterpart. Where AInfo() is tested and false, readers give 0 or an
 * empty value.
 */
#include "Quorvel/personal-documents/MotModifiable.h"

#include <algorithm>

#include "Quorvel/personal-documents/LanguesDocuments.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace {

// The value the engine gives a trait that the word does not carry.
constexpr unsigned int kTraitAbsent = 0xFFFFFFFFu;

// The context is dereferenced without a test, so it must not be null, already in the constructors
// that fetch their word through here.
CtrlDicoPerso &Ctrl(ContextePerso *contexte)
{
    return contexte->DonneCtrlDicoPerso();
}

} // namespace

MotModifiable::~MotModifiable() = default;

// Compares with the generic definition built from the given text, whereas DefinitionEstGenerique
// builds it from the word's own form.
bool MotModifiable::DefinitionEstGeneriquePour(eLangue langue, UniChaine const &texte) const
{
    return UniChaine(DonneDefinition(langue, false)) == CtrlDicoPerso::DonneDefGeneriqueAvecChaine(langue, texte);
}

// ---- Construction ----

MotModifiableDicoPerso::MotModifiableDicoPerso(ContextePerso *contexte, MotMoteur const &source)
    : MotModifiable(contexte), mot(source)
{
    RenormaliseForme();
}

MotModifiableDicoPerso::MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico,
                                               unsigned int identMot)
    : MotModifiable(contexte), mot(Ctrl(contexte).DonneMotModifiable(identDico, identMot))
{
    RenormaliseForme();
}

MotModifiableDicoPerso::MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico,
                                               unsigned int identMot, eLangue langue)
    : MotModifiable(contexte), mot(Ctrl(contexte).DonneMotModifiableAvecLangue(identMot, identDico, langue))
{
    RenormaliseForme();
}

// noLangue is a language number and not a mask: 2 becomes mask 4, and 40 becomes mask 1.
MotModifiableDicoPerso::MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico,
                                               UniChaine const &forme, unsigned int noLangue)
    : MotModifiable(contexte),
      // A number past the mask's bits names no language: the engine's "none".
      mot(Ctrl(contexte).NouveauMot(noLangue < 32 ? 1u << noLangue : 1u, forme, identDico))
{
    RenormaliseForme();
}

// The form is not normalised again: the word copied went through RenormaliseForme when its first
// wrapper was built.
MotModifiableDicoPerso::MotModifiableDicoPerso(MotModifiableDicoPerso const &autre)
    : MotModifiable(autre), mot(autre.mot), enregistray(autre.enregistray)
{
}

MotModifiableDicoPerso::~MotModifiableDicoPerso() = default;

void MotModifiableDicoPerso::RenormaliseForme()
{
    // Normalised only: inferring the inflected forms again would replace the
    // ones the user typed and saved each time the word is read.
    if (AInfo())
        mot.MetsForme(UniChaine(mot.FormeN()), false, true);
}

// ---- The entry's operations ----

void MotModifiableDicoPerso::AccepterLaMorpho(CtrlDicoPerso &ctrl)
{
    if (AInfo())
        mot.AccepterLaMorpho(ctrl);
}

// An entry without info counts as outside too: DonneLangues gives 0 for it, and a zero mask shares
// no bit with any language.
bool MotModifiableDicoPerso::EstHorsLanguesDisponibles() const
{
    return !EstLangueDisponible(*contexte, DonneLangues());
}

// Gives at most one message. A changed word gets an error when it is not valid, with the problems
// found by EstValide; its stored state is not looked at. An unchanged word gets a message chosen
// by DonneEtat.
std::vector<DAlerteInfo> MotModifiableDicoPerso::DonneMessagesEtat() const
{
    std::vector<DAlerteInfo> messages;
    if (mot.EstModifiay()) {
        std::vector<UniChaine> problemes;
        if (!EstValide(problemes))
            messages.emplace_back(DAlerteInfo::kErreur, textes_entrees::Traduis(textes_entrees::kImpossibleEnregistrer),
                                  problemes, UniChaine());
        return messages;
    }
    unsigned char const etat = DonneEtat();
    // State 0 means nothing to report, and values above 7 have no message here.
    if (etat == 0 || etat > 7)
        return messages;
    // State 3 asks a question and the others warn. States 1 and 2 also carry an explanation: state
    // 2 gives a warning with the identical-words text, state 5 a warning without one.
    DAlerteInfo::eTypeDialogue const type = etat == 3 ? DAlerteInfo::kQuestion : DAlerteInfo::kAvertissement;
    UniChaine const explication =
        etat == 1 || etat == 2 ? textes_entrees::Traduis(textes_entrees::kMotsIdentiques) : UniChaine();
    messages.emplace_back(type, Ctrl(contexte).DonneMessagePourAlerte(mot), explication, UniChaine());
    return messages;
}

unsigned int MotModifiableDicoPerso::DonneCategorieMotReference() const
{
    return AInfo() ? mot.Categ() : 0;
}

nbk::ChaineN MotModifiableDicoPerso::DonneCategAbregee() const
{
    return AInfo() ? nbk::ChaineN(mot.DonneCategAbregee(*contexte)) : nbk::ChaineN();
}

nbk::ChaineN MotModifiableDicoPerso::DonneCategLongue() const
{
    return AInfo() ? nbk::ChaineN(mot.DonneCategLongue(*contexte)) : nbk::ChaineN();
}

unsigned char MotModifiableDicoPerso::DonneEtat() const
{
    // A changed or new entry no longer matches a stored word, or has none yet, so it has no state
    // of its own.
    if (EstModifie() || EstNouveau())
        return 0;
    // The stored word's state: its record's when it has one, else 7 for an
    // illegal word. An unchanged entry holds the stored word's content, so its
    // own record answers the legality without a second copy of the word.
    CtrlDicoPerso::MotDicoPerso const stocke = Ctrl(contexte).DonneMot(DonneIdentDico(), DonneIdEntier());
    if (stocke.EstInvalide())
        return 0;
    // A state set on the record goes before the legality check: a record with state 3 answers 3
    // even if the word is also illegal.
    if (unsigned char const etat = stocke.PreteForme()->Etat(); etat != 0)
        return etat;
    return Ctrl(contexte).EstMotModifiableValide(mot, nullptr) ? 0 : 7;
}

nbk::ChaineN MotModifiableDicoPerso::DonneDefinition(eLangue langue, bool) const
{
    return AInfo() ? mot.Definition(langue) : nbk::ChaineN();
}

nbk::ChaineN MotModifiableDicoPerso::DonneForme() const
{
    return AInfo() ? mot.FormeN() : nbk::ChaineN();
}

// The list has exactly one element: a default IdMot stands in when the stored word cannot be
// found, so callers must not take a non-empty list as proof of a word.
std::vector<IdMot> MotModifiableDicoPerso::DonneIdMot() const
{
    CtrlDicoPerso::MotDicoPerso const stocke = Ctrl(contexte).DonneMot(DonneIdentDico(), DonneIdEntier());
    return {stocke.EstInvalide() ? IdMot() : stocke.DonneIdMot()};
}

unsigned int MotModifiableDicoPerso::DonneIdEntier() const
{
    return AInfo() ? mot.Identificateur() : 0;
}

nbk::ChaineN const &MotModifiableDicoPerso::DonneIdentDico() const
{
    return mot.IdentDicoPerso();
}

unsigned int MotModifiableDicoPerso::DonneLangues() const
{
    return AInfo() ? mot.Langue() : 0;
}

unsigned int MotModifiableDicoPerso::DonneLangue() const
{
    return static_cast<unsigned int>(mot.LangueDefinition());
}

bool MotModifiableDicoPerso::EstModifie() const
{
    return mot.EstModifiay();
}

// Adds to problemes without clearing it, so a caller that reuses the list keeps the earlier
// entries. The message is added when there is one, whatever the verdict.
bool MotModifiableDicoPerso::EstValide(std::vector<UniChaine> &problemes) const
{
    UniChaine message;
    bool const valide = Ctrl(contexte).EstMotModifiableValide(mot, &message);
    if (!message.EstVide())
        problemes.push_back(message);
    return valide;
}

// The engine's own flag may still say new after enregistray is set; that member then decides.
bool MotModifiableDicoPerso::EstNouveau() const
{
    return mot.EstNouveau() && !enregistray;
}

// Turns the text into a generic definition first; MetsDefinitionSaisie stores a text as it was
// typed.
void MotModifiableDicoPerso::MetsDefinition(eLangue langue, UniChaine const &texte)
{
    MetsDefinitionSaisie(langue, CtrlDicoPerso::DonneDefGeneriqueAvecChaine(langue, texte));
}

void MotModifiableDicoPerso::MetsIdentDico(nbk::ChaineN const &identifiant)
{
    mot.MetsIdentDicoPerso(identifiant);
}

// ---- Setters ----

void MotModifiableDicoPerso::MetsDefinitionSaisie(eLangue langue, UniChaine const &texte)
{
    if (!AInfo())
        return;
    nbk::ChaineN const nouvelle(texte);
    // Compared before the write, as afterwards the old value is gone. The other comparing setters
    // follow the same order.
    MarqueModifiay(mot.Definition(langue) != nouvelle);
    mot.MetsDefinition(langue, texte);
}

void MotModifiableDicoPerso::MetsCateg(unsigned int categ)
{
    if (!AInfo())
        return;
    MarqueModifiay(mot.Categ() != categ);
    mot.MetsCateg(categ);
}

// Unlike the setters that return early, this one also writes to a word without info.
void MotModifiableDicoPerso::MetsLangues(unsigned int masque)
{
    bool const change = !AInfo() || mot.Langue() != masque;
    mot.MetsLangue(masque);
    // AInfo() is asked again because the write may have altered the answer since change was
    // computed; a word still without info is not marked.
    MarqueModifiay(change && AInfo());
}

void MotModifiableDicoPerso::MetsLangueDefinition(eLangue langue)
{
    MarqueModifiay(mot.LangueDefinition() != langue);
    mot.MetsLangueDefinition(langue);
}

void MotModifiableDicoPerso::MetsNePasUtiliserPourAnalyse(bool oui)
{
    if (!AInfo())
        return;
    MarqueModifiay(mot.NePasUtiliserPourAnalyse() != oui);
    mot.MetsNePasUtiliserPourAnalyse(oui);
}

void MotModifiableDicoPerso::MetsValeurDuTrait(unsigned int trait, bool valeur)
{
    if (!AInfo())
        return;
    // Presence is compared, not the value: setting true on a trait that holds 1 is no change,
    // while setting false on it is one and removes the trait.
    MarqueModifiay((mot.ValeurDuTrait(trait) != kTraitAbsent) != valeur);
    if (valeur)
        mot.MetsValeurDuTrait(trait, 1);
    else
        mot.RetireValeurDuTrait(trait);
}

// Marks the word as changed without comparing, so even giving the same form again counts as a
// change.
void MotModifiableDicoPerso::MetsFormeEtInfere(UniChaine const &forme)
{
    if (!AInfo())
        return;
    mot.MetsForme(forme, true, false);
    mot.MetsFormeEtInfere(forme);
    mot.MetsModifiay(true);
}

void MotModifiableDicoPerso::MetsFormeFlechie(unsigned char type, UniChaine const &forme)
{
    if (!AInfo())
        return;
    nbk::ChaineN const nouvelle(forme);
    bool change = false;
    // The first form of that type is the one compared, and the search is over before the write
    // below can alter the list.
    for (rdico::InfoFormeFlechieDicoPerso const &f : mot.Info()->FormesFlechies())
        if (f.Type() == type) {
            change = f.Forme() != nouvelle;
            break;
        }
    mot.MetsFormePourFormeFlechieAvecType(type, forme);
    MarqueModifiay(change);
}

// Replaces the whole list of inflected forms. The order does not count as a change: forms (1,
// "a"), (2, "b") given back as (2, "b"), (1, "a") compare as the same.
void MotModifiableDicoPerso::MetsFormesFlechies(std::vector<rdico::InfoFormeFlechieDicoPerso> const &formes)
{
    if (!AInfo())
        return;
    // A reference into the word's own info, so the comparison has to be finished before the list
    // is replaced.
    auto const &anciennes = mot.Info()->FormesFlechies();
    bool pareilles = anciennes.size() == formes.size();
    for (rdico::InfoFormeFlechieDicoPerso const &f : anciennes)
        pareilles = pareilles && std::any_of(formes.begin(), formes.end(), [&f](auto const &n) {
                        return n.Type() == f.Type() && n.Forme() == f.Forme();
                    });
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions liste;
    for (rdico::InfoFormeFlechieDicoPerso const &f : formes)
        liste.Ajoute(f);
    mot.MetsFormesFlechies(liste);
    MarqueModifiay(!pareilles);
}

// Compares types alone, again whatever their order: types 2, 1 for a word with forms of types 1
// and 2 are no change.
void MotModifiableDicoPerso::MetsTypesFormesFlechies(std::vector<unsigned char> const &types)
{
    if (!AInfo())
        return;
    auto const &formes = mot.Info()->FormesFlechies();
    bool pareils = types.size() == formes.size();
    for (rdico::InfoFormeFlechieDicoPerso const &f : formes)
        pareils = pareils && std::find(types.begin(), types.end(), f.Type()) != types.end();
    nbk::ListeC<unsigned char> liste;
    for (unsigned char t : types)
        liste.Ajoute(t);
    mot.MetsTypeFormesFlechies(liste);
    MarqueModifiay(!pareils);
}

// Adding or removing a translation marks the word as changed without checking whether the list
// really differs.
void MotModifiableDicoPerso::AjouteTraduction(InterfaceRovavo_MotResultat const *traduction)
{
    if (!AInfo())
        return;
    mot.MetsModifiay(true);
    mot.AjouterTraduction(traduction);
}

void MotModifiableDicoPerso::RetireTraduction(InterfaceRovavo_MotResultat const *traduction)
{
    if (!AInfo())
        return;
    mot.MetsModifiay(true);
    mot.RetirerTraduction(traduction);
}

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> MotModifiableDicoPerso::DonneTraductions() const
{
    if (!AInfo())
        return {};
    return mot.Traductions();
}

// Returns the first translation whose text equals texte, or null when there is none.
// DonneTraductions gives a list by value, which lives until the loop ends, so the match can be
// moved out to the caller while the rest are destroyed with the list.
std::unique_ptr<InterfaceRovavo_MotResultat> MotModifiableDicoPerso::DonneTraduction(UniChaine const &texte) const
{
    for (std::unique_ptr<InterfaceRovavo_MotResultat> &traduction : DonneTraductions())
        if (traduction && traduction->DonneFragmentEncoday(false) == texte)
            return std::move(traduction);
    return nullptr;
}

bool MotModifiableDicoPerso::DefinitionEstGenerique(eLangue langue) const
{
    return AInfo() && UniChaine(mot.Definition(langue)) ==
                          CtrlDicoPerso::DonneDefGeneriqueAvecChaine(langue, UniChaine(mot.FormeN()));
}

// Repairs a word that has neither a form nor inflected forms; having either is enough to leave it
// alone. AInfo() comes first because the later tests read the info.
void MotModifiableDicoPerso::RepareSiVide()
{
    if (AInfo() && mot.FormeN().EstVide() && mot.Info()->FormesFlechies().empty())
        mot.VerifieEtRepare();
}
