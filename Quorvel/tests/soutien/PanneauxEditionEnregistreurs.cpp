/*
 * Stands in for the personal dictionary window's editing panels, keeping in plain fields what real
 * widgets would show. Data flows two ways: the base classes call the display overrides, which
 * record texts, check marks and menus, and a test calls the gesture methods, which pass the user's
 * input to the base handlers. Most gestures do nothing while signals are disconnected, so input
 * cannot arrive while a panel is being filled. The window owns one word panel and one rule panel
 * and forwards each display call to the one matching the selected document type.
 */
#include "Quorvel/tests/soutien/PanneauxEditionEnregistreurs.h"

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace soutien_quorvel {

namespace {

QString Q(UniChaine const &t) { return QString(t); }

} // namespace

// ---- Receiver ----

ReceveurEnregistreur::~ReceveurEnregistreur() = default;

// Only the last delivery is kept, while livraisons counts them, so a test can tell a new empty
// answer from no answer. The callback runs last and is given the stored results, because liste has
// been moved from by then.
void ReceveurEnregistreur::ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats liste)
{
    ++livraisons;
    texte = Q(requete.texte);
    resultats = std::move(liste);
    if (suite)
        suite(requete, resultats);
}

// A null result, or one without a word, gives an empty string, which keeps the positions aligned
// with those of resultats.
QStringList ReceveurEnregistreur::Formes() const
{
    QStringList formes;
    for (auto const &r : resultats)
        formes << (r && r->motResultat ? Q(r->motResultat->ChaineMot()) : QString());
    return formes;
}

// The first result with that form wins when several share it. An empty fragment means that none
// matches; ChoisisCorrection relies on this to try its second receiver.
UniChaine ReceveurEnregistreur::Fragment(QString const &forme) const
{
    for (auto const &r : resultats)
        if (r && r->motResultat && Q(r->motResultat->ChaineMot()) == forme)
            return r->motResultat->DonneFragmentEncoday(false);
    return {};
}

// ---- Attributes ----

namespace {

// The localised label needs both a context and a non-empty localisable label; failing either, the
// attribute's raw datum is shown instead.
QString Libelle(rdico::AttributDicoPerso const &a, ContextePerso const *contexte)
{
    if (contexte != nullptr && !a.EtiquetteLocalisable().Chaine().empty())
        return Q(a.Etiquette(*contexte));
    return Q(a.Donnee());
}

} // namespace

// The call carries no active state for a radio button, so it is recorded as active.
void SousPanneauAttributsEnregistreur::AjouteBoutonRadio(rdico::AttributDicoPerso const &a, bool coche, bool imbrique,
                                                         int32_t parent)
{
    items.push_back({QStringLiteral("radio"), a.Trait(), Libelle(a, contexte), coche, imbrique, parent, true});
}

void SousPanneauAttributsEnregistreur::AjouteCaseACocher(rdico::AttributDicoPerso const &a, bool coche, bool imbrique,
                                                         int32_t parent, bool actif)
{
    items.push_back({QStringLiteral("case"), a.Trait(), Libelle(a, contexte), coche, imbrique, parent, actif});
}

// Recorded as nested and active, since the call gives only the check mark and the parent.
void SousPanneauAttributsEnregistreur::AjouteSousAttributUnique(rdico::AttributDicoPerso const &a, bool coche,
                                                                int32_t parent)
{
    items.push_back({QStringLiteral("unique"), a.Trait(), Libelle(a, contexte), coche, true, parent, true});
}

// A separator has no trait: 0 is stored there, and its number takes the place of the parent.
void SousPanneauAttributsEnregistreur::AjouteSeparateur(UniChaine const &texte, int32_t numero)
{
    items.push_back({QStringLiteral("separateur"), 0, Q(texte), false, false, numero, true});
}

void SousPanneauAttributsEnregistreur::OuvreGroupeSousAttributs(UniChaine const &texte, uint32_t trait, bool coche)
{
    items.push_back({QStringLiteral("groupe"), trait, Q(texte), coche, false, 0, true});
}

void SousPanneauAttributsEnregistreur::AjouteTexteLigne(UniChaineFormatee const &texte, int32_t parent, bool actif)
{
    items.push_back({QStringLiteral("texte"), 0, Q(texte.DonneChaineNonFormatee()), false, true, parent, actif});
}

// The kind is tested as well as the trait, because groups carry a trait too and separators and
// text lines store 0; a match on the trait alone could return a line that is not a button or a
// box. The pointer leads into items and is good only until that list changes.
SousPanneauAttributsEnregistreur::Item const *SousPanneauAttributsEnregistreur::Cherche(uint32_t trait) const
{
    for (Item const &i : items)
        if ((i.sorte == QStringLiteral("radio") || i.sorte == QStringLiteral("case") ||
             i.sorte == QStringLiteral("unique")) &&
            i.trait == trait)
            return &i;
    return nullptr;
}

// One line per item, as kind:trait:text:checked:active. A checked, active box of trait 4 labelled
// "abc" reads "case:4:abc:1:1".
QStringList SousPanneauAttributsEnregistreur::Lignes() const
{
    QStringList lignes;
    for (Item const &i : items)
        lignes << QStringLiteral("%1:%2:%3:%4:%5")
                      .arg(i.sorte)
                      .arg(i.trait)
                      .arg(i.texte)
                      .arg(int(i.coche))
                      .arg(int(i.actif));
    return lignes;
}

// ---- Inflection panel ----

PanneauFlexionEnregistreur::PanneauFlexionEnregistreur(PanneauMotEnregistreur *panneau, uint8_t sorte)
    : PanneauFlexionAbs(panneau, sorte)
{
}

// The pressed button is noted before the base class applies it, as the numbers of its selection:
// types 1 and 3 give "1,3".
void PanneauFlexionEnregistreur::AppliqueSelection(std::vector<uint8_t> const &types,
                                                   rdico::PanneauFlexions::BoutonSelection bouton, bool actif)
{
    QStringList s;
    for (uint8_t t : bouton.Selection())
        s << QString::number(t);
    boutonPresse = s.join(u',');
    PanneauFlexionAbs::AppliqueSelection(types, bouton, actif);
}

void PanneauFlexionEnregistreur::MetsTexteFlexion(UniChaine const &texte, uint8_t type)
{
    QString const t = Q(texte);
    // Counts the writes that change a field while signals are connected, which a real field would
    // report as if the user had typed. Writing the same text again is not counted.
    if (connecte && champs[type].texte != t)
        ++ecrituresConnectees;
    champs[type].texte = t;
}

void PanneauFlexionEnregistreur::Presse(std::size_t rang)
{
    auto const &boutons = DonneDescription().BoutonsSelection();
    if (!connecte || rang >= boutons.Taille())
        return;
    // A copy, so that the button does not depend on the description's list while the editing panel
    // handles it.
    rdico::PanneauFlexions::BoutonSelection const bouton = boutons[rang];
    DonnePanneauEdition()->TraiteSelectionFlexionsModifiee(bouton);
}

void PanneauFlexionEnregistreur::SaisisForme(uint8_t type, QString const &texte)
{
    if (!connecte)
        return;
    // The field holds the new text before the handler runs, as a real field does when it reports a
    // change; a handler that reads or rewrites it then starts from what was typed.
    champs[type].texte = texte;
    DonnePanneauEdition()->TraiteFormeFlechieModifiee(UniChaine(texte), type);
}

// ---- Word panel ----

PanneauMotEnregistreur::PanneauMotEnregistreur(FenDicoPersoAbs *fenetre)
    : PanneauEditionDicoPersoAbs(fenetre),
      receveurTraduction([this](RechercheProposition const &, MotsResultats const &r) { RecoisResultatsTraduction(r); })
{
    // The context is set before the base class receives the recorder, so that the first attributes
    // added can already have localised labels.
    attributsEnregistreur.contexte = fenetre->DonneContextePerso();
    MetsSousPanneauAttributs(&attributsEnregistreur);
}

PanneauMotEnregistreur::~PanneauMotEnregistreur() = default;

void PanneauMotEnregistreur::Affiche()
{
    visible = true;
    if (DonneCtrl() != nullptr)
        titre = Q(DonneCtrl()->DonneLibelleTypeMot(1));
}

// Puts the text in place without calling TraiteGraphieModifiee, so it does not count as typing,
// unlike TapeGraphie.
void PanneauMotEnregistreur::MetsFocusSurForme(UniChaine const &texte)
{
    DebuteEditionGraphie();
    if (graphie != Q(texte))
        graphie = Q(texte);
    focus = true;
}

// Kept as "form|fragment", so that two translations with the same form can still be told apart by
// their fragments.
void PanneauMotEnregistreur::AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &t)
{
    traductions << Q(t.ChaineMot()) + u'|' + Q(t.DonneFragmentEncoday(false));
}

void PanneauMotEnregistreur::AfficheDefinition(MotModifiableDicoPerso const &mot)
{
    // A word may have a definition per language; the controller decides which language is shown
    // for this one.
    eLangue const langue = static_cast<eLangue>(DonneCtrl()->DonneLangueMot(mot));
    QString const texte = Q(UniChaine(mot.DonneDefinition(langue)));
    Ecris(definition, texte);
}

void PanneauMotEnregistreur::AfficheGraphie(MotModifiableDicoPerso const &mot)
{
    QString const texte = Q(UniChaine(mot.DonneForme()));
    Ecris(graphie, texte);
}

// Reaches only the inflection panels that exist now; PreparePanneauxFlexion brings a panel made
// later into the same state.
void PanneauMotEnregistreur::DeconnecteSignaux()
{
    connecte = false;
    for (auto &[sorte, p] : flexions)
        p->DeconnecteSignaux();
}

void PanneauMotEnregistreur::ConnecteSignaux()
{
    connecte = true;
    for (auto &[sorte, p] : flexions)
        p->ConnecteSignaux();
}

void PanneauMotEnregistreur::RemplisMenuCategories(MotModifiableDicoPerso const &mot)
{
    menuCategories = CtrlFenetreDicoPerso::DonneCategsPossibles(mot.DonneLangues());
}

PanneauFlexionAbs *PanneauMotEnregistreur::DonnePanneauFlexion(uint8_t sorte)
{
    return Flexion(sorte);
}

PanneauFlexionEnregistreur *PanneauMotEnregistreur::Flexion(uint8_t sorte)
{
    // Looked up with find, because the index operator would add an empty entry that the loops over
    // flexions would then dereference.
    auto const it = flexions.find(sorte);
    return it != flexions.end() ? it->second.get() : nullptr;
}

PanneauFlexionEnregistreur *PanneauMotEnregistreur::FlexionVisible()
{
    for (auto &[sorte, p] : flexions)
        if (p->visible)
            return p.get();
    return nullptr;
}

// Makes the panel of the word's inflection kind on first need and keeps it for later words. The
// answer lists the kinds made so far, not just this word's: after a word of kind 2 and one of kind
// 5 it holds both. A word without engine information adds none.
std::vector<uint8_t> PanneauMotEnregistreur::PreparePanneauxFlexion(MotModifiableDicoPerso const &mot)
{
    if (mot.DonneMotMoteur().Info()) {
        uint8_t const sorte = mot.DonneMotMoteur().PanneauFlexions();
        if (flexions.find(sorte) == flexions.end()) {
            flexions[sorte] = std::make_unique<PanneauFlexionEnregistreur>(this, sorte);
            // A new panel must follow the word panel's state, or filling it during a display could
            // be taken for user input.
            if (!connecte)
                flexions[sorte]->DeconnecteSignaux();
        }
    }
    std::vector<uint8_t> sortes;
    for (auto const &[sorte, p] : flexions)
        sortes.push_back(sorte);
    return sortes;
}

void PanneauMotEnregistreur::TapeGraphie(QString const &texte)
{
    if (!connecte)
        return;
    graphie = texte;
    TraiteGraphieModifiee(UniChaine(texte));
}

void PanneauMotEnregistreur::QuitteGraphie()
{
    // Depends on the panel being active, not on the signals being connected as the other gestures
    // do.
    if (actif)
        TermineEditionGraphie();
}

void PanneauMotEnregistreur::SaisisDefinition(QString const &texte)
{
    if (!connecte)
        return;
    definition = texte;
    TraiteDefinitionModifiee(UniChaine(texte));
}

void PanneauMotEnregistreur::CocheAnalyse(bool coche)
{
    if (!connecte)
        return;
    caseAnalyse = coche;
    TraiteCaseAnalyseCochee(coche);
}

void PanneauMotEnregistreur::ChoisisCategorie(unsigned int categ)
{
    if (connecte)
        TraiteCategorieModifiee(categ);
}

void PanneauMotEnregistreur::ChoisisLangues(unsigned int masque)
{
    if (connecte)
        TraiteLanguesModifiees(masque);
}

void PanneauMotEnregistreur::CocheAttribut(uint32_t trait, bool coche)
{
    if (connecte)
        TraiteAttributModifie(trait, coche);
}

// Only starts the search; its results come back through receveurTraduction, which passes them to
// RecoisResultatsTraduction.
void PanneauMotEnregistreur::TapeTraduction(QString const &texte)
{
    if (connecte)
        LanceRechercheTraduction(UniChaine(texte));
}

// ---- Rule panel ----

PanneauRegleEnregistreur::PanneauRegleEnregistreur(FenDicoPersoAbs *fenetre) : PanneauEditionDicoAlerteAbs(fenetre)
{
    formes.contexte = fenetre->DonneContextePerso();
    MetsListeFormes(&formes);
}

PanneauRegleEnregistreur::~PanneauRegleEnregistreur() = default;

void PanneauRegleEnregistreur::Affiche()
{
    visible = true;
    if (DonneCtrl() != nullptr)
        titre = Q(DonneCtrl()->DonneLibelleTypeMot(2));
}

void PanneauRegleEnregistreur::MetsFocusSurForme(UniChaine const &texte)
{
    if (controles[ChampDeclencheur].texte != Q(texte))
        MetsTexteChampDeclencheur(texte);
    // The search starts only when the focus is gained on an active field. A second call with the
    // focus already set may change the text but starts no other search.
    if (!focus && controles[ChampDeclencheur].actif) {
        focus = true;
        LanceRecherche(ChampDeclencheur);
    }
}

void PanneauRegleEnregistreur::AnnuleRechercheDeclencheur()
{
    // Noted before the base class runs, so a cancellation made from within it would come after
    // this one in appels.
    appels << QStringLiteral("AnnuleRechercheDeclencheur");
    PanneauEditionDicoAlerteAbs::AnnuleRechercheDeclencheur();
}

void PanneauRegleEnregistreur::AnnuleRechercheCorrection()
{
    appels << QStringLiteral("AnnuleRechercheCorrection");
    PanneauEditionDicoAlerteAbs::AnnuleRechercheCorrection();
}

void PanneauRegleEnregistreur::AfficheTypeAlerte(MotModifiableDicoAlerte const &regle)
{
    // The rule's type gives the one choice to check, and the loop unchecks the two others.
    int32_t const bouton = DonneChoixSelonTypeAlerte(regle.DonneTypeAlerte());
    for (int32_t g : {ChoixAlerte, ChoixCorrectionTexte, ChoixCorrectionMot})
        Ecris(controles[g].coche, g == bouton);
    for (int32_t g : {ChoixAlerte, ChoixCorrectionTexte, ChoixCorrectionMot, ChampCorrectionTexte, ChampCorrectionMot})
        controles[g].visible = ControleEstVisible(g);
    // The text field is open only for a text correction, the word field for a text or a word
    // correction; with ChoixAlerte both are inactive.
    controles[ChampCorrectionTexte].actif = bouton == ChoixCorrectionTexte;
    controles[ChampCorrectionMot].actif = bouton == ChoixCorrectionTexte || bouton == ChoixCorrectionMot;
}

void PanneauRegleEnregistreur::MetsTexteChampCorrectionMot(UniChaine const &texte)
{
    Controle &c = controles[ChampCorrectionMot];
    Ecris(c.texte, Q(texte));
    c.affiche = Q(DonneTexteAffiche(ChampCorrectionMot, true, false));
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    // An error needs an active panel and a rule whose correction word exists but is empty. A rule
    // with no correction word at all is not marked.
    c.erreur = actif && regle != nullptr && regle->DonneMotCorrection() != nullptr &&
               regle->DonneMotCorrection()->EstVide();
}

void PanneauRegleEnregistreur::AfficheExplication(MotModifiableDicoAlerte const &regle)
{
    Ecris(controles[ChampExplication].texte,
          Q(UniChaine(regle.DonneDefinition(static_cast<eLangue>(regle.DonneLangue())))));
}

void PanneauRegleEnregistreur::MetsTexteChampDeclencheur(UniChaine const &texte)
{
    Controle &c = controles[ChampDeclencheur];
    Ecris(c.texte, Q(texte));
    c.affiche = Q(DonneTexteAffiche(ChampDeclencheur, true, false));
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    // Same rule as for the correction word: a trigger that is absent is no error, one that is
    // present and empty is.
    c.erreur = actif && regle != nullptr && regle->DonneMotDeclencheur() != nullptr &&
               regle->DonneMotDeclencheur()->EstVide();
}

void PanneauRegleEnregistreur::AfficheLangue(unsigned int masque, bool a)
{
    // The menu is kept when it is filled, the control is inactive and the language mask is
    // unchanged; otherwise it is rebuilt, fixed titles before the user's. Rebuilding drops the
    // titles that AfficheTitre had appended. Without a context the menu stays empty, so the next
    // call tries again.
    if (menuTitres.isEmpty() || a || masque != langueCochee) {
        menuTitres.clear();
        ContextePerso *contexte = DonneContextePerso();
        if (contexte != nullptr) {
            for (UniChaine const &t : contexte->DonneAlertesPerso().DonneTitresFixes(masque))
                menuTitres << Q(t);
            for (UniChaine const &t : contexte->DonneAlertesPerso().DonneTitresUtilisateur(masque))
                menuTitres << Q(t);
        }
    }
    langueCochee = masque;
    controles[ChoixLangue].actif = a;
}

void PanneauRegleEnregistreur::MetsTexteChampCorrectionTexte(UniChaine const &texte)
{
    Controle &c = controles[ChampCorrectionTexte];
    Ecris(c.texte, Q(texte));
    c.affiche = Q(DonneTexteAffiche(ChampCorrectionTexte, true, false));
}

void PanneauRegleEnregistreur::AfficheTitre(MotModifiableDicoAlerte const &regle)
{
    QString const t = Q(regle.DonneTitre());
    if (!menuTitres.contains(t))
        menuTitres << t;
    else
        Ecris(controles[ChampTitre].texte, t);
    // Set whether or not the menu already held the title, so it follows the rule displayed last.
    titreCoche = t;
}

void PanneauRegleEnregistreur::AfficheTitreFormes(bool v, UniChaine const &t)
{
    formesVisibles = v;
    titreFormes = Q(t);
}

void PanneauRegleEnregistreur::AnnuleRecherche(int32_t genre)
{
    appels << QStringLiteral("AnnuleRecherche %1").arg(genre);
    PanneauEditionDicoAlerteAbs::AnnuleRecherche(genre);
}

std::optional<bool> PanneauRegleEnregistreur::DonneEtatControle(int32_t genre)
{
    // The test counts on the identifiers from ChoixAlerte to CaseRespecterCasse being consecutive.
    // No value means that the control cannot be checked, which differs from an unchecked one.
    if (genre >= ChoixAlerte && genre <= CaseRespecterCasse)
        return controles[genre].coche;
    return std::nullopt;
}

// Results go to the text field's receiver only when the word choice is unchecked and the rule, if
// there is one, has no correction word. In the other cases the word field's receiver gets them.
ReceveurRechercheALaFrappe *PanneauRegleEnregistreur::DonneReceveurCorrection()
{
    MotModifiableDicoAlerte const *regle = DonneAlerteCourante();
    if (!controles[ChoixCorrectionMot].coche && (regle == nullptr || regle->EstSansMotCorrection()))
        return &receveurCorrectionTexte;
    return &receveurCorrectionMot;
}

// No value means that the control holds no text, whereas an empty string is a text field left
// blank.
std::optional<UniChaine> PanneauRegleEnregistreur::DonneTexteControle(int32_t genre)
{
    switch (genre) {
    case ChampDeclencheur:
    case ChampCorrectionTexte:
    case ChampCorrectionMot:
    case ChampTitre:
    case ChampExplication:
        return UniChaine(controles[genre].texte);
    default:
        return std::nullopt;
    }
}

void PanneauRegleEnregistreur::AfficheExemples()
{
    exemples.clear();
    // An example that cannot be read is skipped, so positions in exemples may fall behind the
    // rule's own numbering.
    for (int64_t i = 0; i < DonneNbExemples(); ++i)
        if (auto const e = DonneExemple(i))
            exemples << Q(e->first) + u'|' + Q(DonneLibelleTypeExemple(e->second));
}

void PanneauRegleEnregistreur::AfficheDeclencheursSupp(MotModifiableDicoAlerte const &regle)
{
    declencheursSupp.clear();
    for (int64_t i = 0; i < regle.DonneNbDeclencheursSupp(); ++i)
        if (auto const d = regle.DonneDeclencheurSupp(i))
            declencheursSupp << Q(UniChaine(d->first)) + u'|' + Q(UniChaine(d->second));
}

// The flag passed to the handler tells text still being typed (true) from a validated entry
// (false, in ValideDeclencheur).
void PanneauRegleEnregistreur::TapeDeclencheur(QString const &texte)
{
    if (!connecte)
        return;
    controles[ChampDeclencheur].texte = texte;
    TraiteDeclencheurModifie(UniChaine(texte), true);
}

void PanneauRegleEnregistreur::ValideDeclencheur(QString const &texte)
{
    if (!connecte)
        return;
    controles[ChampDeclencheur].texte = texte;
    TraiteDeclencheurModifie(UniChaine(texte), false);
}

// Unlike TapeDeclencheur, this writes no control: the text goes to the handler alone.
void PanneauRegleEnregistreur::TapeCorrection(QString const &texte)
{
    if (!connecte)
        return;
    TraiteCorrectionModifiee(UniChaine(texte), true);
}

void PanneauRegleEnregistreur::ValideCorrection(QString const &texte)
{
    if (!connecte)
        return;
    TraiteCorrectionModifiee(UniChaine(texte), false);
}

// The form must come from the results last delivered to the trigger's receiver; an unknown one
// reaches the handler as an empty fragment.
void PanneauRegleEnregistreur::ChoisisDeclencheur(QString const &forme)
{
    if (connecte)
        TraiteChoixDeclencheur(receveurDeclencheur.Fragment(forme));
}

void PanneauRegleEnregistreur::ChoisisCorrection(QString const &forme)
{
    if (!connecte)
        return;
    // The results may have gone to either receiver, as DonneReceveurCorrection decides, so the
    // word field's are searched first and then the text field's. If neither has the form, the
    // fragment passed on is empty.
    UniChaine fragment = receveurCorrectionMot.Fragment(forme);
    if (fragment.EstVide())
        fragment = receveurCorrectionTexte.Fragment(forme);
    TraiteChoixCorrection(fragment);
}

void PanneauRegleEnregistreur::CocheChoix(int32_t genre)
{
    // Goes from choice to alert type, the opposite way to the conversion in AfficheTypeAlerte.
    if (connecte)
        TraiteTypeAlerteModifie(DonneTypeAlerteSelonChoix(genre));
}

void PanneauRegleEnregistreur::ChoisisTitre(QString const &t)
{
    if (connecte)
        TraiteTitreModifie(UniChaine(t));
}

void PanneauRegleEnregistreur::Coche(int32_t identifiant, bool coche)
{
    if (connecte)
        TraiteCocheModifiee(identifiant, coche);
}

// ---- Window ----

FenDicoPersoAvecPanneaux::FenDicoPersoAvecPanneaux(ContextePerso *contexte) : FenDicoPersoEnregistreuse(contexte)
{
    // Built once the base window exists, because both panels ask it for the personal context in
    // their constructors.
    panneauMot = std::make_unique<PanneauMotEnregistreur>(this);
    panneauRegle = std::make_unique<PanneauRegleEnregistreur>(this);
}

// The panels go before the controller, as the real window's children do.
FenDicoPersoAvecPanneaux::~FenDicoPersoAvecPanneaux()
{
    panneauMot.reset();
    panneauRegle.reset();
}

// Type 1 selects the word panel and type 2 the rule panel. Any other type, or a window without a
// controller, gives null, and the callers then do no more than the base recording.
PanneauEditionAbs *FenDicoPersoAvecPanneaux::PanneauCourant()
{
    if (DonneCtrl() == nullptr)
        return nullptr;
    int const type = Ctrl().DonneTypeDocumentSelectionne();
    if (type == 1)
        return panneauMot.get();
    if (type == 2)
        return panneauRegle.get();
    return nullptr;
}

void FenDicoPersoAvecPanneaux::MetsAJourPanneauEdition()
{
    // The base class records the call first, so the trace is kept even when no panel matches the
    // selection.
    FenDicoPersoEnregistreuse::MetsAJourPanneauEdition();
    if (PanneauEditionAbs *p = PanneauCourant())
        p->AfficheMot(Ctrl().DonneMotCourant());
}

void FenDicoPersoAvecPanneaux::AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages)
{
    FenDicoPersoEnregistreuse::AfficheMessagesPanneau(messages);
    // Without a current word there is no state to read, so 0 is passed and the null word is not
    // dereferenced.
    if (PanneauEditionAbs *p = PanneauCourant())
        p->AfficheMessages(messages, Ctrl().AucunMotCourant() ? 0 : Ctrl().DonneMotCourant()->DonneEtat());
}

void FenDicoPersoAvecPanneaux::EffaceMessagesPanneau()
{
    FenDicoPersoEnregistreuse::EffaceMessagesPanneau();
    if (PanneauEditionAbs *p = PanneauCourant())
        p->EffaceMessages();
}

void FenDicoPersoAvecPanneaux::TransmetsAuPanneauEdition(bool force, bool quitte)
{
    FenDicoPersoEnregistreuse::TransmetsAuPanneauEdition(force, quitte);
    // The panel only closes its floating lists here; force and quitte go to the base class alone.
    if (PanneauEditionAbs *p = PanneauCourant())
        p->FermeListesFlottantes();
}

void FenDicoPersoAvecPanneaux::DonneFocusPanneauEdition()
{
    FenDicoPersoEnregistreuse::DonneFocusPanneauEdition();
    if (PanneauEditionAbs *p = PanneauCourant())
        p->DonneFocus();
}

} // namespace soutien_quorvel
