// The alert-rule panel's logic: showing a rule, its edits as new versions of
// the rule, the trigger and correction searches, and the forms list.

#include <algorithm>
#include <string>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace Tx = textes_fen_dico_perso;

namespace {

// Turns a text identifier from Tx into the string to show. The labels and tooltips of this panel
// go through it, so none of them is kept in a field and each request translates again.
UniChaine Tr(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

// The explanation editor holds at most this many characters; a longer text
// reported by a field that failed to cut it is cut here.
constexpr int kMaxExplication = 500;

// Cut at the limit, never between the two halves of a surrogate pair.
UniChaine Coupe(UniChaine const &texte, int max)
{
    // A text of exactly max units is returned whole; only a longer one is cut. max has to be at
    // least 1, because the code below reads the unit at max - 1.
    if (texte.Longueur() <= max)
        return texte;
    int fin = max;
    char16_t const dernier = texte.Texte()[static_cast<std::size_t>(fin - 1)];
    // A high surrogate as the last kept unit would lose its low half, so one unit less is kept.
    // With max 500 and a pair at indexes 499 and 500, unit 499 is a high surrogate, fin drops to
    // 499 and the whole pair goes.
    if (dernier >= 0xD800 && dernier <= 0xDBFF)
        --fin;
    return texte.SousChaine(0, fin);
}

// One item of the forms list: what its identifier designates.
struct ItemFormes {
    // Tells which of the other fields count: Variante uses valeur alone, Flexion uses code alone,
    // and FormeDeFlexion needs both, since the same form can belong to several inflections.
    enum Sorte { Variante, Flexion, FormeDeFlexion } sorte;
    // Given out in sequence by DonnePlanFormes and valid for that plan only. It must not be
    // stored, as another rule, or other possible forms, shifts the numbers.
    int32_t identifiant;
    nbk::ChaineN valeur; // the variant or the form
    uint16_t code;       // the inflection
};

// What the forms list offers for one rule, with the possible values it was computed from. The two
// flags say whether each section has a choice to offer; when both are false, items stays empty.
// ConstruisListeFormes draws the rows from it and TraiteCocheModifiee finds a clicked row in it.
struct PlanFormes {
    std::vector<nbk::ChaineN> variantes;
    AlertePerso::FlexionsPossibles flexions;
    std::vector<uint16_t> codes; // in the rule's inflection order
    bool avecVariantes = false;
    bool avecFlexions = false;
    std::vector<ItemFormes> items;
};

// The numbering shared by the list and the checks: only what the list shows
// takes an identifier, from the case identifier plus one.
PlanFormes DonnePlanFormes(MotModifiableDicoAlerte const &regle, int32_t identifiantCasse)
{
    // Numbers run on from one section to the next. With a case identifier of 100, two variants
    // take 101 and 102, a first inflection with three forms takes 103 and its forms 104 to 106,
    // and a next inflection with a single form takes 107 alone.
    PlanFormes plan;
    plan.variantes = regle.DonneVariantesPossibles();
    plan.flexions = regle.DonneFlexionsPossibles();
    int32_t suivant = identifiantCasse + 1;
    // A single variant leaves nothing to choose, so it gets neither a row nor a number. The same
    // threshold of two applies to the inflections below, and ADesChoixDeFormes repeats both tests,
    // so the three must change together.
    plan.avecVariantes = plan.variantes.size() >= 2;
    if (plan.avecVariantes)
        for (nbk::ChaineN const &v : plan.variantes)
            plan.items.push_back({ItemFormes::Variante, suivant++, v, 0});
    plan.avecFlexions = plan.flexions.size() >= 2;
    if (plan.avecFlexions) {
        for (auto const &[code, formes] : plan.flexions)
            plan.codes.push_back(code);
        // The order decides the numbers, so it has to come out the same on every call for the same
        // rule. The stable sort keeps inflections that the rule ranks equally in the order in
        // which the container gave them.
        std::stable_sort(plan.codes.begin(), plan.codes.end(),
                         [&regle](uint16_t a, uint16_t b) { return regle.CompareOrdreFlexions(a, b); });
        for (uint16_t code : plan.codes) {
            // The codes were read from this same container, so the lookup finds an existing entry
            // and adds none.
            std::vector<nbk::ChaineN> const &formes = plan.flexions[code];
            if (formes.empty())
                continue;
            // The inflection comes before its own forms, and ConstruisListeFormes relies on this:
            // it remembers the state of the last inflection seen and applies it to the form rows
            // that follow.
            plan.items.push_back({ItemFormes::Flexion, suivant++, nbk::ChaineN(), code});
            // An inflection with one form is fully decided by its own box, so the form gets no
            // item. ConstruisListeFormes shows that form as plain text instead.
            if (formes.size() >= 2)
                for (nbk::ChaineN const &f : formes)
                    plan.items.push_back({ItemFormes::FormeDeFlexion, suivant++, f, code});
        }
    }
    return plan;
}

// A checkable item of the forms list: no label of its own, its value shown.
rdico::AttributDicoPerso ItemListe(int32_t identifiant, UniChaine const &valeur)
{
    return rdico::AttributDicoPerso(ChaineLocalisable(), static_cast<uint32_t>(identifiant), 0, ChaineLocalisable(),
                                    valeur);
}

} // namespace

PanneauAlerteAbs::~PanneauAlerteAbs() = default;
SousPanneauAttributsAbs::~SousPanneauAttributsAbs() = default;
PanneauEditionAbs::~PanneauEditionAbs() = default;

// A null window is accepted and gives a null context. This is why the methods here test
// DonneCtrl() and contexte before using them, rather than counting on a complete window.
PanneauEditionDicoAlerteAbs::PanneauEditionDicoAlerteAbs(FenDicoPersoAbs *fenetre)
    : PanneauEditionAbs(fenetre != nullptr ? fenetre->DonneContextePerso() : nullptr), fenetre(fenetre)
{
}

// A search still running would deliver to the fields of a panel that is gone.
PanneauEditionDicoAlerteAbs::~PanneauEditionDicoAlerteAbs()
{
    AnnuleRecherches();
}

CtrlFenetreDicoPerso *PanneauEditionDicoAlerteAbs::DonneCtrl() const
{
    return fenetre != nullptr ? fenetre->DonneCtrl() : nullptr;
}

// Gives null when there is no window or controller, and also when the current entry is not an
// alert rule, since the cast then fails. A non-null result therefore proves that DonneCtrl() is
// non-null too, which Copie relies on. The panel does not own the pointer.
MotModifiableDicoAlerte *PanneauEditionDicoAlerteAbs::DonneAlerteCourante() const
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    return ctrl != nullptr ? dynamic_cast<MotModifiableDicoAlerte *>(ctrl->DonneMotCourant()) : nullptr;
}

// First half of every edit: the current rule is never changed in place, a copy is changed and
// handed to Remplace. A null result means that no edit is allowed now, and callers must stop
// there.
std::unique_ptr<MotModifiableDicoAlerte> PanneauEditionDicoAlerteAbs::Copie() const
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    // An edit reported while the entry may not change (a protected document,
    // nothing shown) changes nothing.
    if (regle == nullptr || !ctrl->PeutModifierMotCourant())
        return nullptr;
    return std::make_unique<MotModifiableDicoAlerte>(*regle);
}

// Second half of an edit: gives the changed copy to the controller as the current entry. On false
// the copy is dropped and nothing has changed. After true, a rule pointer taken earlier designates
// the previous version, so callers ask for the current entry again before they show anything.
bool PanneauEditionDicoAlerteAbs::Remplace(std::unique_ptr<MotModifiableDicoAlerte> copie)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (!copie || ctrl == nullptr || ctrl->AucunMotCourant())
        return false;
    ctrl->MetsMotCourant(std::move(copie), true);
    return true;
}

void PanneauEditionDicoAlerteAbs::AnnuleRecherches()
{
    // Each search is told to stop before its handle is released. The handle is then null, so a
    // second call does nothing and a null handle means that no search is held.
    if (rechercheDeclencheur) {
        rechercheDeclencheur->Annule();
        rechercheDeclencheur.reset();
    }
    if (rechercheCorrection) {
        rechercheCorrection->Annule();
        rechercheCorrection.reset();
    }
}

void PanneauEditionDicoAlerteAbs::NoteEntreeAffichee(MotModifiable const &mot)
{
    // An entry is recognised by its dictionary and its identifier together, because the same
    // identifier in another dictionary is another entry. Showing the same entry again, as after an
    // edit, keeps a running search, while moving to another one ends it so that its results do not
    // reach the wrong rule.
    unsigned int const id = mot.DonneIdEntier();
    if (entreeAffichee && (mot.DonneIdentDico() != dicoAffiche || id != idAffiche))
        AnnuleRecherches();
    entreeAffichee = true;
    dicoAffiche = mot.DonneIdentDico();
    idAffiche = id;
}

// ---- Showing ----

void PanneauEditionDicoAlerteAbs::AfficheMot(MotModifiable *mot)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr)
        return;
    // Hiding goes through Cache, which also ends the searches and forgets which entry was shown.
    if (!ctrl->PeutAfficherMotCourant()) {
        Cache();
        return;
    }
    Affiche();
    // When the entry is of another kind or there is none, the panel is visible but its fields keep
    // their contents and the signals stay as they were.
    auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(mot);
    if (regle == nullptr || ctrl->AucunMotCourant())
        return;
    NoteEntreeAffichee(*regle);
    // Filling a field could otherwise be reported as if the user had typed in it, and each such
    // report would make a new version of the rule. The signals stay off until every field is
    // filled, so a new display step belongs between here and ConnecteSignaux.
    DeconnecteSignaux();
    MetsActif(ctrl->PeutModifierMotCourant());
    AfficheTypeAlerte(*regle);
    AfficheExplication(*regle);
    AfficheDeclencheur(*regle);
    ActualiseLangue(*regle);
    AfficheMotCorrection(*regle);
    AfficheTexteCorrection(*regle);
    AfficheTitre(*regle);
    ConstruisListeFormes();
    AfficheMessagesMotCourant();
    AfficheExemples();
    AfficheDeclencheursSupp(*regle);
    ConnecteSignaux();
    // The focus moves to the trigger only for a new rule whose trigger is still empty. An existing
    // rule, or a new one already filled, keeps the focus where the user has it.
    if (regle->EstNouveau() && regle->DonneForme().EstVide())
        MetsFocusSurForme(UniChaine());
}

void PanneauEditionDicoAlerteAbs::Cache()
{
    AnnuleRecherches();
    // Without this, the next entry shown would be compared with the one that was hidden.
    // NoteEntreeAffichee now takes it as a first display.
    entreeAffichee = false;
    DeconnecteSignaux();
    EffaceMessages();
    MasquePanneau();
}

void PanneauEditionDicoAlerteAbs::AnnuleRechercheDeclencheur()
{
    if (rechercheDeclencheur) {
        rechercheDeclencheur->Annule();
        rechercheDeclencheur.reset();
    }
}

void PanneauEditionDicoAlerteAbs::AnnuleRechercheCorrection()
{
    if (rechercheCorrection) {
        rechercheCorrection->Annule();
        rechercheCorrection.reset();
    }
}

// Lets the edit methods end a search by naming its field, so that they don't handle the two
// handles themselves.
void PanneauEditionDicoAlerteAbs::AnnuleRecherche(int32_t genre)
{
    if (genre == ChampDeclencheur)
        AnnuleRechercheDeclencheur();
    else if (genre == ChampCorrectionMot)
        AnnuleRechercheCorrection();
}

void PanneauEditionDicoAlerteAbs::AfficheMotCorrection(MotModifiableDicoAlerte const &regle)
{
    MetsTexteChampCorrectionMot(UniChaine(regle.DonneFormeCorrection()));
    AfficheMessagesMotCourant();
}

// Called after an edit, while the panel reports edits: the default
// explanation that follows the correction must not come back as typed text.
void PanneauEditionDicoAlerteAbs::ActualiseExplication()
{
    if (MotModifiableDicoAlerte *regle = DonneAlerteCourante()) {
        DeconnecteSignaux();
        AfficheExplication(*regle);
        ConnecteSignaux();
    }
}

void PanneauEditionDicoAlerteAbs::AfficheDeclencheur(MotModifiableDicoAlerte const &regle)
{
    MetsTexteChampDeclencheur(UniChaine(regle.DonneForme()));
    // The choice of forms wins over the kind of rule: a textual rule with two possible variants
    // gets kAfficher, not kSurDetectionTexte. The label depends on the current rule through
    // ADesChoixDeFormes, so the rule passed in has to be the current one.
    char const *libelle = ADesChoixDeFormes()         ? Tx::kAfficher
                          : regle.EstRegleTextuelle() ? Tx::kSurDetectionTexte
                                                      : Tx::kSurDetectionMot;
    MetsTitreAffichage(Tr(libelle));
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoAlerteAbs::AfficheTexteCorrection(MotModifiableDicoAlerte const &regle)
{
    MetsTexteChampCorrectionTexte(UniChaine(regle.DonneFormeCorrection()));
    AfficheMessagesMotCourant();
}

// Takes every set of results, whatever the text or the count, which is why the parameters have no
// names.
bool PanneauEditionDicoAlerteAbs::AccepteResultats(UniChaine const &, MotsResultats const &, int)
{
    return true;
}

void PanneauEditionDicoAlerteAbs::ActualiseLangue(MotModifiableDicoAlerte const &regle)
{
    // The second argument is true only for a textual rule that already has a trigger; a word rule
    // and an empty textual rule both give false.
    AfficheLangue(regle.DonneLangues(), regle.EstRegleTextuelle() && !regle.DonneForme().EstVide());
}

void PanneauEditionDicoAlerteAbs::AfficheMessagesMotCourant()
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr)
        return;
    std::vector<DAlerteInfo> const messages = ctrl->DonneMessagesMotCourant();
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (messages.empty() || regle == nullptr) {
        EffaceMessages();
        return;
    }
    std::vector<UniChaine> problemes;
    // A rule that already exists and fails its validation is shown with state 7 in place of its
    // own. A new rule keeps its own state without being validated, because the first test ends the
    // condition. The problems collected are not shown here; the messages come from the controller.
    unsigned char const etat = regle->EstNouveau() || regle->EstValide(problemes) ? regle->DonneEtat() : 7;
    AfficheMessages(messages, etat);
}

// ---- Texts ----

UniChaine PanneauEditionDicoAlerteAbs::DonneInfobulle(int32_t genre)
{
    switch (genre) {
    case ChoixLangue:
        return Tr(Tx::kInfobulleLangueRegle);
    case ChampTitre:
        return Tr(Tx::kInfobulleTitre);
    case ChoixAlerte:
        return Tr(Tx::kInfobulleAlerte);
    case ChoixCorrectionTexte:
    case ChoixCorrectionMot:
        return Tr(Tx::kInfobulleCorrection);
    default:
        return {};
    }
}

UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleChoix(int32_t genre)
{
    if (genre == ChoixAlerte)
        return Tr(Tx::kChoixAlerte);
    if (genre == ChoixCorrectionTexte || genre == ChoixCorrectionMot)
        return Tr(Tx::kChoixCorrection);
    return {};
}

UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleTitre() { return Tr(Tx::kLibelleTitre); }
UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleExplication() { return Tr(Tx::kLibelleExplication); }
UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleExemples() { return Tr(Tx::kExemples); }
UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleDeclencheursSupp() { return Tr(Tx::kDeclencheursSupp); }
UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleTextuel() { return Tr(Tx::kTextuel); }
UniChaine PanneauEditionDicoAlerteAbs::DonneIndicatifDeclencheur() { return Tr(Tx::kIndicatifDeclencheur); }
UniChaine PanneauEditionDicoAlerteAbs::DonneIndicatifCorrection() { return Tr(Tx::kIndicatifCorrection); }

UniChaine PanneauEditionDicoAlerteAbs::DonneLibelleTypeExemple(int type)
{
    return Tr(type == AlertePerso::kExempleNegatif ? Tx::kIncorrect : Tx::kCorrect);
}

UniChaineFormatee PanneauEditionDicoAlerteAbs::DonneChaineTextuelle(UniChaine const &texte)
{
    return UniChaineFormatee(texte, UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleGras,
                             UniChaineFormatee::kTailleNormale);
}

// Builds the text of a field from the current rule: the form, then its category when there is one.
// With gras, the form "chat" and the category "n" give "<b>chat</b>, n"; without a category they
// give "<b>chat</b>". An empty form gives an empty text even if a category is known.
UniChaine PanneauEditionDicoAlerteAbs::DonneTexteAffiche(int32_t genre, bool gras, bool encodeHtml) const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    UniChaine f;
    UniChaine g;
    if (regle != nullptr) {
        if (genre == ChampDeclencheur) {
            f = UniChaine(regle->DonneForme());
            g = UniChaine(regle->DonneCategAbregee());
        } else if (genre == ChampCorrectionTexte) {
            f = UniChaine(regle->DonneFormeCorrection());
        } else if (genre == ChampCorrectionMot) {
            f = UniChaine(regle->DonneFormeCorrection());
            g = UniChaine(regle->DonneCategCorrection());
        }
    }
    if (f.EstVide())
        return {};
    // The form is encoded before it enters the pattern. Encoding the finished text instead would
    // also turn the <b> tags of the pattern into visible characters.
    if (encodeHtml)
        f.EncodeCaracteresReservesHTML();
    UniChaine texte(g.EstVide() ? (gras ? u"<b>{1}</b>" : u"{1}") : (gras ? u"<b>{1}</b>, {2}" : u"{1}, {2}"));
    // {2} first: the form may itself hold "{2}".
    texte.Remplace(UniChaine(u"{2}"), g);
    texte.Remplace(UniChaine(u"{1}"), f);
    return texte;
}

bool PanneauEditionDicoAlerteAbs::ControleEstVisible(int32_t genre) const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return true;
    // One pair of correction controls shows at a time: the word pair for a replacement by a word,
    // the text pair for every other type, verification and no choice included. Without a rule, all
    // controls count as visible.
    bool const parMot = regle->DonneTypeAlerte() == kTypeAlertePersoRemplacementMot;
    if (genre == ChampCorrectionTexte || genre == ChoixCorrectionTexte)
        return !parMot;
    if (genre == ChampCorrectionMot || genre == ChoixCorrectionMot)
        return parMot;
    return true;
}

// An identifier that is not one of the three choices gives kTypeAlertePersoNonChoisi, a value that
// TraiteTypeAlerteModifie ignores.
eTypeAlertePerso PanneauEditionDicoAlerteAbs::DonneTypeAlerteSelonChoix(int32_t genre)
{
    switch (genre) {
    case ChoixAlerte:
        return kTypeAlertePersoVerification;
    case ChoixCorrectionTexte:
        return kTypeAlertePersoRemplacementTexte;
    case ChoixCorrectionMot:
        return kTypeAlertePersoRemplacementMot;
    default:
        return kTypeAlertePersoNonChoisi;
    }
}

// Not an exact inverse of DonneTypeAlerteSelonChoix: a rule with no type chosen yet shows the same
// choice as a verification.
int32_t PanneauEditionDicoAlerteAbs::DonneChoixSelonTypeAlerte(eTypeAlertePerso type)
{
    if (type == kTypeAlertePersoRemplacementMot)
        return ChoixCorrectionMot;
    if (type == kTypeAlertePersoRemplacementTexte)
        return ChoixCorrectionTexte;
    return ChoixAlerte;
}

// The first source that answers wins: the rule itself, then the language filter of the window when
// it is not 0, then the preferred language of the context, and French when there is no context.
eLangue PanneauEditionDicoAlerteAbs::DonneLangueMot() const
{
    if (MotModifiableDicoAlerte const *regle = DonneAlerteCourante())
        return static_cast<eLangue>(regle->DonneNoLangue());
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl != nullptr && ctrl->DonneFiltreLangue() != 0)
        return static_cast<eLangue>(ctrl->DonneFiltreLangue());
    return contexte != nullptr ? libparlance::DonneLangueActivePreferee(*contexte) : eLangue::Francais;
}

bool PanneauEditionDicoAlerteAbs::ADesChoixDeFormes() const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return false;
    // Must agree with the thresholds in DonnePlanFormes: this decides whether the title of the
    // list appears, the plan decides whether it has rows.
    return regle->DonneVariantesPossibles().size() >= 2 || regle->DonneFlexionsPossibles().size() >= 2;
}

int64_t PanneauEditionDicoAlerteAbs::DonneNbExemples() const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    // The count is 0 without a rule, so the range tests in MetsExemple, DeplaceExemple and
    // RetireExemple refuse every index in that case. DonneNbDeclencheursSupp serves the additional
    // triggers in the same way.
    return regle != nullptr ? regle->DonneNbExemples() : 0;
}

std::optional<AlertePerso::Exemple> PanneauEditionDicoAlerteAbs::DonneExemple(int64_t i) const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    return regle != nullptr ? regle->DonneExemple(i) : std::nullopt;
}

int64_t PanneauEditionDicoAlerteAbs::DonneNbDeclencheursSupp() const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    return regle != nullptr ? regle->DonneNbDeclencheursSupp() : 0;
}

std::optional<AlertePerso::DeclencheurSupp> PanneauEditionDicoAlerteAbs::DonneDeclencheurSupp(int64_t i) const
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    return regle != nullptr ? regle->DonneDeclencheurSupp(i) : std::nullopt;
}

// ---- Edits ----

void PanneauEditionDicoAlerteAbs::TraiteDeclencheurModifie(UniChaine const &texte, bool rechercheSeulement)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return;
    // A request to search only leaves the rule as it is. Otherwise the text is stored when it
    // differs, and also when it is the same but the rule was triggered by a word: typing over the
    // word makes the rule textual.
    if (rechercheSeulement) {
        LanceRechercheDeclencheur(texte, DonneLangueMot());
    } else if (UniChaine(regle->DonneForme()) != texte || !regle->EstRegleTextuelle()) {
        if (std::unique_ptr<MotModifiableDicoAlerte> copie = Copie()) {
            // A trigger typed as text no longer supports a replacement by a word, so that type
            // falls back to verification. A rule that replaces by text keeps its type.
            copie->MetsDeclencheurTexte(nbk::ChaineN(texte));
            if (copie->DonneTypeAlerte() == kTypeAlertePersoRemplacementMot)
                copie->MetsTypeAlerte(kTypeAlertePersoVerification);
            if (Remplace(std::move(copie)))
                AfficheMot(DonneCtrl()->DonneMotCourant());
        }
    }
    // This comes after the search was started above, so an empty text starts one and ends it at
    // once, leaving no proposals for an empty field.
    if (texte.EstVide())
        AnnuleRecherche(ChampDeclencheur);
    // Any report from the trigger field ends the search of the correction, even when the rule did
    // not change.
    AnnuleRecherche(ChampCorrectionMot);
}

void PanneauEditionDicoAlerteAbs::TraiteCorrectionModifiee(UniChaine const &texte, bool rechercheSeulement)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return;
    // Read before the edit, because the tests below and the change of type depend on the type the
    // rule had when the text was typed.
    eTypeAlertePerso const type = regle->DonneTypeAlerte();
    // A rule that does not replace anything yet has no correction to look up, so the request is
    // handled as an edit and the text is stored.
    if (type != kTypeAlertePersoRemplacementMot && type != kTypeAlertePersoRemplacementTexte)
        rechercheSeulement = false;
    if (rechercheSeulement) {
        LanceRechercheCorrection(texte, regle->DonneLangues() == 2 ? eLangue::Francais : eLangue::Anglais);
    } else if ((type == kTypeAlertePersoRemplacementMot && !texte.EstVide()) ||
               UniChaine(regle->DonneFormeCorrection()) != texte) {
        // Reached when the text differs, or when a non-empty text is typed in a rule that replaces
        // by a word. In the second case the text may equal the word already stored: the new
        // version still matters, because the correction turns from a word into plain text.
        if (std::unique_ptr<MotModifiableDicoAlerte> copie = Copie()) {
            if (type == kTypeAlertePersoRemplacementMot)
                copie->MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
            copie->MetsCorrectionTexte(nbk::ChaineN(texte));
            if (Remplace(std::move(copie))) {
                // The rule obtained at the top is the version before the replacement, so the
                // display must use the new one. Signals are off meanwhile, or the refreshed field
                // would come back as a new correction.
                MotModifiableDicoAlerte *courante = DonneAlerteCourante();
                DeconnecteSignaux();
                AfficheTypeAlerte(*courante);
                AfficheTexteCorrection(*courante);
                ConnecteSignaux();
            }
        }
    }
    if (texte.EstVide()) {
        AnnuleRecherche(ChampCorrectionMot);
        AnnuleRecherche(ChampCorrectionTexte);
    }
    // The default explanation follows the correction, so it is shown again once the correction is
    // settled.
    ActualiseExplication();
    if (MotModifiableDicoAlerte *courante = DonneAlerteCourante())
        AfficheDeclencheursSupp(*courante);
}

void PanneauEditionDicoAlerteAbs::TraiteChoixDeclencheur(UniChaine const &fragment)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr || ctrl->DonneInterfaceRovavo() == nullptr || DonneAlerteCourante() == nullptr)
        return;
    // The decoded word belongs to this method and goes away at its end. MetsMotDeclencheurChoisi
    // therefore gives the rule a clone.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        ctrl->DonneInterfaceRovavo()->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    // A fragment that no longer decodes leaves the trigger as it is.
    if (!mot || mot->EstVide())
        return;
    MetsMotDeclencheurChoisi(mot.get());
    // Needed even though MetsMotDeclencheurChoisi shows the entry after a change: when the chosen
    // word is the one the rule already has, that method returns early, and the field would keep
    // the half-typed text.
    AfficheMot(ctrl->DonneMotCourant());
}

void PanneauEditionDicoAlerteAbs::TraiteChoixCorrection(UniChaine const &fragment)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr || ctrl->DonneInterfaceRovavo() == nullptr || DonneAlerteCourante() == nullptr)
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        ctrl->DonneInterfaceRovavo()->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    if (!mot || mot->EstVide())
        return;
    MetsMotCorrectionChoisi(mot.get());
    // Puts the stored correction back in the field when the chosen word was already the
    // correction. It also refreshes the parts that MetsMotCorrectionChoisi does not redraw, such
    // as the trigger label and the forms list.
    AfficheMot(ctrl->DonneMotCourant());
}

void PanneauEditionDicoAlerteAbs::MetsMotDeclencheurChoisi(InterfaceRovavo_MotResultat const *mot)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (mot == nullptr || regle == nullptr || !regle->MotDeclencheurDiffere(mot))
        return;
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    copie->MetsMotDeclencheur(mot->Clone_unique_ptr());
    eTypeAlertePerso const type = copie->DonneTypeAlerte();
    // A word as trigger makes the rule a replacement by a word, unless the user already has a text
    // correction. With type kTypeAlertePersoRemplacementTexte and the correction "cat", the type
    // stays; with an empty correction, it changes.
    if (type == kTypeAlertePersoVerification || type == kTypeAlertePersoNonChoisi ||
        (type == kTypeAlertePersoRemplacementTexte && copie->DonneFormeCorrection().EstVide()))
        copie->MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
    if (!Remplace(std::move(copie)))
        return;
    AnnuleRecherche(ChampCorrectionMot);
    AfficheMot(DonneCtrl()->DonneMotCourant());
}

// Accepts a null word, which removes the correction word if the rule had one. Null never changes
// the type of the rule.
void PanneauEditionDicoAlerteAbs::MetsMotCorrectionChoisi(InterfaceRovavo_MotResultat const *mot)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return;
    // True for a rule triggered by a word that does not yet replace by a word. A textual rule
    // keeps its type whatever the correction. When this is true, a chosen word makes a new version
    // even if it does not differ from the stored one, since the type still has to change.
    bool const versMot = !regle->EstRegleTextuelle() && regle->DonneTypeAlerte() != kTypeAlertePersoRemplacementMot;
    if (regle->MotCorrectionDiffere(mot) || (mot != nullptr && versMot)) {
        if (std::unique_ptr<MotModifiableDicoAlerte> copie = Copie()) {
            // A word rule corrected by a word: the correction is that word.
            if (versMot && mot != nullptr)
                copie->MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
            copie->MetsMotCorrection(mot != nullptr ? mot->Clone_unique_ptr() : nullptr);
            if (Remplace(std::move(copie))) {
                AnnuleRecherche(ChampDeclencheur);
                MotModifiableDicoAlerte *courante = DonneAlerteCourante();
                DeconnecteSignaux();
                AfficheTypeAlerte(*courante);
                AfficheMotCorrection(*courante);
                ConnecteSignaux();
            }
        }
    }
    ActualiseExplication();
}

void PanneauEditionDicoAlerteAbs::TraiteTypeAlerteModifie(eTypeAlertePerso type)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    // Choosing the type already set makes no new version, and neither does the absence of a
    // choice.
    if (regle == nullptr || type == kTypeAlertePersoNonChoisi || type == regle->DonneTypeAlerte())
        return;
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    copie->MetsTypeAlerte(type);
    if (!Remplace(std::move(copie)))
        return;
    // Both searches were started for the previous type, and their proposals could land in a field
    // that is now hidden.
    AnnuleRecherche(ChampDeclencheur);
    AnnuleRecherche(ChampCorrectionMot);
    AfficheMot(DonneCtrl()->DonneMotCourant());
    AfficheMessagesMotCourant();
    ActualiseExplication();
}

void PanneauEditionDicoAlerteAbs::TraiteLangueModifiee(unsigned int langues)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr || langues == regle->DonneLangues())
        return;
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    copie->MetsLangues(langues);
    if (!Remplace(std::move(copie)))
        return;
    AnnuleRecherche(ChampDeclencheur);
    AnnuleRecherche(ChampCorrectionMot);
    // Only the language display depends on this change, so it is refreshed alone, with the signals
    // off so that setting it does not report another change of language.
    DeconnecteSignaux();
    ActualiseLangue(*DonneAlerteCourante());
    ConnecteSignaux();
}

void PanneauEditionDicoAlerteAbs::TraiteExplicationModifiee(UniChaine const &texteSaisi)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    // Cut before the comparison, so both sides obey the same limit. If 500 characters are stored
    // and the field reports the same 500 followed by three more, the cut text equals the stored
    // one and no new version is made.
    UniChaine const texte = Coupe(texteSaisi, kMaxExplication);
    if (regle == nullptr || UniChaine(regle->DonneDefinition(static_cast<eLangue>(regle->DonneLangue()))) == texte)
        return;
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    copie->MetsExplication(texte, true);
    if (!Remplace(std::move(copie)))
        return;
    AnnuleRecherche(ChampDeclencheur);
    AnnuleRecherche(ChampCorrectionMot);
    ActualiseExplication();
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoAlerteAbs::TraiteTitreModifie(UniChaine const &titre)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    // The field may report a title that did not change; without this test each such report would
    // replace the rule and end the searches.
    if (regle == nullptr || regle->DonneTitre() == titre)
        return;
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    copie->MetsTitre(titre);
    if (!Remplace(std::move(copie)))
        return;
    AnnuleRecherche(ChampDeclencheur);
    AnnuleRecherche(ChampCorrectionMot);
    ActualiseExplication();
    AfficheMessagesMotCourant();
}

void PanneauEditionDicoAlerteAbs::TraiteCocheModifiee(int32_t identifiant, bool coche)
{
    std::unique_ptr<MotModifiableDicoAlerte> copie = Copie();
    if (!copie)
        return;
    if (identifiant == identifiantCasse) {
        copie->MetsRespecteCasse(coche);
    } else {
        // Rebuilds the numbering that ConstruisListeFormes used, from a copy whose possible forms
        // are still those of the list. The lookup must come before any change to the copy, or an
        // identifier could designate another row.
        PlanFormes const plan = DonnePlanFormes(*copie, identifiantCasse);
        auto const item = std::find_if(plan.items.begin(), plan.items.end(),
                                       [identifiant](ItemFormes const &i) { return i.identifiant == identifiant; });
        // An identifier the list does not show designates nothing.
        if (item == plan.items.end())
            return;
        // The variant and inflection calls receive all the possible values from the plan along
        // with the one clicked, so a box is changed with the whole set at hand.
        switch (item->sorte) {
        case ItemFormes::Variante:
            if (coche)
                copie->DonneVariantes().CocheVariante(item->valeur, plan.variantes);
            else
                copie->DonneVariantes().DecocheVariante(item->valeur, plan.variantes);
            break;
        case ItemFormes::Flexion:
            if (coche)
                copie->DonneFlexions().CocheFlexion(item->code, plan.flexions);
            else
                copie->DonneFlexions().DecocheFlexion(item->code, plan.flexions);
            break;
        case ItemFormes::FormeDeFlexion:
            if (coche)
                copie->DonneFlexions().CocheVariantePourFlexion(item->valeur, item->code, plan.flexions);
            else
                copie->DonneFlexions().DecocheVariantePourFlexion(item->valeur, item->code, plan.flexions);
            break;
        }
    }
    if (!Remplace(std::move(copie)))
        return;
    AnnuleRecherche(ChampDeclencheur);
    AnnuleRecherche(ChampCorrectionMot);
    AfficheMessagesMotCourant();
    DeconnecteSignaux();
    // Checking an inflection also affects the rows of its forms, so the whole list is built again
    // instead of the single row. The signals are off because filling the boxes would otherwise
    // report more clicks.
    ConstruisListeFormes();
    ConnecteSignaux();
}

void PanneauEditionDicoAlerteAbs::AjouteDeclencheurSupp(UniChaine const &texte, UniChaine const &correction)
{
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.AjouteDeclencheurSupp(texte, correction); });
}

void PanneauEditionDicoAlerteAbs::MetsDeclencheurSupp(UniChaine const &texte, UniChaine const &correction, int64_t i)
{
    // The index must name an existing trigger: with three of them, 0 to 2 pass and 3 is refused.
    // Adding one goes through AjouteDeclencheurSupp instead.
    if (i < 0 || i >= DonneNbDeclencheursSupp())
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.MetsDeclencheurSupp({texte, correction}, i); });
}

void PanneauEditionDicoAlerteAbs::DeplaceDeclencheurSupp(int64_t de, int64_t vers)
{
    int64_t const n = DonneNbDeclencheursSupp();
    // Both ends must be existing positions, so a move to the end uses n - 1, not n. With three
    // triggers, moving 0 to 2 is accepted and 0 to 3 is ignored.
    if (de < 0 || de >= n || vers < 0 || vers >= n)
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.DeplaceDeclencheurSupp(de, vers); });
}

void PanneauEditionDicoAlerteAbs::RetireDeclencheurSupp(int64_t i)
{
    if (i < 0 || i >= DonneNbDeclencheursSupp())
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.RetireDeclencheurSupp(i); });
}

void PanneauEditionDicoAlerteAbs::AjouteExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte type)
{
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.AjouteExemple(texte, type); });
}

void PanneauEditionDicoAlerteAbs::MetsExemple(UniChaine const &texte, AlertePerso::eTypeExempleAlerte type, int64_t i)
{
    if (i < 0 || i >= DonneNbExemples())
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.MetsExemple({texte, type}, i); });
}

void PanneauEditionDicoAlerteAbs::DeplaceExemple(int64_t de, int64_t vers)
{
    int64_t const n = DonneNbExemples();
    // Same rule as for the additional triggers: de and vers both stay within 0 to n - 1, and with
    // no example nothing can move.
    if (de < 0 || de >= n || vers < 0 || vers >= n)
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.DeplaceExemple(de, vers); });
}

void PanneauEditionDicoAlerteAbs::RetireExemple(int64_t i)
{
    if (i < 0 || i >= DonneNbExemples())
        return;
    ModifieCopie([&](MotModifiableDicoAlerte &copie) { copie.RetireExemple(i); });
}

// ---- Searches ----

void PanneauEditionDicoAlerteAbs::LanceRecherche(int32_t genre)
{
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr)
        return;
    if (genre == ChampDeclencheur)
        LanceRechercheDeclencheur(UniChaine(regle->DonneForme()), DonneLangueMot());
    else if (genre == ChampCorrectionTexte || genre == ChampCorrectionMot)
        LanceRechercheCorrection(UniChaine(regle->DonneFormeCorrection()),
                                 regle->DonneLangues() == 2 ? eLangue::Francais : eLangue::Anglais);
}

void PanneauEditionDicoAlerteAbs::LanceRechercheDeclencheur(UniChaine const &texte, eLangue langue)
{
    // The previous search ends first, even when there is no context to start another, so one
    // trigger search at most is held and its proposals do not mix with those of the new text.
    AnnuleRechercheDeclencheur();
    if (contexte == nullptr)
        return;
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = langue;
    requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(langue);
    // Has to follow the assignment above, which replaces all the options. The search then stays in
    // the language requested for the rule instead of switching by itself.
    requete.options.ChangementLangueAutoActif = false;
    requete.receveur = DonneReceveurDeclencheur();
    // The handle is kept so that a later edit, another entry or the end of the panel can stop the
    // search.
    rechercheDeclencheur = CreeRechercheALaFrappeAsync(*contexte, requete);
}

void PanneauEditionDicoAlerteAbs::LanceRechercheCorrection(UniChaine const &texte, eLangue langue)
{
    AnnuleRechercheCorrection();
    if (contexte == nullptr)
        return;
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = langue;
    requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(langue);
    requete.options.ChangementLangueAutoActif = false;
    // The language switch of the correction is reset before the new search starts, so that a state
    // left by the previous search does not stay beside the new proposals.
    MetsBasculeLangueCorrection(false);
    requete.receveur = DonneReceveurCorrection();
    rechercheCorrection = CreeRechercheALaFrappeAsync(*contexte, requete);
}

// ---- The forms list ----

void PanneauEditionDicoAlerteAbs::ConstruisListeFormes()
{
    // The title is hidden first, so the early return below leaves no title over a list that was
    // not built. It comes back at the end, when the rule has forms to choose.
    AfficheTitreFormes(false, UniChaine());
    MotModifiableDicoAlerte *regle = DonneAlerteCourante();
    if (regle == nullptr || listeFormes == nullptr)
        return;
    listeFormes->Vide();
    // The box shows the state of the rule in both cases, but it can be changed only for a textual
    // rule.
    ActiveControle(CaseRespecterCasse, regle->EstRegleTextuelle());
    CocheControle(CaseRespecterCasse, regle->DonneRespecteCasse());
    PlanFormes const plan = DonnePlanFormes(*regle, identifiantCasse);
    // Groups are numbered from 0 in the order shown: inflections are group 0 when they stand
    // alone, and group 1 when the variants already took 0.
    int32_t groupeFlexions = 0;
    if (plan.avecVariantes) {
        listeFormes->AjouteSeparateur(Tr(Tx::kVariantes), 0);
        groupeFlexions = 1;
    }
    bool groupeOuvert = false;
    AlertePerso::Flexions const &choix = regle->DonneFlexions();
    eLangue const langue = static_cast<eLangue>(regle->DonneNoLangue());
    // State of the inflection last drawn, carried to the rows of its forms. The initial value is
    // not used by them, as an inflection always precedes its forms in the plan.
    bool flexionCochee = true;
    for (ItemFormes const &item : plan.items) {
        switch (item.sorte) {
        case ItemFormes::Variante:
            listeFormes->AjouteCaseACocher(ItemListe(item.identifiant, UniChaine(item.valeur)),
                                           regle->DonneVariantes().VarianteEstCochee(item.valeur), true, 0, true);
            break;
        case ItemFormes::Flexion: {
            // The heading waits for the first inflection row, so it appears once, and not at all
            // when every inflection has an empty list of forms and gives no item.
            if (!groupeOuvert) {
                listeFormes->AjouteSeparateur(Tr(Tx::kFlexions), groupeFlexions);
                groupeOuvert = true;
            }
            flexionCochee = choix.FlexionEstCochee(item.code);
            std::vector<nbk::ChaineN> const &formes = plan.flexions.at(item.code);
            // The value of the row is the code in decimal, so code 12 gives "12". The readable
            // name goes in the text line that follows, and stays empty without a context.
            listeFormes->AjouteCaseACocher(ItemListe(item.identifiant, UniChaine(std::to_string(item.code), UniChaine::kCodageUTF8)),
                                           flexionCochee, true, groupeFlexions, true);
            UniChaine const nom =
                contexte != nullptr
                    ? contexte->DonneAlertesPerso().DonneChaineFlexion(item.code, regle->DonneCategorieMotReference(),
                                                                       langue, static_cast<eTypForme>(2))
                    : UniChaine();
            listeFormes->AjouteTexteLigne(UniChaineFormatee(nom, UniChaineFormatee::kCouleurGrisBis,
                                                            UniChaineFormatee::kStyleAucun,
                                                            UniChaineFormatee::kTailleNormale),
                                          groupeFlexions, flexionCochee);
            // The only form of an inflection has no box of its own in the plan, so it is written
            // here as plain text; with two or more, the next items show them.
            if (formes.size() == 1)
                listeFormes->AjouteTexteLigne(UniChaineFormatee(UniChaine(formes.front()), {}), groupeFlexions,
                                              flexionCochee);
            break;
        }
        case ItemFormes::FormeDeFlexion:
            // A form is checked for this inflection in particular: the same spelling under another
            // inflection has its own row and state. The last argument passes on whether the
            // inflection above is checked.
            listeFormes->AjouteCaseACocher(ItemListe(item.identifiant, UniChaine(item.valeur)),
                                           choix.VarianteEstCocheePourFlexion(item.valeur, item.code), true,
                                           groupeFlexions, flexionCochee);
            break;
        }
    }
    listeFormes->Termine();
    AfficheTitreFormes(ADesChoixDeFormes(), Tr(Tx::kSurDetectionFormes));
}
