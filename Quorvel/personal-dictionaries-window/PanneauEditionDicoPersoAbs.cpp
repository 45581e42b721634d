// The word panel's logic: showing a word, its edits as new versions of the
// word, the spelling that carries definitions and inflected forms along, the
// remembered attributes, the translations, and the inflection panels.

#include <algorithm>
#include <set>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace Tx = textes_fen_dico_perso;
using Flexions = rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions;
using Bouton = rdico::PanneauFlexions::BoutonSelection;

namespace {

UniChaine Tr(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

// The definition editor holds at most this many characters.
constexpr int kMaxDefinition = 10000;

// Cut at the limit, never between the two halves of a surrogate pair.
UniChaine Coupe(UniChaine const &texte, int max)
{
    // The limit counts UTF-16 units. A text of exactly max units comes back unchanged, which also
    // means the index max - 1 read below exists whenever a cut is made.
    if (texte.Longueur() <= max)
        return texte;
    // With max = 10000 the last unit kept would be at index 9999. If that unit is a high surrogate
    // such as 0xD83D, its other half lies beyond the cut, so fin drops to 9999 and the whole pair
    // goes.
    int fin = max;
    char16_t const dernier = texte.Texte()[static_cast<std::size_t>(fin - 1)];
    if (dernier >= 0xD800 && dernier <= 0xDBFF)
        --fin;
    return texte.SousChaine(0, fin);
}

// The word's own MetsFormesFlechies takes a vector while the engine word's takes the engine's
// list, so forms obtained from a comparison pass through here first.
std::vector<rdico::InfoFormeFlechieDicoPerso> EnVecteur(Flexions const &liste)
{
    return std::vector<rdico::InfoFormeFlechieDicoPerso>(liste.begin(), liste.end());
}

// Returns the forms by value, so the result stays usable after the word is changed or replaced. A
// word without engine information gives an empty list, the same as a word that has no forms.
Flexions FormesDe(MotModifiableDicoPerso const &mot)
{
    auto const &info = mot.DonneMotMoteur().Info();
    return info ? info->FormesFlechies() : Flexions();
}

// The language numbers whose definitions follow the spelling: both for a
// bilingual word, else the lowest language of the mask (0 when none).
std::vector<eLangue> LanguesDefinitions(unsigned int masque)
{
    // The mask has one bit per language number: 2 gives number 1, 4 gives number 2, 8 gives number
    // 3. Only the exact mask 6 yields two languages; another mix such as 12 yields just its
    // lowest, number 2.
    if (masque == 6)
        return {eLangue::Francais, eLangue::Anglais};
    for (int n = 0; n < 4; ++n)
        if (masque & (1u << n))
            return {static_cast<eLangue>(n)};
    return {eLangue::Invalide};
}

} // namespace

// ---------------------------------------------------------------------------
// The inflection panel of one kind.

PanneauFlexionAbs::PanneauFlexionAbs(PanneauEditionDicoPersoAbs *panneau, uint8_t sorte)
    : panneau(panneau), description(rdico::StructuresDicosPerso::Partage().PanneauFlexionsSelonSorte(sorte)),
      sorte(sorte)
{
}

PanneauFlexionAbs::~PanneauFlexionAbs() = default;

// An empty selection means no restriction, so each given type is shown. With types 1, 2, 3 and a
// selection of 2, only 2 is shown and the others are hidden explicitly. When actif is false the
// whole list is hidden, whatever the button selects.
void PanneauFlexionAbs::AppliqueSelection(std::vector<uint8_t> const &types, Bouton bouton, bool actif)
{
    auto const &selection = bouton.Selection();
    for (uint8_t type : types) {
        bool const choisi =
            selection.EstVide() || std::find(selection.begin(), selection.end(), type) != selection.end();
        MontreFlexion(type, choisi && actif);
    }
}

// ---------------------------------------------------------------------------

PanneauEditionDicoPersoAbs::PanneauEditionDicoPersoAbs(FenDicoPersoAbs *fenetre)
    : PanneauEditionAbs(fenetre != nullptr ? fenetre->DonneContextePerso() : nullptr), fenetre(fenetre)
{
}

// A search still running would deliver to the field of a panel that is gone.
PanneauEditionDicoPersoAbs::~PanneauEditionDicoPersoAbs()
{
    AnnuleRechercheTraduction();
}

// Null when the panel was built without a window. The other methods reach the window's state
// through this and test the result, or rely on an earlier successful Copie.
CtrlFenetreDicoPerso *PanneauEditionDicoPersoAbs::DonneCtrl() const
{
    return fenetre != nullptr ? fenetre->DonneCtrl() : nullptr;
}

// Also null when the current entry is not a personal-dictionary word, because the cast fails, so
// callers need a single test for both cases.
MotModifiableDicoPerso *PanneauEditionDicoPersoAbs::DonneMotCourantDicoPerso() const
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    return ctrl != nullptr ? dynamic_cast<MotModifiableDicoPerso *>(ctrl->DonneMotCourant()) : nullptr;
}

// First step of an edit: the handlers change this detached copy and hand it to Remplace, leaving
// the current word as the old version to compare with. A null result tells the handler to stop. A
// non-null one implies that the window, its controller and the current word exist, which is why
// handlers use them afterwards without testing again.
std::unique_ptr<MotModifiableDicoPerso> PanneauEditionDicoPersoAbs::Copie() const
{
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    // An edit reported while the entry may not change (a protected document,
    // nothing shown) changes nothing.
    if (mot == nullptr || !DonneCtrl()->PeutModifierMotCourant())
        return nullptr;
    return std::make_unique<MotModifiableDicoPerso>(*mot);
}

// Last step of an edit: the copy is moved to the controller and becomes the current word. Pointers
// to the former current word must not be relied on after this, so handlers that go on to refresh
// the display ask for the current word again.
void PanneauEditionDicoPersoAbs::Remplace(std::unique_ptr<MotModifiableDicoPerso> copie)
{
    if (CtrlFenetreDicoPerso *ctrl = DonneCtrl(); ctrl != nullptr && copie && !ctrl->AucunMotCourant())
        ctrl->MetsMotCourant(std::move(copie), true);
}

// Cancels before releasing the search. The candidates are dropped even when no search is running,
// so that AjouteTraductionChoisie cannot pick from the results of an earlier one.
void PanneauEditionDicoPersoAbs::AnnuleRechercheTraduction()
{
    if (rechercheTraduction) {
        rechercheTraduction->Annule();
        rechercheTraduction.reset();
    }
    candidats.clear();
}

// Must run before the attributes are displayed. The remembered values take precedence over the
// word's own, so those of the previous entry would otherwise be applied to this one.
void PanneauEditionDicoPersoAbs::NoteEntreeAffichee(MotModifiable const &mot)
{
    unsigned int const id = mot.DonneIdEntier();
    // An entry is known by its dictionary and its id together: the same id in another dictionary
    // is a different entry. Showing the same entry again keeps the running search and the
    // remembered values.
    if (entreeAffichee && (mot.DonneIdentDico() != dicoAffiche || id != idAffiche)) {
        AnnuleRechercheTraduction();
        valeursRetenues.clear();
    }
    entreeAffichee = true;
    dicoAffiche = mot.DonneIdentDico();
    idAffiche = id;
}

// ---- Showing ----

void PanneauEditionDicoPersoAbs::AfficheMot(MotModifiable *entree)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr)
        return;
    // When the controller has nothing to show, the panel is hidden and its search cancelled,
    // instead of leaving the previous word on screen.
    if (!ctrl->PeutAfficherMotCourant()) {
        Cache();
        return;
    }
    Affiche();
    auto *mot = dynamic_cast<MotModifiableDicoPerso *>(entree);
    // The panel stays visible here, but its controls keep their content when the entry is not a
    // personal-dictionary word.
    if (mot == nullptr || ctrl->AucunMotCourant())
        return;
    NoteEntreeAffichee(*mot);
    mot->RepareSiVide();
    // The controls are filled with signals disconnected, so that setting their values is not
    // reported back as edits by the user. They are connected again only once the last control is
    // filled.
    DeconnecteSignaux();
    MetsActif(ctrl->PeutModifierMotCourant());
    CacheEditeurDefinition(false);
    AfficheLangues(*mot);
    RemplisMenuCategories(*mot);
    AfficheCategorie(*mot);
    AfficheGraphie(*mot);
    uint32_t const trait = CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse();
    // emplace inserts false only when nothing is remembered for this trait; otherwise it leaves
    // the earlier choice in place and returns it.
    bool const retenu = valeursRetenues.emplace(trait, false).first->second;
    // The box says the opposite of the trait. It is ticked only when neither the word nor the
    // remembered value excludes the word from analysis; a remembered true is enough to leave it
    // unticked.
    MetsCaseAnalyse(!mot->DonneMotMoteur().NePasUtiliserPourAnalyse() && !retenu);
    // This may write remembered values back into the word, so it comes before the inflection
    // panels, which are chosen from the engine word.
    AfficheAttributs(*mot);
    ActualisePanneauxFlexion(*mot);
    AfficheDefinition(*mot);
    AfficheTraductions(*mot);
    AfficheMessagesMotCourant();
    ConnecteSignaux();
}

// Once the remembered values are forgotten, the next display takes the attributes from the word
// itself and remembers those.
void PanneauEditionDicoPersoAbs::FermeListesFlottantes()
{
    valeursRetenues.clear();
}

// Clearing entreeAffichee makes the next NoteEntreeAffichee skip its comparison with the entry
// that was hidden. Signals stay disconnected until AfficheMot has filled the panel again.
void PanneauEditionDicoPersoAbs::Cache()
{
    AnnuleRechercheTraduction();
    entreeAffichee = false;
    DeconnecteSignaux();
    EffaceMessages();
    MasquePanneau();
}

void PanneauEditionDicoPersoAbs::AfficheMessagesMotCourant()
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr || fenetre == nullptr)
        return;
    // An empty list clears the window's messages explicitly, so that a warning that no longer
    // applies does not stay after a correction.
    std::vector<DAlerteInfo> const messages = ctrl->DonneMessagesMotCourant();
    if (messages.empty())
        fenetre->EffaceMessagesPanneau();
    else
        fenetre->AfficheMessagesPanneau(messages);
}

// ---- Edits ----

void PanneauEditionDicoPersoAbs::TraiteCaseAnalyseCochee(bool coche)
{
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    // The box and the trait are opposites: unticking passes coche = false, which sets the trait to
    // true and remembers true. AfficheMot then finds that value and keeps the box unticked.
    copie->MetsNePasUtiliserPourAnalyse(!coche);
    valeursRetenues[CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse()] = !coche;
    Remplace(std::move(copie));
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoPersoAbs::TraiteCategorieModifiee(unsigned int categ)
{
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    // Copie reads the same current word, so a non-null copy also guarantees that mot is not null
    // for the comparison below.
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    copie->MetsCateg(categ);
    // The comparison is made after the setter, on what the word actually holds, not on the value
    // passed in. If the reference category has not moved, the copy is discarded and no new version
    // is made.
    if (copie->DonneCategorieMotReference() == mot->DonneCategorieMotReference())
        return;
    Remplace(std::move(copie));
    // The whole panel is rebuilt through the window, not just the category control, since
    // attributes and inflection panels are worked out from the word.
    fenetre->MetsAJourPanneauEdition();
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoPersoAbs::TraiteLanguesModifiees(unsigned int masque)
{
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    copie->MetsLangues(masque);
    // As for the category, the result of the setter is compared, so choosing the languages already
    // in force makes no new version and no rebuild.
    if (copie->DonneLangues() == mot->DonneLangues())
        return;
    Remplace(std::move(copie));
    fenetre->MetsAJourPanneauEdition();
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoPersoAbs::TraiteDefinitionModifiee(UniChaine const &texte)
{
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    // The text is stored under the language the controller gives for this word, which matters for
    // a bilingual word that has a definition in each. The successful Copie guarantees the
    // controller.
    eLangue const langue = static_cast<eLangue>(DonneCtrl()->DonneLangueMot(*copie));
    copie->MetsDefinitionSaisie(langue, Coupe(texte, kMaxDefinition));
    Remplace(std::move(copie));
    AfficheMessagesMotCourant();
}

// The menu uses the bit values of the language mask, one language at a time. A combination such as
// 6, or 0, therefore gives Invalide.
eLangue PanneauEditionDicoPersoAbs::DonneLangueSelonMenu(unsigned int valeur)
{
    switch (valeur) {
    case 2:
        return eLangue::Francais;
    case 4:
        return eLangue::Anglais;
    case 8:
        return eLangue::Autre;
    default:
        return eLangue::Invalide;
    }
}

void PanneauEditionDicoPersoAbs::TraiteLangueDefinitionModifiee(unsigned int valeur)
{
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    copie->MetsLangueDefinition(DonneLangueSelonMenu(valeur));
    // Signals are cut before the replacement and come back after the definition is shown, so that
    // loading the other language's text is not taken for typing.
    DeconnecteSignaux();
    Remplace(std::move(copie));
    // Asked for again because Remplace has just installed another word object.
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    ActualisePanneauxFlexion(*mot);
    AfficheDefinition(*mot);
    AfficheMessagesMotCourant();
    ConnecteSignaux();
}

void PanneauEditionDicoPersoAbs::TraiteAttributModifie(uint32_t trait, bool valeur)
{
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    // Recorded only after the copy was obtained, so a refused edit leaves no remembered value.
    // AfficheAttributs will give this value precedence over the one the word holds, except for a
    // top-level attribute in category 8.
    valeursRetenues[trait] = valeur;
    copie->MetsValeurDuTrait(trait, valeur);
    Remplace(std::move(copie));
    DeconnecteSignaux();
    // Changing an attribute can change which forms the word has, so the inflection panels are
    // worked out again from the new version.
    ActualisePanneauxFlexion(*DonneMotCourantDicoPerso());
    AfficheMessagesMotCourant();
    ConnecteSignaux();
}

// ---- Spelling ----

void PanneauEditionDicoPersoAbs::DebuteEditionGraphie()
{
    editionGraphieTerminee = false;
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    // A blank new word has engine information but neither spelling nor forms. The flag is only
    // raised here and stays up through the keystrokes that follow, when the word is no longer
    // empty; TermineEditionGraphie lowers it.
    if (!nouveauMotVierge && mot != nullptr && mot->EstNouveau() && mot->DonneMotMoteur().Info() &&
        mot->DonneMotMoteur().FormeN().EstVide() && FormesDe(*mot).EstVide())
        nouveauMotVierge = true;
}

void PanneauEditionDicoPersoAbs::TraiteGraphieModifiee(UniChaine const &texteSaisi)
{
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr || !mot->DonneMotMoteur().Info())
        return;
    // The spelling is one line of the word's own text.
    UniChaine const texte = Coupe(texteSaisi, kMaxDefinition);
    nbk::ChaineN const f0 = mot->DonneForme();
    // Compared after the cut. Stopping here keeps a report of the spelling already held from
    // making a new version or running the inference again.
    if (UniChaine(f0) == texte)
        return;
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    DeconnecteSignaux();
    // The copy takes the new spelling while mot keeps the old one. The steps below need both: the
    // old word to tell which definitions and forms were automatic, the copy to receive the new
    // ones.
    copie->MetsFormeEtInfere(texte);
    unsigned int masque = copie->DonneMotMoteur().Langue();
    // A word with no language falls back on the preferred language, so its definition still has a
    // place to go. Without a context the mask stays 0 and LanguesDefinitions answers Invalide.
    if (masque == 0 && contexte != nullptr)
        masque = DonneMasqueLanguePreferee(*contexte);
    std::vector<eLangue> const langues = LanguesDefinitions(masque);
    if (nouveauMotVierge) {
        // The text differs from the old spelling, yet the word ends up with the same form: the
        // entry brought nothing new, so the spelling edit is closed, which also lowers
        // nouveauMotVierge.
        if (copie->DonneForme() == mot->DonneForme())
            TermineEditionGraphie();
        // While a blank word is being typed its definition simply follows the text, without asking
        // whether it is still generic.
        for (eLangue l : langues)
            copie->MetsDefinition(l, texte);
    } else if (copie->DonneForme() != mot->DonneForme()) {
        // Only a definition that is still generic follows the spelling; one written by the user is
        // kept. The question is put to the old word, whose definition and spelling still belong
        // together.
        for (eLangue l : langues)
            if (mot->DefinitionEstGenerique(l))
                copie->MetsDefinition(l, texte);
        copie->DonneMotMoteur().MetsFormeEtInfere(texte);
        // The merge infers the forms afresh and puts back those the user had changed. It sets the
        // spelling again on the way, which is why the typed text is set once more after it.
        FusionneFormesFlechies(*copie);
        copie->DonneMotMoteur().MetsForme(texte, false, editionGraphieTerminee);
    }
    Remplace(std::move(copie));
    if (MotModifiableDicoPerso *courant = DonneMotCourantDicoPerso()) {
        AfficheGraphie(*courant);
        ActualisePanneauxFlexion(*courant);
        AfficheMessagesMotCourant();
        AfficheDefinition(*courant);
    }
    ConnecteSignaux();
}

// Closes a spelling edit by letting the engine settle the final form. Unlike the other handlers it
// changes the current word in place, with no copy and no new version.
void PanneauEditionDicoPersoAbs::TermineEditionGraphie()
{
    editionGraphieTerminee = true;
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr || !mot->DonneMotMoteur().Info())
        return;
    DeconnecteSignaux();
    CtrlDicoPerso::MotModifiableDicoPerso &moteur = mot->DonneMotMoteur();
    // f0 is kept as a separate string because the next call may change the form. The later steps
    // compare it with f1 to see whether the engine adjusted the spelling.
    UniChaine const f0 = moteur.Forme();
    moteur.MetsForme(f0, true, true);
    UniChaine const f1 = moteur.Forme();
    if (nouveauMotVierge) {
        nouveauMotVierge = false;
        // For a word that started blank, the inference runs again on the settled spelling, since
        // the earlier runs were made on text still being typed.
        moteur.MetsFormeEtInfere(f1);
        AfficheGraphie(*mot);
    } else if (f1 != f0) {
        AfficheGraphie(*mot);
    }
    ActualisePanneauxFlexion(*mot);
    if (f1 != f0) {
        unsigned int masque = moteur.Langue();
        if (masque == 0 && contexte != nullptr)
            masque = DonneMasqueLanguePreferee(*contexte);
        // The word already carries f1, so the test must name f0: a definition is replaced if it
        // was the generic one for the former spelling. Each language in the mask is tested on its
        // own; with mask 6, numbers 1 and 2 are both checked and one may follow while the other
        // stays.
        for (int n = 0; n < 4; ++n)
            if ((masque & (1u << n)) && mot->DefinitionEstGeneriquePour(static_cast<eLangue>(n), f0))
                mot->MetsDefinition(static_cast<eLangue>(n), f1);
        AfficheDefinition(*mot);
        // The word was changed in place, without going through Remplace, so its item in the word
        // list is refreshed explicitly.
        DonneCtrl()->RafraichisItemsMots({mot});
    }
    ConnecteSignaux();
}

// ---- Attributes ----

void PanneauEditionDicoPersoAbs::AfficheAttributs(MotModifiableDicoPerso &mot)
{
    if (attributs == nullptr || contexte == nullptr || !mot.DonneMotMoteur().Info())
        return;
    attributs->Vide();
    // The remembered values are applied to this working copy while the controls are built, and the
    // result is written back to the word in one assignment at the end.
    CtrlDicoPerso::MotModifiableDicoPerso w(mot.DonneMotMoteur());
    rdico::ListeAttributsDicoPerso const liste = contexte->DonneCtrlDicoPerso().AttributsPourMot(w);
    auto valeurDe = [&w](uint32_t t) { return w.ATrait(t) && w.ValeurDuTrait(t) != 0; };
    // Switching an attribute off removes the trait instead of storing 0. valeurDe reads both the
    // same way, as false.
    auto applique = [&w](uint32_t t, bool v) {
        if (v)
            w.MetsValeurDuTrait(t, 1);
        else
            w.RetireValeurDuTrait(t);
    };
    UniChaine const precisions(Localiser(*contexte, CtrlDicoPerso::DonneLibelleSousSection()));
    if (!liste.PreteListe().EstVide()) {
        // Only the first group of the list is displayed; its attributes may each carry a group of
        // sub-attributes.
        rdico::AttributsDicoPerso const &groupe = liste.PreteListe()[0];
        // Starts at 1 because it is decremented before use, which makes the first separator 0.
        int32_t separateur = 1;
        for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs()) {
            uint32_t const t = a.Trait();
            bool v = valeurDe(t);
            auto const retenue = valeursRetenues.find(t);
            // A remembered value wins over the word's and is applied to it, so a choice survives a
            // change that would have dropped the trait. Category 8 is the exception for top-level
            // attributes: there the word's value is taken and replaces the remembered one.
            if (w.Categ() != 8 && retenue != valeursRetenues.end()) {
                v = retenue->second;
                applique(t, v);
            } else {
                valeursRetenues[t] = v;
            }
            // Sub-attributes are attached to their parent by its trait number, or by the
            // separator's number when the parent is a heading.
            int32_t parent = static_cast<int32_t>(t);
            bool const estSeparateur = groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeRubriques;
            switch (groupe.TypeGroupe()) {
            case rdico::AttributsDicoPerso::GroupeExclusif:
                attributs->AjouteBoutonRadio(a, v, false, 0);
                break;
            case rdico::AttributsDicoPerso::GroupeMultiple:
                attributs->AjouteCaseACocher(a, v, false, 0, true);
                break;
            case rdico::AttributsDicoPerso::GroupeRubriques:
                // Separators are numbered 0, -1, -2... so that they never meet a trait.
                --separateur;
                parent = separateur;
                attributs->AjouteSeparateur(a.Etiquette(*contexte), parent);
                break;
            default:
                break;
            }
            rdico::AttributsDicoPerso const &sous = a.SousAttributs();
            bool groupeTitre = false;
            // Under an exclusive choice, three or more sub-attributes get a titled group opened
            // ahead of them, tied to the parent. With two, nothing is opened here, and the kind of
            // sub-group decides below.
            if (groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeExclusif &&
                sous.ListeAttributs().Taille() >= 3) {
                attributs->OuvreGroupeSousAttributs(precisions, t, v);
                groupeTitre = true;
            }
            bool premier = true;
            for (rdico::AttributDicoPerso const &s : sous.ListeAttributs()) {
                uint32_t const ts = s.Trait();
                bool vs;
                // The remembered value takes precedence here too, this time without the exception
                // for category 8.
                if (auto const r = valeursRetenues.find(ts); r != valeursRetenues.end()) {
                    vs = r->second;
                    applique(ts, vs);
                } else {
                    vs = valeurDe(ts);
                    valeursRetenues[ts] = vs;
                }
                switch (sous.TypeGroupe()) {
                case rdico::AttributsDicoPerso::GroupeExclusif:
                    // Sub-attributes that exclude one another need a common group, so the first
                    // one opens it unless the parent already did. Under a separator none is
                    // opened, as the heading plays that part.
                    if (premier && !estSeparateur && !groupeTitre) {
                        attributs->OuvreGroupeSousAttributs(precisions, ts, vs);
                        groupeTitre = true;
                    }
                    attributs->AjouteBoutonRadio(s, vs, true, parent);
                    break;
                case rdico::AttributsDicoPerso::GroupeMultiple:
                    // Inside a titled group the boxes are ordinary members of it; with no such
                    // group, each is added as a lone sub-attribute of its parent.
                    if (groupeTitre)
                        attributs->AjouteCaseACocher(s, vs, true, parent, true);
                    else
                        attributs->AjouteSousAttributUnique(s, vs, parent);
                    break;
                case rdico::AttributsDicoPerso::GroupeRubriques:
                    attributs->AjouteBoutonRadio(s, vs, true, parent);
                    break;
                default:
                    // An unknown kind of group shows nothing.
                    break;
                }
                premier = false;
            }
        }
    }
    attributs->Termine();
    // Writes the applied values into the displayed word itself. This is not an edit: no copy is
    // made and Remplace is not called.
    mot.DonneMotMoteur() = w;
}

// ---- Translations ----

void PanneauEditionDicoPersoAbs::AfficheTraductions(MotModifiableDicoPerso const &mot)
{
    // Emptied before the test, so a section that ends up hidden does not keep the previous word's
    // translations.
    VideTraductions();
    // Translating needs one other language: a bilingual word, mask 6, has none left, and both
    // languages of the pair must be available.
    if (mot.DonneLangues() == 6 || contexte == nullptr || !EstLangueDisponible(*contexte, 2) ||
        !EstLangueDisponible(*contexte, 4)) {
        CacheTraductions();
        return;
    }
    MontreTraductions();
    for (auto const &t : mot.DonneTraductions())
        if (t)
            AjouteTraductionAffichee(*t);
}

void PanneauEditionDicoPersoAbs::LanceRechercheTraduction(UniChaine const &texte)
{
    // One search at a time: the former one is cancelled and its candidates dropped before a new
    // text is searched, even if the checks below then stop the new search.
    AnnuleRechercheTraduction();
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr || contexte == nullptr)
        return;
    // A word of mask 2 is searched in English and any other mask in French.
    // AjouteTraductionChoisie applies the same rule when it accepts a result, so the two must be
    // changed together.
    eLangue const langue = mot->DonneLangues() == 2 ? eLangue::Anglais : eLangue::Francais;
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = langue;
    requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond,
                                                                                 langue, texte);
    // Keeps the list short: at most ten words, with unknown words and phrases left out.
    requete.options.options[rdico::MaxMotsATrouver] = 10;
    requete.options.options[rdico::NePasInclureMotsInconnus] = 1;
    requete.options.options[rdico::NePasInclureLocutions] = 1;
    // A translation is in the other language: the search never moves to the word's own.
    requete.options.ChangementLangueAutoPermis = false;
    requete.options.ChangementLangueAutoActif = false;
    requete.receveur = DonneReceveurTraduction();
    // The search is kept in the member so that a new text, another entry, hiding the panel or
    // destroying it can cancel it.
    rechercheTraduction = CreeRechercheALaFrappeAsync(*contexte, requete);
}

// The results are kept as well as shown, because the choice comes back later as a fragment that
// AjouteTraductionChoisie looks up among them.
void PanneauEditionDicoPersoAbs::RecoisResultatsTraduction(MotsResultats const &resultats)
{
    candidats = resultats;
    AfficheResultatsTraduction(candidats);
}

// True only when a new version with the translation was installed. A choice that no longer matches
// a candidate, or a word that may not change, gives false and leaves the word as it was.
bool PanneauEditionDicoPersoAbs::AjouteTraductionChoisie(UniChaine const &fragment)
{
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr || fragment.EstVide())
        return false;
    eLangue const autre = mot->DonneLangues() == 2 ? eLangue::Anglais : eLangue::Francais;
    // A list may hold null or empty results; they are skipped before the fragment is read.
    auto const trouve = std::find_if(candidats.begin(), candidats.end(), [&](auto const &c) {
        return c && c->motResultat && !c->motResultat->EstVide() &&
               c->motResultat->DonneFragmentEncoday(false) == fragment;
    });
    // A word of the word's own language is no translation of it.
    if (trouve == candidats.end() || (*trouve)->motResultat->DonneLangue() != autre)
        return false;
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return false;
    copie->AjouteTraduction((*trouve)->motResultat.get());
    DeconnecteSignaux();
    Remplace(std::move(copie));
    MotModifiableDicoPerso *courant = DonneMotCourantDicoPerso();
    AfficheTraductions(*courant);
    ActualisePanneauxFlexion(*courant);
    AfficheMessagesMotCourant();
    ConnecteSignaux();
    return true;
}

void PanneauEditionDicoPersoAbs::RetireTraductionChoisie(UniChaine const &fragment)
{
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr)
        return;
    // The translation is looked up on the word by its fragment; an unknown fragment ends the
    // method before any copy is made. The result is owned here, so it does not depend on the word
    // that Remplace is about to supersede.
    std::unique_ptr<InterfaceRovavo_MotResultat> const t = mot->DonneTraduction(fragment);
    if (!t)
        return;
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie)
        return;
    DeconnecteSignaux();
    copie->RetireTraduction(t.get());
    Remplace(std::move(copie));
    MotModifiableDicoPerso *courant = DonneMotCourantDicoPerso();
    AfficheTraductions(*courant);
    ActualisePanneauxFlexion(*courant);
    AfficheMessagesMotCourant();
    ConnecteSignaux();
}

// Opens the dictionaries on the translation's text, in the translation's own language. The word
// being edited is not changed, so neither Copie nor the right to modify is involved.
void PanneauEditionDicoPersoAbs::OuvreTraduction(UniChaine const &fragment)
{
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr)
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> const t = mot->DonneTraduction(fragment);
    if (t && Appli::Instance() != nullptr)
        Appli::Instance()->OuvreDictionnaires(1, t->ChaineMot(), nullptr, UniChaine(), 0, UniChaine(),
                                              t->DonneLangue());
}

// ---- Texts ----

UniChaine PanneauEditionDicoPersoAbs::DonneTexteFormeFlechie(uint8_t type) const
{
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr)
        return {};
    // If several forms share the type, the first in the list is returned. A type the word lacks
    // gives an empty text, the same as having no current word.
    for (rdico::InfoFormeFlechieDicoPerso const &f : FormesDe(*mot))
        if (f.Type() == type)
            return UniChaine(f.Forme());
    return {};
}

UniChaine PanneauEditionDicoPersoAbs::DonneTexteDefinitionDe(InterfaceRovavo_MotResultat const &mot)
{
    return Tr(Tx::kDefinitionDe).Remplace(UniChaine(u"{1}"), mot.ChaineMot());
}

UniChaine PanneauEditionDicoPersoAbs::DonneLibelleAjouterTraduction() { return Tr(Tx::kAjouterTraduction); }
UniChaine PanneauEditionDicoPersoAbs::DonneLibelleTraductions() { return Tr(Tx::kTraductions); }
UniChaine PanneauEditionDicoPersoAbs::DonneIndicatifGraphie() { return Tr(Tx::kEntrerNouveauMot); }

UniChaine PanneauEditionDicoPersoAbs::DonneInfobulleCategorie() const
{
    return contexte != nullptr ? UniChaine(Localiser(*contexte, CtrlDicoPerso::DonneExplicationControleCateg()))
                               : UniChaine();
}

UniChaine PanneauEditionDicoPersoAbs::DonneInfobulleLangue() const
{
    return contexte != nullptr ? UniChaine(Localiser(*contexte, CtrlDicoPerso::DonneExplicationControleLangue()))
                               : UniChaine();
}

UniChaine PanneauEditionDicoPersoAbs::DonneLibelleDefinition() const
{
    return contexte != nullptr ? UniChaine(Localiser(*contexte, CtrlDicoPerso::DonneLibelleDefinition()))
                               : UniChaine();
}

UniChaine PanneauEditionDicoPersoAbs::DonneLibelleFlexions() const
{
    return contexte != nullptr ? UniChaine(Localiser(*contexte, CtrlDicoPerso::DonneLibelleFlexions())) : UniChaine();
}

// ---- Inflections ----

Bouton PanneauEditionDicoPersoAbs::DonneBoutonSelectionPourFormes(rdico::PanneauFlexions const &description,
                                                                  Flexions const &formes)
{
    // Picks the button that best describes the forms a word already has. A panel without buttons
    // gives a default one, whose selection the other methods treat as empty.
    auto const &boutons = description.BoutonsSelection();
    if (boutons.EstVide())
        return Bouton();
    std::set<uint8_t> p;
    for (rdico::InfoFormeFlechieDicoPerso const &f : formes)
        p.insert(f.Type());
    struct Paire {
        std::size_t rang;
        std::set<uint8_t> s;
    };
    // Selections become sets so that order and repeats do not count in the comparison; rang
    // remembers the place in the original list, which sorting would lose.
    std::vector<Paire> paires;
    for (std::size_t i = 0; i < boutons.Taille(); ++i) {
        auto const &sel = boutons[i].Selection();
        paires.push_back({i, std::set<uint8_t>(sel.begin(), sel.end())});
    }
    auto communs = [&p](std::set<uint8_t> const &s) {
        return std::count_if(s.begin(), s.end(), [&p](uint8_t t) { return p.count(t) != 0; });
    };
    // Stable: of two buttons with the same selection, the first wins.
    std::stable_sort(paires.begin(), paires.end(), [&](Paire const &a, Paire const &b) {
        // An exact match comes first, then the most types in common, then the larger selection,
        // then set order. For forms 1 and 2, a button {1, 2} beats {1, 2, 3}; without it, {1, 2,
        // 3} shares two types and beats {1}, which shares one. For a form 5 alone, {1} and {1, 2}
        // share nothing and the larger wins.
        bool const ea = a.s == p;
        bool const eb = b.s == p;
        if (ea != eb)
            return ea;
        auto const ca = communs(a.s);
        auto const cb = communs(b.s);
        if (ca != cb)
            return ca > cb;
        if (a.s.size() != b.s.size())
            return a.s.size() > b.s.size();
        return a.s < b.s;
    });
    return boutons[paires.front().rang];
}

void PanneauEditionDicoPersoAbs::ActualisePanneauxFlexion(MotModifiableDicoPerso const &mot)
{
    if (!mot.DonneMotMoteur().Info())
        return;
    // One panel at most is shown for a word. The others are hidden first, then the selection
    // decides which fields appear, and last the forms fill them.
    uint8_t const sorte = mot.DonneMotMoteur().PanneauFlexions();
    for (uint8_t s : PreparePanneauxFlexion(mot))
        if (s != sorte)
            if (PanneauFlexionAbs *p = DonnePanneauFlexion(s))
                p->MetsVisible(false);
    AfficheSelectionFlexions(mot);
    AfficheFormesFlechies(mot);
}

void PanneauEditionDicoPersoAbs::AfficheSelectionFlexions(MotModifiableDicoPerso const &mot)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr || ctrl->AucunMotCourant() || !mot.DonneMotMoteur().Info())
        return;
    PanneauFlexionAbs *p = DonnePanneauFlexion(mot.DonneMotMoteur().PanneauFlexions());
    if (p == nullptr)
        return;
    // Shown at once, then hidden again at the end if its description has neither buttons nor
    // inflections to offer.
    p->MetsVisible(true);
    rdico::PanneauFlexions const &description = p->DonneDescription();
    Bouton const bouton = description.BoutonsSelection().EstVide()
                              ? Bouton()
                              : DonneBoutonSelectionPourFormes(description, FormesDe(mot));
    // A description may list a type more than once; each is passed on a single time, in the
    // panel's order.
    std::vector<uint8_t> types;
    for (rdico::PanneauFlexions::Flexion const &f : description.Flexions())
        if (std::find(types.begin(), types.end(), f.Type()) == types.end())
            types.push_back(f.Type());
    p->AppliqueSelection(types, bouton, true);
    if (description.BoutonsSelection().EstVide() && description.Flexions().EstVide())
        p->MetsVisible(false);
}

void PanneauEditionDicoPersoAbs::AfficheFormesFlechies(MotModifiableDicoPerso const &mot)
{
    if (!mot.DonneMotMoteur().Info())
        return;
    PanneauFlexionAbs *p = DonnePanneauFlexion(mot.DonneMotMoteur().PanneauFlexions());
    if (p == nullptr)
        return;
    rdico::PanneauFlexions const &description = p->DonneDescription();
    Flexions const formes = FormesDe(mot);
    Bouton const bouton = DonneBoutonSelectionPourFormes(description, formes);
    // Starts as the types the chosen button expects. Those that receive a form are struck out, and
    // the rest must be emptied, or they would keep the previous word's text. With a selection of
    // 1, 2, 3 and forms of types 1 and 3, field 2 is emptied.
    std::vector<uint8_t> restants(bouton.Selection().begin(), bouton.Selection().end());
    // A new word with no selection has nothing that says which fields to expect, so each type of
    // the panel is taken.
    if (mot.EstNouveau() && restants.empty())
        for (rdico::PanneauFlexions::Flexion const &f : description.Flexions())
            restants.push_back(f.Type());
    for (rdico::InfoFormeFlechieDicoPerso const &f : formes) {
        p->MetsTexteFlexion(UniChaine(f.Forme()), f.Type());
        restants.erase(std::remove(restants.begin(), restants.end(), f.Type()), restants.end());
    }
    // A type may be repeated in the selection or the description; its field is emptied once.
    std::vector<uint8_t> vides;
    for (uint8_t t : restants)
        if (std::find(vides.begin(), vides.end(), t) == vides.end())
            vides.push_back(t);
    for (uint8_t t : vides)
        p->MetsTexteFlexion(UniChaine(), t);
}

void PanneauEditionDicoPersoAbs::TraiteSelectionFlexionsModifiee(Bouton const &bouton)
{
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie || !mot->DonneMotMoteur().Info())
        return;
    std::vector<unsigned char> const types(bouton.Selection().begin(), bouton.Selection().end());
    // The copy is first reduced to the types of the button; the comparison below then works
    // between this copy and the untouched current word.
    copie->MetsTypesFormesFlechies(types);
    DeconnecteSignaux();
    // Only a word whose forms change with the button's configuration takes
    // the converted forms; the others keep those the types just kept.
    Flexions differentes;
    if (mot->DonneMotMoteur().CompareFlexions(copie->DonneMotMoteur(), differentes))
        copie->MetsFormesFlechies(EnVecteur(differentes));
    Remplace(std::move(copie));
    if (MotModifiableDicoPerso *courant = DonneMotCourantDicoPerso()) {
        AfficheGraphie(*courant);
        ActualisePanneauxFlexion(*courant);
        AfficheMessagesMotCourant();
    }
    ConnecteSignaux();
}

void PanneauEditionDicoPersoAbs::TraiteFormeFlechieModifiee(UniChaine const &texte, uint8_t type)
{
    if (DonneMotCourantDicoPerso() == nullptr)
        return;
    // Closes any spelling edit first. It can change the current word in place, so the word is
    // fetched and copied only afterwards, and f0 below is the settled spelling.
    TermineEditionGraphie();
    MotModifiableDicoPerso *mot = DonneMotCourantDicoPerso();
    std::unique_ptr<MotModifiableDicoPerso> copie = Copie();
    if (!copie || !mot->DonneMotMoteur().Info())
        return;
    nbk::ChaineN const f0 = mot->DonneForme();
    copie->MetsFormeFlechie(type, Coupe(texte, kMaxDefinition));
    nbk::ChaineN const f1 = copie->DonneForme();
    // The copy is given up and the new spelling goes through TraiteGraphieModifiee, so that
    // definitions and the other forms follow exactly as if it had been typed in the spelling
    // field.
    if (f1 != f0) {
        // The form that gives the written form: a change of spelling.
        copie.reset();
        TraiteGraphieModifiee(UniChaine(f1));
        return;
    }
    DeconnecteSignaux();
    Flexions differentes;
    if (mot->DonneMotMoteur().CompareFlexions(copie->DonneMotMoteur(), differentes)) {
        copie->MetsFormesFlechies(EnVecteur(differentes));
        // The spelling has not moved, but it is set again after the list of forms was replaced.
        // The last argument is true here, since TermineEditionGraphie has just raised the flag.
        copie->DonneMotMoteur().MetsForme(UniChaine(f1), false, editionGraphieTerminee);
    }
    Remplace(std::move(copie));
    if (MotModifiableDicoPerso *courant = DonneMotCourantDicoPerso()) {
        AfficheGraphie(*courant);
        ActualisePanneauxFlexion(*courant);
        AfficheMessagesMotCourant();
    }
    ConnecteSignaux();
}

// Combines the forms inferred from the copy's new spelling with those the user had changed on the
// current word. It must run while the current word is still the old version, that is before
// Remplace.
void PanneauEditionDicoPersoAbs::FusionneFormesFlechies(MotModifiableDicoPerso &copie)
{
    MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
    if (mot == nullptr || !mot->DonneMotMoteur().Info() || !copie.DonneMotMoteur().Info())
        return;
    Flexions const h = FormesDe(*mot);
    // A throwaway copy is inferred again from the old spelling, which gives the forms to measure
    // the user's changes against without touching the current word.
    MotModifiableDicoPerso ancien(*mot);
    ancien.MetsFormeEtInfere(UniChaine(mot->DonneMotMoteur().FormeN()));
    Flexions const r = FormesDe(ancien);
    // A form counts as entered by hand when the inference has the same type with another text. A
    // type the inference does not produce at all is not counted.
    auto parMain = [&r](rdico::InfoFormeFlechieDicoPerso const &f) {
        return std::any_of(r.begin(), r.end(),
                           [&f](auto const &x) { return x.Type() == f.Type() && x.Forme() != f.Forme(); });
    };
    UniChaine const n = copie.DonneMotMoteur().Forme();
    // The forms are cleared first, so that what is read back comes from the new spelling and not
    // from the forms the copy brought along.
    copie.MetsFormesFlechies({});
    copie.MetsFormeEtInfere(n);
    Flexions const inferees = FormesDe(copie);
    std::vector<rdico::InfoFormeFlechieDicoPerso> resultat;
    // With no spelling left there is nothing to infer from: just the hand-made forms remain,
    // without the principal type.
    if (n.EstVide()) {
        uint8_t const principale = mot->DonneMotMoteur().TypeFormeFlechiePrincipale();
        for (rdico::InfoFormeFlechieDicoPerso const &f : h)
            if (parMain(f) && f.Type() != principale)
                resultat.push_back(f);
    } else {
        std::set<uint8_t> typesH;
        for (rdico::InfoFormeFlechieDicoPerso const &f : h)
            typesH.insert(f.Type());
        std::vector<rdico::InfoFormeFlechieDicoPerso> t;
        // The inference may not add types the word did not have, so a selection made with a button
        // survives a change of spelling. A word with no forms yet takes them all.
        for (rdico::InfoFormeFlechieDicoPerso const &f : inferees)
            if (h.EstVide() || typesH.count(f.Type()) != 0)
                t.push_back(f);
        std::stable_sort(t.begin(), t.end(), [](auto const &a, auto const &b) { return a.Type() < b.Type(); });
        bool const ancienVide = mot->DonneMotMoteur().FormeN().EstVide();
        std::set<uint8_t> remplaces;
        for (rdico::InfoFormeFlechieDicoPerso const &f : h) {
            bool const dansT =
                std::any_of(t.begin(), t.end(), [&f](auto const &x) { return x.Type() == f.Type(); });
            // A former form is kept if the new inference has its type and it was either hand-made
            // or entered before there was a spelling. Say the old word had 1 "chat" and 2
            // "chattes", where the inference gave "chats", and the new one gives 1 "rat" and 2
            // "rats": the result is 2 "chattes", then 1 "rat".
            if (dansT && (ancienVide || parMain(f))) {
                resultat.push_back(f);
                remplaces.insert(f.Type());
            }
        }
        // The remaining types take their inferred form; those already kept are skipped so that no
        // type gets both texts.
        for (rdico::InfoFormeFlechieDicoPerso const &f : t)
            if (remplaces.count(f.Type()) == 0)
                resultat.push_back(f);
    }
    Flexions liste;
    for (rdico::InfoFormeFlechieDicoPerso const &f : resultat)
        liste.Ajoute(f);
    // Set on the engine word as a complete list, replacing the freshly inferred forms; an empty
    // list leaves it without forms.
    copie.DonneMotMoteur().MetsFormesFlechies(liste);
}
