// Silencing a word tells the user once what he silenced; the occurrences of a
// word written in several accepted ways are gathered into variant sets, which
// the inconsistent-spellings prism lists once a second spelling is seen; and a
// set can be harmonised to one spelling, each occurrence rewritten directly in
// the document by its sentence display.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QStringList>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/catalogue/PanneauxReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// The document kind whose variants are listed even when its state is always
// kept.
constexpr int32_t kTypeDocumentAvecVariantes = 9;

} // namespace

// ---- The silencing notice ----

std::set<std::u16string> CtrlCorrecteur::DonneFormesMotsTus(ElementLDD const *element) const
{
    std::set<std::u16string> formes;
    Affichage const *affichage = element != nullptr ? element->DonneAffichage() : nullptr;
    // Each failure on the way returns the set as it stands, so an element without a display yields
    // an empty set. AfficheDialogueCmdTaire takes that as nothing to announce and opens no dialog.
    if (affichage == nullptr)
        return formes;
    InterfaceRovavo *interface = rovavo;
    // The controller's own interface comes first; the one held by ctrlCorr is only a fallback.
    // With neither, no word result can be asked for and the set stays empty.
    if (interface == nullptr && ctrlCorr != nullptr)
        interface = ctrlCorr->DonneInterfaceRovavo();
    if (interface == nullptr)
        return formes;
    int premier = 0;
    int dernier = 0;
    element->DonneBornes(premier, dernier);
    // The text spans the element's whole token range and is read once, before the loop: every
    // silenced word below is resolved against this same text.
    UniChaine const texte = affichage->DonneTexteJetons(premier, dernier);
    for (InfoMot const *info : DonneMotsTaisables(*affichage, element->DonnePosition())) {
        // Every word of an analysis is the engine's own record.
        auto const *mot = dynamic_cast<InfoMotImpl const *>(info);
        if (mot == nullptr)
            continue;
        // The unique_ptr takes ownership of the result, which is freed at the end of each pass.
        // The canonical form therefore has to be read and put in the set within the pass.
        std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
            mot->DonneMotResultat(interface, texte, true, false, false, false));
        if (resultat == nullptr)
            continue;
        UniChaine const forme = resultat->FormeCanonique();
        // Quoting happens before insertion, so the set holds finished pieces such as « mot ». Two
        // words with the same canonical form collapse into one entry, and a word whose form is
        // empty is left out.
        if (!forme.EstVide())
            formes.insert(FormateTexteQuorvel("«\u00a0{1}\u00a0»", forme).Texte());
    }
    return formes;
}

// Joins the quoted forms into one enumeration and sets it into a singular or plural sentence. The
// order is that of the set, by UTF-16 code units, not the order of the words in the sentence.
UniChaine CtrlCorrecteur::ComposeExplicationMotsTus(std::set<std::u16string> const &formes) const
{
    if (formes.empty())
        return {};
    std::vector<std::u16string> const liste(formes.begin(), formes.end());
    std::u16string const et(UniChaine(TraduisTexteQuorvel(" et ")).Texte());
    std::u16string const virgule(UniChaine(TraduisTexteQuorvel(", ")).Texte());
    std::u16string mots;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // The last separator differs from the others. With three forms, i = 1 adds the comma and i
        // = 2, where i + 1 equals the size, adds " et ": « a », « b » et « c ». With two forms
        // only " et " is used, and with one no separator at all.
        if (i > 0)
            mots += i + 1 == liste.size() ? et : virgule;
        mots += liste[i];
    }
    DLocale const locale = contextePerso != nullptr ? contextePerso->DonneLocale() : DonneLocaleApplication();
    // The number of distinct forms picks the singular or plural model, not the number of words
    // silenced: one word silenced under two analyses with the same form still reads as singular.
    // The joined list then fills {1}.
    QString const modele = LocalisateurContextuel(
        ChaineLocalisablePluriel("Les alertes sur le mot {1} ne seront plus signalées.",
                                 "Les alertes sur les mots {1} ne seront plus signalées.", "", "Quorvel"),
        static_cast<uint64_t>(liste.size()), DonneContexteLocalisationApplication(), locale);
    return UniChaine(RemplaceParametresNumerotes(modele, QStringList{QString::fromStdU16String(mots)}));
}

std::vector<Variante const *> CtrlCorrecteur::DonneVariantesMoteurDuMot(InfoMot const &mot, bool sansCorrection)
{
    // The engine's variants that are also the corrector's: the language
    // modules make them both.
    std::vector<Variante const *> variantes;
    auto const *impl = dynamic_cast<InfoMotImpl const *>(&mot);
    if (impl == nullptr)
        return variantes;
    // Engine variants that are not also a Variante fail the cast and are dropped, so the result
    // can be shorter than the engine's list; the order is kept. The pointers are borrowed, and the
    // caller must not delete them.
    for (correcteur::incremental::VarianteIncoherence const *v : impl->DonneTypesIncoherence(sansCorrection))
        if (auto const *variante = dynamic_cast<Variante const *>(v))
            variantes.push_back(variante);
    return variantes;
}

void CtrlCorrecteur::AfficheDialogueCmdTaire(ElementLDD const *element)
{
    UniChaine const cle(kCleDialogueMotsTus);
    // Tested before the forms are gathered, so a user who has ticked the reminder away costs no
    // word analysis. The store and key must be the same as those given to DAlerteRappel below, or
    // the choice would not be found again.
    if (DAlerteRappelDejaCochay(DDialogue::StockeurNePlusMAviser, cle))
        return;
    std::set<std::u16string> const formes = DonneFormesMotsTus(element);
    if (formes.empty())
        return;
    DAlerteInfo const alerte(DAlerteInfo::kInformation, UniChaine(TraduisTexteQuorvel("Alerte masquée")),
                             ComposeExplicationMotsTus(formes), titre);
    // Copied to a local so that the reply handler captures this pointer and not the controller.
    // The handler is static in use: it needs nothing but the reply and the context, which must
    // still exist when the reply is handled.
    ContextePerso const *contexte = contextePerso;
    DAlerteRappel(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, alerte,
                  DDialogue::StockeurNePlusMAviser, cle, DDialogue::kBoutonOk | DDialogue::kBoutonMaison1,
                  DDialogue::kBoutonOk, DDialogue::kBoutonAucun,
                  std::vector<UniChaine>{UniChaine(TraduisTexteQuorvel("Alertes masquées…"))},
                  [contexte](DDialogue::eBoutons const &reponse) { TraiteReponseDialogueMotsTus(reponse, contexte); });
}

void CtrlCorrecteur::TraiteReponseDialogueMotsTus(int reponse, ContextePerso const *contexte)
{
    // Any reply other than the button for the hidden alerts, a plain OK included, ends here. The
    // context and the application instance are both needed below, to find the panel and to open
    // it.
    if (reponse != kBoutonAlertesMasquees || contexte == nullptr || Appli::Instance() == nullptr)
        return;
    Reglage *panneau =
        contexte->DonneReglagesLing().PanneauPourID(kPanneauCorrecteurAlertesMasquees, eLangue::Invalide);
    if (panneau != nullptr)
        Appli::Instance()->OuvrePreferencesSurReglage(panneau, 0);
}

// ---- Variant sets ----

void CtrlCorrecteur::AjouteVariantes(std::vector<OccVariante *> const &occurrences, Affichage const *affichage)
{
    // A document whose state is always kept places no variants, except when its type is 9. The
    // type matters only when that flag is set; without it, every type goes on.
    if (etatToujoursConserve && typeDocument != kTypeDocumentAvecVariantes)
        return;
    PlaceOccurrencesVariantes(occurrences, affichage);
}

DetectionJeuDeVariantes *CtrlCorrecteur::DonneJeuDeLElement(ElementLDD const *element)
{
    if (element == nullptr)
        return nullptr;
    // A set attached directly to the element wins. Only an occurrence then looks one level up, at
    // its parent; any other element without a set gives null.
    if (DetectionJeuDeVariantes *jeu = element->DonneJeuDeVariantes())
        return jeu;
    // An occurrence reaches its set through its variant row.
    if (dynamic_cast<OccVariante const *>(element) != nullptr && element->DonneParent() != nullptr)
        return element->DonneParent()->DonneJeuDeVariantes();
    return nullptr;
}

std::vector<Affichage::ElementCommande> CtrlCorrecteur::DonneOccurrencesJeu(ElementLDD const *element) const
{
    std::vector<Affichage::ElementCommande> cibles;
    DetectionJeuDeVariantes const *jeu = DonneJeuDeLElement(element);
    if (jeu == nullptr)
        return cibles;
    std::vector<ElementLDD *> occurrences;
    // Null stands where DonneCiblesUniformisation passes the chosen variant: here no spelling is
    // singled out.
    jeu->DonneOccurrencesAutresVariantes(nullptr, occurrences);
    cibles.reserve(occurrences.size());
    for (ElementLDD *occurrence : occurrences)
        cibles.push_back({occurrence, false});
    return cibles;
}

// Besides listing the targets, this writes the chosen spelling into each occurrence, although the
// method is const. UniformiseGroupe relies on it: an occurrence that already has a target keeps
// it.
std::vector<Affichage::ElementCommande> CtrlCorrecteur::DonneCiblesUniformisation(DetectionVariante *choisie) const
{
    std::vector<Affichage::ElementCommande> cibles;
    DetectionJeuDeVariantes const *jeu = choisie != nullptr ? choisie->DonneJeuDeVariantes() : nullptr;
    // Leaves before any occurrence is touched, so a missing set or spelling cannot leave some
    // occurrences aimed and others not.
    if (jeu == nullptr || choisie->DonneVariante() == nullptr)
        return cibles;
    std::vector<ElementLDD *> occurrences;
    jeu->DonneOccurrencesAutresVariantes(choisie, occurrences);
    for (ElementLDD *element : occurrences)
        if (auto *occurrence = dynamic_cast<OccVariante *>(element)) {
            occurrence->MetsVarianteCible(choisie->DonneVariante());
            cibles.push_back({occurrence, false});
        }
    return cibles;
}

Variante const *CtrlCorrecteur::DonneGraphieChoisie(OccVariante const *occurrence)
{
    if (occurrence == nullptr)
        return nullptr;
    // A spelling aimed at this occurrence takes precedence over the majority one of its set. The
    // result can still be null when neither exists, which callers have to test.
    if (occurrence->DonneVarianteCible() != nullptr)
        return occurrence->DonneVarianteCible();
    return occurrence->DonneVarianteMajoritaire();
}

bool CtrlCorrecteur::UniformiseGroupe(std::vector<Affichage::ElementCommande> const &groupe,
                                      eCommandesCorrecteur genre, bool &direct, int *code,
                                      std::vector<DAlerteInfo> *erreurs)
{
    // Cleared first so that the early returns report that nothing was rewritten here.
    direct = false;
    // Only a group of exactly one element is handled directly. An empty group, one of several or a
    // null element returns true with direct false, so a caller must read direct before taking true
    // as a rewrite done.
    if (groupe.size() != 1 || groupe.front().element == nullptr)
        return true;
    ElementLDD *element = groupe.front().element;
    Affichage *affichage = element->DonneAffichage();
    if (affichage == nullptr)
        return false;
    // "Uniformiser ce cas" without a spelling chosen for the case takes the
    // one its set proposes; the other spellings of a set were aimed when the
    // targets were chosen.
    if (auto *occurrence = dynamic_cast<OccVariante *>(element);
        occurrence != nullptr && genre == cmdUniformiser && occurrence->DonneVarianteCible() == nullptr)
        if (Variante const *choisie = DonneGraphieChoisie(occurrence))
            occurrence->MetsVarianteCible(choisie);
    // Set before the call, so direct stays true even if the display's rewrite fails; the return
    // value, code and erreurs then carry the outcome.
    direct = true;
    return affichage->UniformiseGraphie(element, code, erreurs);
}
