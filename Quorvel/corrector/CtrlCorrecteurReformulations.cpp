// Rephrasing in the corrector: where it is offered, the requests for a row,
// an occurrence or the selection, the answers that come back, and the
// rephrasing rows the bubble and the list show.

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include <QString>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Sentences this short are not worth a request, and a detection this far
// from its sentence's start lies in a sentence too long for the service.
constexpr int kLongueurMinPhrase = 14;
constexpr int kEcartMaxDansPhrase = 1000;

// The kinds a request may ask that replace a rephrasing of another kind.
bool PeutRemplacerAutreType(int type) { return type == 4 || type == 5 || type == 6 || type == 11; }

Filtre const *Principal(Filtre const *prisme)
{
    if (prisme == nullptr)
        return nullptr;
    Filtre const *principal = prisme->DonneFiltrePrincipal();
    return principal != nullptr ? principal : prisme;
}

// The text escaped for XML (the characters XML cannot carry as U+FFFD).
UniChaine EchappeXMLTexte(UniChaine texte)
{
    EchappeXML(texte, {});
    return texte;
}

} // namespace

// ---- Where rephrasing is offered ----

bool CtrlCorrecteur::ReformulationEstActive() const
{
    if (estMultiDocument)
        return false;
    return contextePerso == nullptr || !contextePerso->DonnePrefs().DesactiverReformulation();
}

bool CtrlCorrecteur::PhrasePeutEtreReformulee(Souligne const *souligne, bool avecPreference) const
{
    if (souligne == nullptr || souligne->DonneCodeEtat() != 1)
        return false;
    AffichageJeton const *record = souligne->DonneJeton();
    Affichage const *affichage = record != nullptr ? record->DonneAffichage() : nullptr;
    if (affichage == nullptr || (affichage->DonneEtats() & Affichage::kEnDestruction) != 0)
        return false;
    if (reformulation == nullptr || !reformulation->EstActive() || !reformulation->EstPretPourRequetes())
        return false;
    int debut = -1;
    int fin = -1;
    affichage->DonneBornesSouligne(*souligne, debut, fin);
    if (debut == -1 || fin == -1)
        return false;
    if (avecPreference && (contextePerso == nullptr || !contextePerso->DonnePrefs().DonneReformulerAutoRuptures()))
        return false;
    return affichage->DonneLongueurTexte() > kLongueurMinPhrase &&
           fin - affichage->DonneDebutDansTexte() <= kEcartMaxDansPhrase;
}

bool CtrlCorrecteur::InfobulleOffreReformulation(ElementLDD const *element, Souligne const *souligne) const
{
    if (!ReformulationEstActive())
        return false;
    if (element != nullptr && element->EstElementReformulation())
        return true;
    return PhrasePeutEtreReformulee(souligne, false);
}

// ---- The rephrasing prism of a prism, and the kind of a request ----

Filtre const *CtrlCorrecteur::DonnePrismeReformulationDeStyle(Filtre const *prisme) const
{
    if (prisme == Prisme::FiltreStyleTournures() || prisme == Prisme::FiltreStyleLisibilite())
        return Prisme::FiltreReformulationRetoucher();
    if (prisme == Prisme::FiltreStyleInclusivite()) {
        bool const francais =
            contextePerso != nullptr && contextePerso->DonnePrefs().LangueEstActive(eLangue::Francais);
        return francais ? Prisme::FiltreReformulationEpiceniser() : nullptr;
    }
    return nullptr;
}

Filtre const *CtrlCorrecteur::DonnePrismeReformulationPour(Filtre const *prisme) const
{
    if (prisme != nullptr && prisme->EstFiltreDeStyle())
        if (Filtre const *style = DonnePrismeReformulationDeStyle(prisme))
            return style;
    return prisme == Prisme::FiltreVigimel() ? Prisme::FiltreReformulationModerer()
                                             : Prisme::FiltreReformulationReecrire();
}

int CtrlCorrecteur::DonneTypeDemandeReformulation(Filtre const *prismeType, ElementLDD const *element) const
{
    if (prismeType == Prisme::FiltreReformulationRaccourcir())
        return eTypeReformulationRaccourcissement;
    if (prismeType == Prisme::FiltreReformulationEpiceniser())
        return eTypeReformulationEcritureInclusive;
    if (prismeType == Prisme::FiltreReformulationModerer())
        return eTypeReformulationModerationTon;
    if (prismeType == Prisme::FiltreReformulationRetoucher()) {
        if (EstPrismeReformulation())
            return eTypeReformulationRetouche;
        Filtre const *detection = element != nullptr ? element->DonneFiltreDetection() : nullptr;
        uint16_t const id = detection != nullptr ? detection->DonneId().DonneMot() : 0;
        if (id >= 876 && id <= 883)
            return eTypeReformulationTournuresImpersonnelles;
        if (id >= 860 && id <= 871)
            return eTypeReformulationTournuresPassives;
        return eTypeReformulationPhrasesLongues;
    }
    return eTypeReformulationReecriture11;
}

// ---- Requests ----

void CtrlCorrecteur::AjouteReformulation(bool montrer, ElementLDD *element, Souligne *occurrence)
{
    if (reformulation == nullptr)
        return;
    // The answer's row and the bubble on it need the rephrasing lists, which
    // only the rephrasing mode makes otherwise.
    if (fenetre != nullptr)
        fenetre->PrepareListesReformulation();
    // A multiple detection stands for its representative detection.
    if (auto *multiple = dynamic_cast<DetectionMultiple *>(element))
        element = dynamic_cast<Detection *>(multiple->DonneRepresentant());

    Filtre const *prismeElement = element != nullptr ? element->DonneFiltre() : nullptr;
    Filtre const *cible = nullptr;
    if (prismeElement != nullptr)
        cible = DonnePrismeReformulationPour(Principal(prismeElement));
    else if (occurrence != nullptr || !EstPrismeReformulation())
        // Outside the rephrasing prisms the selection is rephrased in the
        // prism that serves the current one.
        cible = DonnePrismeReformulationPour(prismeCourant);
    else
        cible = prismeCourant;
    if (cible == nullptr || !cible->EstFiltreDeReformulation())
        return;

    int debut = debutIntervalle;
    int fin = finIntervalle;
    Filtre const *prismeType = prismeCourant;
    if (element != nullptr) {
        if (!element->DonneIntervalleMarque(debut, fin))
            return;
        Filtre const *f = prismeElement;
        if (f == nullptr && element->DonneRepresentant() != nullptr)
            f = element->DonneRepresentant()->DonneFiltre();
        prismeType = DonnePrismeReformulationPour(Principal(f));
    } else if (occurrence != nullptr && occurrence->DonneCodeEtat() == 1 && occurrence->DonneJeton() != nullptr &&
               occurrence->DonneJeton()->DonneAffichage() != nullptr) {
        occurrence->DonneJeton()->DonneAffichage()->DonneBornesJetons(occurrence->DonnePremierJeton(),
                                                                       occurrence->DonneDernierJeton(), debut, fin);
    }
    int const type = DonneTypeDemandeReformulation(prismeType, element);
    int const mode = EstPrismeReformulation() ? 2 : 3;

    InterfaceReformulation *liste = reformulation->DonneInterface();
    ElementReformulationPhraseOriginale *phrase = nullptr;
    if (liste != nullptr) {
        liste->MetsPrisme(cible);
        phrase = ConvertisEnElementReformulation(liste->DonnePhraseOriginale(debut, fin, cible, false)).first;
    }
    if (phrase != nullptr && phrase->DonneReformulation() != nullptr &&
        !phrase->DonneReformulation()->propositions.empty()) {
        Reformulation const &record = *phrase->DonneReformulation();
        if (static_cast<int>(record.type) == type || !PeutRemplacerAutreType(type)) {
            // The sentence already has what was asked: shown, not asked again.
            if (montrer) {
                AfficheInfobulle(Tooltip::kReformulation, false, occurrence, true, element, -1);
                reformulation->MontreElementDansListe(phrase, true);
            }
            return;
        }
        reformulation->AbandonneReformulation(phrase->DonneReformulation());
        phrase = nullptr;
    }

    // The answer may come after this controller is gone, or after the bubble
    // moved on: the callback checks both before touching anything.
    std::weak_ptr<bool> vivant = jetonVieReformulation;
    CtrlReformulation::RappelReformulation rappel = [this, vivant, element,
                                                     occurrence](std::shared_ptr<ElementReformulation> reponse) {
        if (vivant.expired())
            return;
        if (infobulle != nullptr) {
            infobulle->DesactiveBoutons(false);
            if (reponse != nullptr && infobulle->EstVisible() && infobulle->DonneSouligne() == occurrence) {
                // A selection's bubble stands on the request's own row.
                InterfaceReformulation *vue = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
                ElementLDD *ligne = vue != nullptr && element == nullptr && occurrence == nullptr
                                        ? vue->DonneElementListe(reponse)
                                        : nullptr;
                if (infobulle->DonneElement() == element)
                    AfficheInfobulle(Tooltip::kReformulation, true, occurrence, false, element, -1);
                else if (ligne != nullptr && infobulle->DonneElement() == ligne)
                    AfficheInfobulle(Tooltip::kReformulation, true, nullptr, false, ligne, -1);
            }
        }
        if (reponse != nullptr && reponse->message.has_value() && EstPrismeReformulation())
            AfficheMessageReformulation(*reponse->message);
    };

    std::shared_ptr<ElementReformulation> nouvelle;
    std::optional<UniChaine> message;
    if (phrase != nullptr) {
        nouvelle = reformulation->RelanceReformulationElement(phrase->DonneReformulation(), std::move(rappel));
    } else {
        // The range found above, which is the corrector's interval when
        // neither a row nor an occurrence gave one.
        CtrlReformulation::DemandeFaite demande =
            reformulation->DemandeReformulationIntervalle(type, mode, std::move(rappel), debut, fin, cible);
        nouvelle = std::move(demande.requete);
        message = std::move(demande.message);
    }
    bool montree = false;
    if (nouvelle != nullptr && montrer && liste != nullptr)
        if (ElementReformulationPhraseOriginale *ligne = liste->DonneElementListe(nouvelle)) {
            AfficheInfobulle(Tooltip::kReformulation, false, occurrence, true, occurrence != nullptr ? element : ligne,
                             -1);
            reformulation->MontreElementDansListe(ligne, true);
            montree = true;
        }
    // A refusal the bubble does not show (no service, not signed in, a
    // selection over two sentences in a rephrasing prism) is told over the
    // window: the command never ends in silence.
    if (message.has_value() && (!montree || EstPrismeReformulation()))
        AfficheMessageReformulation(*message);
}

void CtrlCorrecteur::AfficheMessageReformulation(UniChaine const &texte) const
{
    if (texte.EstVide())
        return;
    // The notice comes from the service: it is shown as the text it is, never
    // read as markup by the transient alert's rich-text label.
    UniChaine const affiche(QString(texte).toHtmlEscaped());
    DAlerteInfo const alerte(DAlerteInfo::kAutre, affiche, 2.5f, false);
    DAlerte(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, alerte, 0, DDialogue::eBoutons(0),
            DDialogue::eBoutons(0), [](DDialogue::eBoutons) {});
}

void CtrlCorrecteur::ChoisisPropositionReformulation(ElementLDD *element, int index)
{
    if (reformulation == nullptr)
        return;
    ElementReformulationPhraseOriginale *phrase = ConvertisEnElementReformulation(element).first;
    if (phrase == nullptr) {
        if (EstPrismeReformulation() || infobulle == nullptr)
            return;
        phrase = ConvertisEnElementReformulation(
                     DonneElementReformulation(infobulle->DonneElement(), infobulle->DonneSouligne()))
                     .first;
        if (phrase == nullptr)
            return;
    }
    reformulation->ChoisisProposition(phrase, index);
    if (EstPrismeReformulation()) {
        reformulation->RafraichisListe(false, true);
        int debut = 0;
        int fin = 0;
        if (phrase->DonneIntervalleMarque(debut, fin))
            SelectionneIntervalle(debut, fin, false, true, true, true, phrase, nullptr);
    } else {
        AfficheInfobulle(Tooltip::kReformulation, true, nullptr, false, nullptr, -1);
    }
}

void CtrlCorrecteur::ClicChargementReformulations()
{
    if (reformulation != nullptr && EstPrismeReformulation())
        reformulation->ChargeReformulationsSuivantes();
}

void CtrlCorrecteur::ClicChargementInterrompu()
{
    if (reformulation != nullptr && EstPrismeReformulation())
        reformulation->ReprendsChargementInterrompu();
}

// ---- What the bubble and the list ask ----

std::optional<UniChaine> CtrlCorrecteur::DonneTexteInfobulleReformulation(ElementLDD *element) const
{
    auto const [phrase, difference] = ConvertisEnElementReformulation(element);
    if (phrase == nullptr)
        return std::nullopt;
    // Held for the duration: the list may drop the row's record meanwhile.
    std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
    if (record == nullptr || (!record->message.has_value() && record->propositions.empty()))
        return UniChaine(u"<infobulle><demande_reformulation></demande_reformulation></infobulle>");
    if (record->message.has_value())
        // The service's text is escaped: it cannot add markup to the bubble.
        return FormateModele(UniChaine(u"<infobulle reformulation-erreur=\"vrai\">%s</infobulle>"),
                             EchappeXMLTexte(*record->message));
    std::shared_ptr<GroupeDeDifferences> const proposition = record->DonnePropositionCourante();
    if (proposition == nullptr)
        return UniChaine(u"<infobulle><demande_reformulation></demande_reformulation></infobulle>");
    int const mode = DonneTypeDiffReformulation();
    // A difference's bubble: the proposal with that difference marked, and
    // its removed text too when every change is shown.
    if (difference != nullptr && EstPrismeReformulation() && difference->DonneDifference() != nullptr)
        return difference->DonneInfobulle(mode);
    // The sentence's: what the document does not hold yet (the proposal, or
    // the original once the proposal is applied).
    return phrase->DonneInfobulle(mode);
}

int CtrlCorrecteur::DonneTypeDiffReformulation() const
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->DonneTypeDiffReformulation() == 1 ? 1 : 0;
}

std::vector<std::shared_ptr<Reformulation>> CtrlCorrecteur::DonneReformulationsIntervalle(int debut, int fin) const
{
    std::vector<std::shared_ptr<Reformulation>> resultats;
    if (reformulation == nullptr || debut < 0 || fin < debut)
        return resultats;
    Affichage *premier = DonneAffichagePourPosition(debut, false, nullptr);
    Affichage *dernier = debut == fin ? premier : DonneAffichagePourPosition(fin - 1, false, nullptr);
    if (premier == nullptr || dernier == nullptr || !premier->EstAnalysee() || !dernier->EstAnalysee())
        return resultats;
    int const debutPhrases = premier->DonneDebutDansTexte();
    int const finPhrases = dernier->DonneDebutDansTexte() + dernier->DonneLongueurTexte();
    for (std::shared_ptr<Reformulation> const &r : reformulation->DonneResultatsIntervalle(debutPhrases, finPhrases)) {
        // A record being written into the text, outdated by an edit, or that
        // its sentence cannot show, is left out.
        if (r == nullptr || r->applicationEnCours || !r->EstValide() || !r->EstAffichable())
            continue;
        IntervallePos const &i = r->DonneIntervalle();
        if (i.fin < debutPhrases || i.debut > finPhrases)
            continue;
        resultats.push_back(r);
    }
    std::stable_sort(resultats.begin(), resultats.end(),
                     [](auto const &a, auto const &b) { return a->DonneIntervalle() < b->DonneIntervalle(); });
    return resultats;
}

ElementLDD *CtrlCorrecteur::DonneElementReformulationSelection(ElementLDD *element, int &debut, int &fin) const
{
    InterfaceReformulation *liste = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
    auto const [propre, difference] = ConvertisEnElementReformulation(element);
    if (propre == nullptr)
        return nullptr;
    ElementReformulationPhraseOriginale *couvrante = nullptr;
    if (liste != nullptr) {
        couvrante = ConvertisEnElementReformulation(
                        liste->DonnePhraseOriginale(debutIntervalle, finIntervalle, nullptr, true))
                        .first;
        // A caret at either end of the sentence does not stand in it.
        if (couvrante != nullptr && debutIntervalle == finIntervalle) {
            IntervallePos const i = couvrante->DonneIntervalle();
            if (debutIntervalle == i.debut || debutIntervalle == i.fin)
                couvrante = nullptr;
        }
    }
    bool const rienDeCourant = (infobulle == nullptr || infobulle->DonneElement() == nullptr) &&
                               debutIntervalle == finIntervalle && !detectionCourante;
    if (propre != couvrante || rienDeCourant) {
        propre->DonneIntervalleMarque(debut, fin);
        return propre;
    }
    if (difference != nullptr && difference->DonneIntervalleMarque(debut, fin))
        return difference;
    propre->DonneIntervalleMarque(debut, fin);
    return propre;
}

bool CtrlCorrecteur::IntervalleContientReformulation(int debut, int fin) const
{
    InterfaceReformulation *liste = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
    return liste != nullptr && liste->DonnePhraseOriginale(debut, fin, nullptr, true) != nullptr;
}

ElementLDD *CtrlCorrecteur::DonneElementReformulation(ElementLDD *element, Souligne const *souligne) const
{
    if (element != nullptr && element->EstElementReformulation() &&
        ConvertisEnElementReformulation(element).first != nullptr)
        return element;
    InterfaceReformulation *liste = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
    if (liste == nullptr)
        return nullptr;
    int debut = debutIntervalle;
    int fin = finIntervalle;
    if (souligne != nullptr) {
        AffichageJeton const *record = souligne->DonneJeton();
        Affichage const *affichage = record != nullptr ? record->DonneAffichage() : nullptr;
        if (affichage == nullptr)
            return nullptr;
        affichage->DonneBornesJetons(souligne->DonnePremierJeton(), souligne->DonneDernierJeton(), debut, fin);
    }
    Filtre const *filtre = EstPrismeReformulation() ? nullptr : DonnePrismeReformulationPour(prismeCourant);
    return liste->DonnePhraseOriginale(debut, fin, filtre, true);
}

bool CtrlCorrecteur::EstIntervalleReformulation(std::pair<int, int> const &intervalle) const
{
    InterfaceReformulation *liste = reformulation != nullptr ? reformulation->DonneInterface() : nullptr;
    if (liste == nullptr)
        return false;
    IntervallePos const cherche(intervalle.first, intervalle.second);
    ElementLDD *ligne = liste->DonnePhraseOriginale(cherche.debut, cherche.fin, nullptr, true);
    auto const [phrase, difference] = ConvertisEnElementReformulation(ligne);
    if (difference != nullptr)
        return difference->DonneIntervalle() == cherche;
    return phrase != nullptr && phrase->DonneIntervalle() == cherche;
}

// ---- Events of the window ----

void CtrlCorrecteur::PriseChangementTypeDiffReformulation()
{
    AfficheInfobulle(Tooltip::kReformulation, true, nullptr, true, nullptr, -1);
    if (infobulle != nullptr && reformulation != nullptr && EstPrismeReformulation())
        reformulation->MontreDifferences(infobulle->DonneElement(), true);
}

void CtrlCorrecteur::PriseFinDefilementReformulation(int debut, int fin)
{
    if (reformulation != nullptr)
        reformulation->PriseNouvellePlageVisible(debut, fin);
}

// ---- Answers of the service ----

std::vector<std::shared_ptr<Reformulation>>
CtrlCorrecteur::ReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &requete,
                                        std::vector<std::pair<nbk::ChaineN, double>> const &candidats) const
{
    if (requete == nullptr || !requete->EstValide() || contextePerso == nullptr || fenetre == nullptr)
        return {};
    // An answer for a sentence that changed meanwhile would replace text the
    // user no longer has: it is dropped.
    IntervallePos const &intervalle = requete->DonneIntervalle();
    if (intervalle.debut < 0 || intervalle.fin < intervalle.debut ||
        intervalle.fin > fenetre->DonneLongueurTexte() ||
        fenetre->DonneTexte(intervalle.debut, intervalle.fin) != requete->DonneTexte())
        return {};
    std::vector<nbk::ChaineN> choisis;
    for (auto const &[texte, score] : candidats) {
        (void)score;
        if (texte.EstVide() || texte.Longueur() > kLongueurMaxCandidat)
            continue;
        choisis.push_back(texte);
    }
    if (choisis.empty())
        return {};
    try {
        nbk::ChaineN const original(std::u16string_view(requete->DonneTexte().Texte()));
        std::vector<DiffReformulation::ReformulationsParBloc> blocs =
            DiffReformulation::RegroupeParBloc(*contextePerso, original, requete->DonneType(), choisis);
        return requete->PrendsResultats(blocs, const_cast<CtrlCorrecteur *>(this));
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        // The engine could not align the answer with the sentence.
        return {};
    }
}

void CtrlCorrecteur::ReformuleCible()
{
    if (infobulle != nullptr && infobulle->EstVisible() &&
        (infobulle->DonneElement() != nullptr || infobulle->DonneSouligne() != nullptr)) {
        AjouteReformulation(true, infobulle->DonneElement(), infobulle->DonneSouligne());
        return;
    }
    Souligne *occurrence = nullptr;
    if (detectionCourante)
        if (Affichage *affichage = DonneAffichageCourant();
            affichage != nullptr && (affichage->DonneEtats() & Affichage::kEnDestruction) == 0)
            occurrence = affichage->DonneSouligneOuRupture(indiceDetectionCourante, ruptureCourante, false);
    AjouteReformulation(true, nullptr, occurrence);
}
