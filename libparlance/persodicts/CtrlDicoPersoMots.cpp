// The controller's words: the stored, editable and inflected-form classes,
// their validation and alert messages, and the controller's operations that
// find, list, create, duplicate, save and remove words.

#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"

#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso_p.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using ctrldicoperso::Message;

namespace {

// These comments accompany the alert texts into localisation and say what the numbered arguments
// are: the first goes with texts that quote one form, the second with texts that quote an
// inflected form and its word.
constexpr char const *kCommentaireForme = "l'argument est la forme d'un mot; espaces insécables entre les guillemets";
constexpr char const *kCommentaireFormes =
    "les arguments sont des formes de mots; espaces insécables entre les guillemets";

} // namespace

// ---- MotDicoPerso ----

CtrlDicoPerso::MotDicoPerso::MotDicoPerso(nbk::ChaineN identDico, std::shared_ptr<rdico::InfoFormeDicoPerso> forme)
    : identDico(std::move(identDico)), forme(std::move(forme))
{
}

// Copies the form itself and not just the pointer, so a state or text changed in one copy does not
// show in the other. A word without a form stays without one.
CtrlDicoPerso::MotDicoPerso::MotDicoPerso(MotDicoPerso const &autre)
    : identDico(autre.identDico), forme(autre.forme ? autre.forme->Clone() : nullptr)
{
}

CtrlDicoPerso::MotDicoPerso &CtrlDicoPerso::MotDicoPerso::operator=(MotDicoPerso const &autre)
{
    if (this != &autre) {
        identDico = autre.identDico;
        forme = autre.forme ? autre.forme->Clone() : nullptr;
    }
    return *this;
}

CtrlDicoPerso::MotDicoPerso::~MotDicoPerso() = default;

// Needs a word that holds a form, because the pointer is used untested. DonneMot can answer a word
// with none, so check EstInvalide before calling this.
UniChaine CtrlDicoPerso::MotDicoPerso::ChaineCateg(ContextePerso const &contexte, uint64_t format) const
{
    return forme->ChaineCateg(contexte, format);
}

// ---- FormeFlechieDicoPerso ----

CtrlDicoPerso::FormeFlechieDicoPerso::FormeFlechieDicoPerso(rdico::InfoFormeFlechieDicoPerso f)
    : forme(std::make_unique<rdico::InfoFormeFlechieDicoPerso>(std::move(f)))
{
}

// The form is held by a unique_ptr, which cannot be copied, so a second object is built from its
// contents. An empty source gives an empty copy.
CtrlDicoPerso::FormeFlechieDicoPerso::FormeFlechieDicoPerso(FormeFlechieDicoPerso const &autre)
    : forme(autre.forme ? std::make_unique<rdico::InfoFormeFlechieDicoPerso>(*autre.forme) : nullptr)
{
}

CtrlDicoPerso::FormeFlechieDicoPerso &CtrlDicoPerso::FormeFlechieDicoPerso::operator=(
    FormeFlechieDicoPerso const &autre)
{
    if (this != &autre)
        forme = autre.forme ? std::make_unique<rdico::InfoFormeFlechieDicoPerso>(*autre.forme) : nullptr;
    return *this;
}

CtrlDicoPerso::FormeFlechieDicoPerso::~FormeFlechieDicoPerso() = default;

// A default form is created on demand, so this also works on an object that has none yet, such as
// a copy of an empty one.
void CtrlDicoPerso::FormeFlechieDicoPerso::MetsForme(UniChaine const &texte, bool normaliser)
{
    if (!forme)
        forme = std::make_unique<rdico::InfoFormeFlechieDicoPerso>();
    forme->MetsForme(nbk::ChaineN(texte), normaliser);
}

// Two objects without a form do not compare equal, and such an object is not even equal to itself.
// Code that searches a list with this operator will not find empty entries.
bool CtrlDicoPerso::FormeFlechieDicoPerso::operator==(FormeFlechieDicoPerso const &autre) const
{
    return forme && autre.forme && *forme == *autre.forme;
}

// ---- MotModifiableDicoPerso ----

CtrlDicoPerso::MotModifiableDicoPerso::MotModifiableDicoPerso(CtrlDicoPerso const *ctrl, unsigned int langue)
    : ctrl(ctrl)
{
    // MetsLangue reads ctrl to reach the creation object, so ctrl must already be set, as the
    // initialiser list does. With a null controller, or a language for which nothing is created,
    // the word is left without an entry and Info() has to be tested before use.
    MetsLangue(langue);
}

CtrlDicoPerso::MotModifiableDicoPerso::MotModifiableDicoPerso(MotModifiableDicoPerso const &autre)
    : entree(autre.entree ? autre.entree->Clone() : nullptr), ctrl(autre.ctrl), identDico(autre.identDico),
      modifie(autre.modifie), langueDefinition(autre.langueDefinition)
{
}

CtrlDicoPerso::MotModifiableDicoPerso &
CtrlDicoPerso::MotModifiableDicoPerso::operator=(MotModifiableDicoPerso const &autre)
{
    entree = autre.entree;
    ctrl = autre.ctrl;
    identDico = autre.identDico;
    modifie = autre.modifie;
    langueDefinition = autre.langueDefinition;
    return *this;
}

CtrlDicoPerso::MotModifiableDicoPerso::~MotModifiableDicoPerso() = default;

UniChaine CtrlDicoPerso::MotModifiableDicoPerso::ChaineCateg(ContextePerso const &contexte, uint64_t format) const
{
    return entree->ChaineCateg(contexte, format);
}

// The list holds copies: changing them does nothing to the entry until the list is handed back
// through MetsFormesFlechies.
nbk::ListeC<CtrlDicoPerso::FormeFlechieDicoPerso> CtrlDicoPerso::MotModifiableDicoPerso::FormesFlechies() const
{
    nbk::ListeC<FormeFlechieDicoPerso> formes;
    for (rdico::InfoFormeFlechieDicoPerso const &f : entree->FormesFlechies())
        formes.Ajoute(FormeFlechieDicoPerso(f));
    return formes;
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsForme(UniChaine const &texte, bool inferer, bool normaliser)
{
    entree->MetsForme(nbk::ChaineN(texte), inferer, normaliser);
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormeEtInfere(UniChaine const &texte)
{
    entree->MetsFormeEtInfere(nbk::ChaineN(texte), true);
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormePourFormeFlechieAvecType(unsigned char type,
                                                                             UniChaine const &texte)
{
    entree->MetsFormePourFormeFlechieAvecType(type, nbk::ChaineN(texte), true);
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsDefinition(eLangue langue, UniChaine const &texte)
{
    entree->MetsDefinition(langue, nbk::ChaineN(texte));
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormesFlechies(nbk::ListeC<FormeFlechieDicoPerso> const &formes)
{
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions liste;
    // Elements that hold no form are dropped, so the entry may receive fewer inflections than the
    // list contains. Three elements of which one is empty give two.
    for (FormeFlechieDicoPerso const &f : formes)
        if (f.PossedeForme())
            liste.Ajoute(f.Info());
    entree->MetsFormesFlechies(liste);
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsFormesFlechies(
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions const &formes)
{
    entree->MetsFormesFlechies(formes);
}

void CtrlDicoPerso::MotModifiableDicoPerso::MetsNePasUtiliserPourAnalyse(bool oui) const
{
    // The negative answer is stored as the absence of the trait, so turning the option off removes
    // the value instead of writing a false one.
    if (oui)
        entree->AjouteTraitBooleen(2);
    else
        entree->RetireValeurDuTrait(2);
}

// ---- Translations ----

namespace {

// The identifier a word result's code stands for; none when it has no code
// or the code is not one of ours.
std::optional<IdentificateurMotUniversel> IdentificateurDuMot(InterfaceRovavo_MotResultat const *mot)
{
    if (mot == nullptr)
        return std::nullopt;
    UniChaine const fragment = mot->DonneFragmentEncoday(false);
    if (fragment.EstVide())
        return std::nullopt;
    return IdentificateurMotUniversel::DecodeFragment(fragment);
}

} // namespace

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> CtrlDicoPerso::MotModifiableDicoPerso::Traductions() const
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    InterfaceRovavo *rovavo = ctrl != nullptr ? ctrl->PreteInterfaceRovavo() : nullptr;
    // One element is pushed for each translation of the entry, in the same order, even when no
    // result can be made. The result at index i therefore matches translation i, and callers must
    // expect null pointers, all of them null when there is no interface.
    for (IdentificateurMotUniversel const &traduction : entree->Traductions()) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        if (rovavo != nullptr)
            mot.reset(rovavo->MotResultatAvecFragmentEncoday(traduction.FragmentEncoday(), nullptr, false, true));
        mots.push_back(std::move(mot));
    }
    return mots;
}

void CtrlDicoPerso::MotModifiableDicoPerso::AjouterTraduction(InterfaceRovavo_MotResultat const *mot)
{
    std::optional<IdentificateurMotUniversel> ident = IdentificateurDuMot(mot);
    if (!ident)
        return;
    // The list is read as a copy, extended and set again as a whole. No check is made here for an
    // identifier that is already present.
    std::vector<IdentificateurMotUniversel> traductions = entree->Traductions();
    traductions.push_back(std::move(*ident));
    entree->MetsTraductions(std::move(traductions));
}

void CtrlDicoPerso::MotModifiableDicoPerso::RetirerTraduction(InterfaceRovavo_MotResultat const *mot)
{
    std::optional<IdentificateurMotUniversel> const ident = IdentificateurDuMot(mot);
    if (!ident)
        return;
    std::vector<IdentificateurMotUniversel> traductions = entree->Traductions();
    for (auto it = traductions.begin(); it != traductions.end(); ++it) {
        // The comparison is made on decoded identifiers, not on the result objects, so any result
        // that stands for the same word will do. One match is removed per call; when nothing
        // matches, the entry is not written to.
        if (*it == *ident) {
            traductions.erase(it);
            entree->MetsTraductions(std::move(traductions));
            return;
        }
    }
}

// Replaces the whole list, where AjouterTraduction extends it. Results without a usable identifier
// are skipped, so an empty vector, or one with no decodable word, sets an empty list.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsTraductions(std::vector<InterfaceRovavo_MotResultat const *> const &mots)
{
    std::vector<IdentificateurMotUniversel> traductions;
    for (InterfaceRovavo_MotResultat const *mot : mots)
        if (std::optional<IdentificateurMotUniversel> ident = IdentificateurDuMot(mot))
            traductions.push_back(std::move(*ident));
    entree->MetsTraductions(std::move(traductions));
}

// The sense is reversed from the entry's own test: no value means the word is legal, and a value
// is the explanation of why it is not.
std::optional<ChaineLocalisable> CtrlDicoPerso::MotModifiableDicoPerso::EstUneConfigLegale() const
{
    ChaineLocalisable explication;
    if (entree->EstUneConfigLegale(&explication))
        return std::nullopt;
    return explication;
}

void CtrlDicoPerso::MotModifiableDicoPerso::VerifieEtRepare()
{
    if (entree && !entree->EstUneConfigLegale(nullptr))
        entree->RepareConfig();
}

unsigned char CtrlDicoPerso::MotModifiableDicoPerso::Etat() const
{
    if (ctrl != nullptr && entree) {
        // The stored word is asked, not the edited entry, because the state is recorded in the
        // dictionary's copy. Any state other than 0 wins over the check below: a stored 3 on a
        // word whose edited entry is illegal answers 3, not 7.
        MotDicoPerso const stocke = ctrl->DonneMot(identDico, entree->Identificateur());
        if (!stocke.EstInvalide() && stocke.PreteForme()->Etat() != 0)
            return stocke.PreteForme()->Etat();
    }
    // The value 7 is worked out at each call and reflects the edits in progress.
    // DonneMessagePourAlerte relies on it to fetch the explanation from EstMotModifiableValide.
    if (ctrl != nullptr && !ctrl->EstMotModifiableValide(*this, nullptr))
        return 7;
    return 0;
}

// Accepting the inflections clears the flag on the edited entry and resets the stored state to 0,
// so that Etat no longer answers the old state. The stored word is read through ctrl but written
// through the controller passed in, which is not const.
void CtrlDicoPerso::MotModifiableDicoPerso::AccepterLaMorpho(CtrlDicoPerso &controleur)
{
    modifie = true;
    entree->MetsAMorphoModifiee(false);
    if (ctrl == nullptr)
        return;
    MotDicoPerso stocke = ctrl->DonneMot(identDico, entree->Identificateur());
    // A word never saved has no stored state to clear.
    if (stocke.EstInvalide())
        return;
    // DonneMot gave a clone, so this alone changes nothing in the dictionary;
    // MetsAJourInfoFormeDicoPerso has to carry the new state back.
    stocke.PreteForme()->MetsEtat(0);
    if (rdico::RechercheDicoPerso *dico = controleur.RechercheDicoPersoPourNo(stocke.IdentDicoPerso()))
        dico->MetsAJourInfoFormeDicoPerso(stocke.PreteForme());
}

// Changes language by building a new entry for it, pouring the old content in, repairing it and
// then settling the definitions. The constructor uses the same path with no previous entry. If the
// controller is missing or nothing can be created, the current entry stays as it was.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsLangue(unsigned int langue)
{
    // Setting the same language again must do nothing: going further would find no definition to
    // carry over and would replace the user's text by a generic one.
    if (entree && entree->Langue() == langue)
        return;
    if (ctrl == nullptr)
        return;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> fraiche =
        ctrl->DonneCreationDicoPerso()->CreeInfoFormeCanoniqueDicoPerso(langue);
    if (!fraiche)
        return;
    uint32_t const ancienne = entree ? entree->Langue() : 1;
    nbk::ChaineN francais, anglais;
    if (entree) {
        // The assignment goes through the base type on purpose: the new object keeps the class
        // chosen for the new language and takes over the content that the base class holds.
        static_cast<rdico::InfoFormeCanoniqueDicoPerso &>(*fraiche) = *entree;
        // A definition is carried over just when its language belongs to both the old and the new
        // value, 6 being 2 and 4 together. From 2 to 6 the French text is kept and the English one
        // starts empty; from 2 to 4 neither is kept.
        if ((ancienne == 2 && langue == 6) || (ancienne == 6 && langue == 2))
            francais = entree->Definition(eLangue::Francais);
        if ((ancienne == 4 && langue == 6) || (ancienne == 6 && langue == 4))
            anglais = entree->Definition(eLangue::Anglais);
    }
    entree = std::move(fraiche);
    // Content copied from the old language may not be legal in the new one, so it is repaired
    // before the entry is asked which languages need a definition.
    if (!entree->EstUneConfigLegale(nullptr))
        entree->RepareConfig();
    // French and English definitions are overwritten even with an empty string, which removes text
    // copied from the old entry that should not follow. Whatever is still empty then gets a
    // generic definition built from the word's form.
    for (eLangue l : entree->LanguesPourDefinition()) {
        if (l == eLangue::Francais)
            entree->MetsDefinition(l, francais);
        else if (l == eLangue::Anglais)
            entree->MetsDefinition(l, anglais);
        if (entree->Definition(l).EstVide())
            entree->MetsDefinition(l, rdico::RechercheDicoPerso::DonneDefGeneriqueAvecChaine(l, entree->Forme()));
    }
}

bool CtrlDicoPerso::MotModifiableDicoPerso::CompareFlexions(MotModifiableDicoPerso const &autre,
                                                           rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions &sortie) const
{
    // The output is emptied before any test, so a false answer for a missing entry does not leave
    // the caller with inflections from an earlier comparison.
    sortie.Vide();
    if (!entree || !autre.entree)
        return false;
    return entree->CompareFlexions(autre.entree, sortie);
}

// Brings the inflections in line with the wanted types while keeping the forms already entered. If
// the entry has types 3 and 5 and the list is 5 and 9, the form of type 5 stays, 3 goes, and 9 is
// added with an empty form. An empty list is ignored and does not clear the inflections.
void CtrlDicoPerso::MotModifiableDicoPerso::MetsTypeFormesFlechies(nbk::ListeC<unsigned char> types)
{
    if (types.EstVide() || !entree)
        return;
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions nouvelles;
    for (rdico::InfoFormeFlechieDicoPerso const &f : entree->FormesFlechies())
        if (types.Contient(f.Type()))
            nouvelles.Ajoute(f);
    // Presence is tested against the list being built, so a type named twice is added once. Kept
    // forms come first in the entry's order, followed by the added ones in the order of the types.
    for (unsigned char type : types) {
        bool present = false;
        for (rdico::InfoFormeFlechieDicoPerso const &f : nouvelles)
            present = present || f.Type() == type;
        if (!present)
            nouvelles.Ajoute(rdico::InfoFormeFlechieDicoPerso(type, nbk::ChaineN()));
    }
    entree->MetsFormesFlechies(nouvelles);
}

// ---- Finding and listing ----

CtrlDicoPerso::MotDicoPerso CtrlDicoPerso::DonneMot(nbk::ChaineN const &identDico, unsigned int identMot) const
{
    rdico::RechercheDicoPerso const *dico = identDico.EstVide() ? nullptr : RechercheDicoPersoPourNo(identDico);
    if (dico == nullptr)
        return MotDicoPerso();
    std::shared_ptr<rdico::InfoFormeDicoPerso> forme = dico->DonneInfoFormeDicoPerso(identMot);
    if (!forme)
        return MotDicoPerso();
    // A clone is handed out, so callers may change it freely. The dictionary sees those changes
    // when they are given back, for instance through MetsAJourMotDicoPerso.
    return MotDicoPerso(identDico, forme->Clone());
}

std::optional<CtrlDicoPerso::MotDicoPerso> CtrlDicoPerso::DonneMotSiExiste(nbk::ChaineN const &identDico,
                                                                           unsigned int identMot) const
{
    MotDicoPerso mot = DonneMot(identDico, identMot);
    if (mot.EstInvalide())
        return std::nullopt;
    return mot;
}

// Answers a word in every case: when nothing is found, it is a new one of language 1 with no
// dictionary identifier set. A caller that must tell the two apart should use
// DonneMotModifiableSiExiste.
CtrlDicoPerso::MotModifiableDicoPerso CtrlDicoPerso::DonneMotModifiable(nbk::ChaineN const &identDico,
                                                                        unsigned int identMot) const
{
    std::optional<MotModifiableDicoPerso> mot = DonneMotModifiableSiExiste(identDico, identMot);
    if (mot)
        return *mot;
    return MotModifiableDicoPerso(this, 1);
}

std::optional<CtrlDicoPerso::MotModifiableDicoPerso>
CtrlDicoPerso::DonneMotModifiableSiExiste(nbk::ChaineN const &identDico, unsigned int identMot) const
{
    MotDicoPerso const stocke = DonneMot(identDico, identMot);
    rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(identDico);
    if (stocke.EstInvalide() || dico == nullptr)
        return std::nullopt;
    // Two lookups are needed: DonneMot gives the stored form with its language, and this one gives
    // the full entry that the editor works on. The word is reported as absent if either is
    // missing.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree = dico->InfoFormePourIdent(identMot);
    if (!entree)
        return std::nullopt;
    MotModifiableDicoPerso mot(this, stocke.Langue());
    mot.MetsIdentDicoPerso(identDico);
    mot.MetsInfo(entree->Clone());
    return mot;
}

CtrlDicoPerso::MotModifiableDicoPerso CtrlDicoPerso::DonneMotModifiableAvecLangue(unsigned int identMot,
                                                                                  nbk::ChaineN const &identDico,
                                                                                  eLangue langue)
{
    rdico::RechercheDicoPerso const *dico = identDico.EstVide() ? nullptr : RechercheDicoPersoPourNo(identDico);
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const stockee =
        dico != nullptr ? dico->InfoFormePourIdent(identMot) : nullptr;
    // A word the dictionary does not hold is answered like a dictionary that
    // is not open: an editor must not save a fresh entry under an identifier
    // the store never gave.
    if (!stockee)
        return MotModifiableDicoPerso(this, 0);
    // The language number becomes a mask here, as the constructor expects: 2 gives 4. The number
    // itself is kept as the language of the definition.
    MotModifiableDicoPerso mot(this, 1u << static_cast<unsigned int>(langue));
    mot.MetsIdentDicoPerso(identDico);
    mot.MetsLangueDefinition(langue);
    mot.MetsInfo(stockee->Clone());
    return mot;
}

// The result is built from the stored word's identifiers, so unsaved edits in mot do not reach it.
std::unique_ptr<InterfaceRovavo_MotResultat>
CtrlDicoPerso::DonneMotResultatPourMot(MotModifiableDicoPerso const &mot) const
{
    if (!mot.Info())
        return nullptr;
    return DonneMotResultatPourMot(mot.Identificateur(), mot.IdentDicoPerso());
}

std::unique_ptr<InterfaceRovavo_MotResultat> CtrlDicoPerso::DonneMotResultatPourMot(unsigned int identMot,
                                                                                    nbk::ChaineN const &identDico) const
{
    InterfaceRovavo *rovavo = interfaceRovavo.get();
    // An identifier of 0 is refused along with an empty dictionary name, before the search manager
    // is asked for anything.
    if (rovavo == nullptr || identDico.EstVide() || identMot == 0)
        return nullptr;
    std::shared_ptr<rdico::InfoFormeDico> const forme = contexte.DonneGestionnaireRechercheDico()
        .DonneInfoFormePourNoMotIdentDico(static_cast<int>(identMot), identDico, UniChaine(), -1, 0);
    if (!forme)
        return nullptr;
    return std::unique_ptr<InterfaceRovavo_MotResultat>(
        rovavo->CreeMotResultatPourForme(forme, 8, nbk::kChaineNNulle));
}

rdico::ListeAttributsDicoPerso CtrlDicoPerso::AttributsPourMot(MotModifiableDicoPerso const &mot) const
{
    rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(mot.IdentDicoPerso());
    if (dico == nullptr || !mot.Info())
        return rdico::ListeAttributsDicoPerso();
    return dico->AttributsPourFormeDico(mot.Info());
}

namespace {

// Calls ajoute(identifier, form) for every form of the open dictionaries, or of the
// one named identDico when it is given, in the order of the dictionaries.
template <typename Dicos, typename Ajoute>
void PourChaqueFormeOuverte(Dicos const &dicosOuverts, nbk::ChaineN const *identDico, Ajoute ajoute)
{
    for (auto const &[ident, info] : dicosOuverts) {
        if (!info.dico || (identDico != nullptr && !(ident == *identDico)))
            continue;
        nbk::ListeT<std::shared_ptr<rdico::InfoFormeDicoPerso>> formes;
        info.dico->DonneToutesLesFormes(formes);
        for (auto const &forme : formes)
            if (forme)
                ajoute(ident, *forme);
    }
}

} // namespace

void CtrlDicoPerso::DonneListeMotsDicoPerso(nbk::ListeC<MotDicoPerso> &liste) const
{
    liste.Vide();
    PourChaqueFormeOuverte(dicosOuverts, nullptr, [&liste](nbk::ChaineN const &ident, auto const &forme) {
        // Each element gets its own clone, so the list stays valid and unchanged whatever later
        // happens to the dictionary's forms.
        liste.Ajoute(MotDicoPerso(ident, forme.Clone()));
    });
}

void CtrlDicoPerso::DonneListeMotsDicoPerso(nbk::ListeC<MotDicoPerso> &liste, nbk::ChaineN const &identDico) const
{
    liste.Vide();
    PourChaqueFormeOuverte(dicosOuverts, &identDico, [&liste](nbk::ChaineN const &ident, auto const &forme) {
        liste.Ajoute(MotDicoPerso(ident, forme.Clone()));
    });
}

void CtrlDicoPerso::DonneListeMotsDicoPerso(nbk::ListeC<unsigned int> &liste, nbk::ChaineN const &identDico) const
{
    liste.Vide();
    PourChaqueFormeOuverte(dicosOuverts, &identDico, [&liste](nbk::ChaineN const &, auto const &forme) {
        liste.Ajoute(forme.Identificateur());
    });
}

// Counts by building the complete identifier list, so the cost grows with the dictionary; avoid
// calling it in a loop. A dictionary that is not open gives 0, just like an empty one.
uint64_t CtrlDicoPerso::DonneTailleListeMotsDicoPerso(nbk::ChaineN const &identDico) const
{
    nbk::ListeC<unsigned int> liste;
    DonneListeMotsDicoPerso(liste, identDico);
    return liste.Taille();
}

// ---- Creating ----

CtrlDicoPerso::MotModifiableDicoPerso CtrlDicoPerso::NouveauMot(unsigned int langue, UniChaine const &forme,
                                                                nbk::ChaineN const &identDico)
{
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(identDico);
    MotModifiableDicoPerso mot(this, langue);
    if (dico == nullptr)
        return mot;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree = dico->ConstruireNouveauMot(langue, nbk::ChaineN(forme));
    if (!entree)
        return mot;
    mot.MetsIdentDicoPerso(identDico);
    mot.MetsInfo(std::move(entree));
    return mot;
}

nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso>
CtrlDicoPerso::NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots, nbk::ChaineN const &identDico)
{
    nbk::ListeC<MotModifiableDicoPerso> sortie;
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(identDico);
    if (dico == nullptr)
        return sortie;
    // Words for which the dictionary builds nothing are skipped, so the result can be shorter than
    // the input and positions do not correspond. Each word takes its language from its own entry.
    for (std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree : dico->ConstruireNouveauxMots(mots)) {
        if (!entree)
            continue;
        MotModifiableDicoPerso mot(this, entree->Langue());
        mot.MetsIdentDicoPerso(identDico);
        mot.MetsInfo(entree);
        sortie.Ajoute(std::move(mot));
    }
    return sortie;
}

bool CtrlDicoPerso::PermetAjoutViaInfoMot(rdico::MotPourAjoutDuCorrecteur const &mot) const
{
    // The question is put to a temporary dictionary in which nothing has been opened, so the
    // answer does not depend on which dictionaries are open or on the words they hold.
    rdico::RechercheDicoPerso const temporaire(contexte, DonneCreationDicoPerso());
    return temporaire.PermetAjoutViaInfoMot(mot);
}

// The duplicate is built by the dictionary of the source word and saved at once in identDico, or
// in the source's own dictionary when that is empty. It is returned only after the save succeeds.
// Failures before the save leave message untouched.
std::optional<CtrlDicoPerso::MotModifiableDicoPerso>
CtrlDicoPerso::DupliqueMotModifiable(MotModifiableDicoPerso const &mot, nbk::ChaineN const &identDico,
                                     UniChaine *message)
{
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(mot.IdentDicoPerso());
    if (dico == nullptr || !mot.Info())
        return std::nullopt;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> double_ = dico->DupliqueMot(mot.Info());
    if (!double_)
        return std::nullopt;
    MotModifiableDicoPerso copie(this, mot.Langue());
    copie.MetsIdentDicoPerso(identDico.EstVide() ? mot.IdentDicoPerso() : identDico);
    copie.MetsInfo(std::move(double_));
    if (!EnregistreMotModifiable(copie, message))
        return std::nullopt;
    return copie;
}

// ---- Saving and removing ----

namespace {

// Whether a change of a word is refused because its dictionary is read only (by
// itself or by the preferences), the refusal then said in message.
bool RefuseEnLectureSeule(ContextePerso const &contexte, bool lectureSeule, rdico::RechercheDicoPerso const &dico,
                          UniChaine *message)
{
    // All three conditions must hold for a change to pass: the dictionary was not opened as read
    // only, it does not declare itself read only, and the preferences allow additions.
    if (!lectureSeule && !dico.EstEnLectureSeule() && contexte.DonnePrefs().OnPermetAjoutDicoPers())
        return false;
    if (message != nullptr)
        *message = Message(contexte, "Le dictionnaire personnel «\u00A0{1}\u00A0» est en lecture seule",
                           "Erreur à l'enregistrement d'un dico perso", UniChaine(dico.Nom()));
    return true;
}

// What a dictionary answered to a change, its reason handed on in message.
bool RapporteChangement(bool reussi, nbk::ChaineN const &raison, UniChaine *message)
{
    // The reason is copied on success as well, so the caller's message reflects this change and
    // not an earlier one.
    if (message != nullptr)
        *message = UniChaine(raison);
    return reussi;
}

} // namespace

// The order matters: the entry is checked for legality, then for write access, then stored, and
// the host is told last, once the dictionary has accepted the word. A missing dictionary or entry
// answers false without touching message.
bool CtrlDicoPerso::EnregistreMotModifiable(MotModifiableDicoPerso const &mot, UniChaine *message)
{
    _typInfoDicoPerso *info = InfoDicoPersoPourNo(mot.IdentDicoPerso());
    if (info == nullptr || !info->dico || !mot.Info())
        return false;
    // An illegal entry would be stored as it is: refused with its explanation.
    if (!EstMotModifiableValide(mot, message))
        return false;
    if (RefuseEnLectureSeule(contexte, info->lectureSeule, *info->dico, message))
        return false;
    nbk::ChaineN raison;
    // The reason is filled by one argument and passed as another in the same call. This works
    // because the parameter is a reference, read after all arguments are evaluated; taken by
    // value, it could be copied while still empty.
    if (!RapporteChangement(info->dico->EnregistrerMot(mot.Info(), &raison), raison, message))
        return false;
    // The host re-analyses what the word touches: its forms and the rules
    // that use it.
    if (delegueHote != nullptr) {
        nbk::ListeC<uint32_t> const mots{mot.Identificateur()};
        delegueHote->MotsModifiay(mot.IdentDicoPerso(), mots);
        delegueHote->EtatsMotDicoOntChange(mot.IdentDicoPerso(), mots);
    }
    return true;
}

// Follows the save without its legality check, so a word whose entry is illegal can still be
// removed.
bool CtrlDicoPerso::SupprimeMotModifiable(MotModifiableDicoPerso const &mot, UniChaine *message)
{
    _typInfoDicoPerso *info = InfoDicoPersoPourNo(mot.IdentDicoPerso());
    if (info == nullptr || !info->dico || !mot.Info())
        return false;
    if (RefuseEnLectureSeule(contexte, info->lectureSeule, *info->dico, message))
        return false;
    nbk::ChaineN raison;
    if (!RapporteChangement(info->dico->SupprimerMot(mot.Info(), &raison), raison, message))
        return false;
    // The identifier comes from the caller's word, which still has it after the dictionary has
    // dropped the entry.
    if (delegueHote != nullptr)
        delegueHote->MotsSupprimay(mot.IdentDicoPerso(), nbk::ListeC<uint32_t>{mot.Identificateur()});
    return true;
}

void CtrlDicoPerso::MetsAJourMotDicoPerso(MotDicoPerso &mot)
{
    rdico::RechercheDicoPerso *dico = RechercheDicoPersoPourNo(mot.IdentDicoPerso());
    if (dico != nullptr && !mot.EstInvalide())
        dico->MetsAJourInfoFormeDicoPerso(mot.PreteForme());
}

// When the dictionary is not open or the word has no entry, canonique is left as it was, so the
// caller should give it a value first, as DonneMessagePourAlerte does.
nbk::ChaineN CtrlDicoPerso::TrouveFormeAmbigue(MotModifiableDicoPerso const &mot, bool *canonique) const
{
    rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(mot.IdentDicoPerso());
    if (dico == nullptr || !mot.Info())
        return nbk::ChaineN();
    return dico->TrouveFormeAmbigue(mot.Info(), canonique);
}

// The editor's labels: a non-breaking space before each colon.
ChaineLocalisable CtrlDicoPerso::DonneLibelleDefinition()
{
    // The labels are returned in localisable form because no context is at hand here; the caller
    // localises them with its own.
    return ChaineLocalisable("Définition\u00A0:", "", "Ling");
}

ChaineLocalisable CtrlDicoPerso::DonneLibelleFlexions()
{
    return ChaineLocalisable("Flexion\u00A0:", "", "Ling");
}

ChaineLocalisable CtrlDicoPerso::DonneLibelleSousSection()
{
    return ChaineLocalisable("Précisions", "", "Ling");
}

ChaineLocalisable CtrlDicoPerso::DonneLibelleTraductions()
{
    return ChaineLocalisable("Traductions\u00A0:", "", "Ling");
}

ChaineLocalisable CtrlDicoPerso::DonneExplicationControleCateg()
{
    return ChaineLocalisable("Catégorie", "", "Ling");
}

ChaineLocalisable CtrlDicoPerso::DonneExplicationControleLangue()
{
    return ChaineLocalisable(
        "Langue dans laquelle le correcteur et les dictionnaires doivent reconnaitre le mot", "", "Ling");
}

UniChaine CtrlDicoPerso::DonneDefGeneriqueAvecChaine(eLangue langue, UniChaine const &texte)
{
    return UniChaine(rdico::RechercheDicoPerso::DonneDefGeneriqueAvecChaine(langue, nbk::ChaineN(texte)));
}

// The reference comes from the shared structures and is not a copy, so a caller that wants to sort
// or filter the list must copy it first.
nbk::ListeC<unsigned int> const &CtrlDicoPerso::DonneListeCategPourLangue(unsigned int langue)
{
    return rdico::StructuresDicosPerso::Partage().CategsPossiblesPourLangue(langue);
}

nbk::ListeC<unsigned int> const &CtrlDicoPerso::DonneListeLangues()
{
    return rdico::StructuresDicosPerso::Partage().LanguesPossiblesPourDicosPerso();
}

// ---- Validation and messages ----

bool CtrlDicoPerso::EstMotModifiableValide(MotModifiableDicoPerso const &mot, UniChaine *explication) const
{
    // A word without an entry counts as valid here, so this answer alone does not mean there is
    // something to save; EnregistreMotModifiable tests for the entry first.
    if (!mot.Info())
        return true;
    ChaineLocalisable raison;
    if (mot.Info()->EstUneConfigLegale(&raison))
        return true;
    if (explication != nullptr)
        *explication = UniChaine(Localiser(contexte, raison), UniChaine::kCodageUTF8);
    return false;
}

UniChaine CtrlDicoPerso::DonneMessagePourAlerte(MotModifiableDicoPerso const &mot) const
{
    UniChaine message;
    if (!mot.Info())
        return message;
    unsigned char const etat = mot.Etat();
    UniChaine const forme = mot.Forme();
    // States 1 and 2 share one search for the form at fault and differ in the wording: 1 says the
    // form is already known, 2 that it is already in this dictionary. State 0 and unlisted values
    // give an empty message.
    switch (etat) {
    case 1:
    case 2: {
        // Starts as true so that, when no dictionary is open to search, the message quotes the
        // word's own form. The longer text needs both a false value and a form found, since it
        // names the inflected form and its word.
        bool canonique = true;
        nbk::ChaineN ambigue;
        if (rdico::RechercheDicoPerso const *dico = RechercheDicoPersoPourNo(mot.IdentDicoPerso()))
            ambigue = dico->TrouveFormeAmbigue(mot.Info(), &canonique);
        if (!canonique && !ambigue.EstVide())
            message = etat == 1 ? Message(contexte,
                                          "La forme fléchie «\u00A0{1}\u00A0» du mot «\u00A0{2}\u00A0» est déjà "
                                          "connue d’Quorvel.",
                                          kCommentaireFormes, UniChaine(ambigue), forme)
                                : Message(contexte,
                                          "La forme fléchie «\u00A0{1}\u00A0» du mot «\u00A0{2}\u00A0» est déjà "
                                          "dans ce dictionnaire.",
                                          kCommentaireFormes, UniChaine(ambigue), forme);
        else
            message = etat == 1 ? Message(contexte, "«\u00A0{1}\u00A0» est déjà connu d’Quorvel.", kCommentaireForme,
                                          forme)
                                : Message(contexte, "«\u00A0{1}\u00A0» est déjà dans ce dictionnaire.",
                                          kCommentaireForme, forme);
        break;
    }
    case 3:
        message = Message(contexte, "Les formes fléchies de «\u00A0{1}\u00A0» ont été modifiées automatiquement.",
                          kCommentaireForme, forme);
        break;
    case 7:
        // Validation is run again for its explanation, since the state says only that the entry is
        // illegal. Its answer is not needed.
        EstMotModifiableValide(mot, &message);
        break;
    default:
        break;
    }
    return message;
}

UniChaine CtrlDicoPerso::DonneMessagePourAlerte(MotDicoPerso const &mot) const
{
    if (mot.EstInvalide())
        return UniChaine();
    // A stored form lacks the full entry that the search for an ambiguous form needs, so the word
    // is loaded again as an editable one and passed to the other overload.
    return DonneMessagePourAlerte(DonneMotModifiable(mot.IdentDicoPerso(), mot.Identificateur()));
}
