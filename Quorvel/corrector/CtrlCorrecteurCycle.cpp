// The correction cycle of the controller: the engine created and connected, a
// text agent's document taken and let go, the sentence displays merged with
// every new cut of the text, the settings the user changes, and the warning
// when language modules failed to load.

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/corrector/PontReformulationCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Prisme.h"

namespace {

DJournalisation const kCategorieCorrecteur(u"Correcteur");

int64_t MaintenantEnMillisecondes()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// ---- Load failures ----

UniChaine CtrlCorrecteur::TexteErreursChargement(ErreursChargement const &erreurs, ContextePerso const *contexte)
{
    std::set<UniChaine> noms;
    std::vector<UniChaine> codes;
    for (auto const &[code, langues] : erreurs) {
        for (eLangue langue : langues)
            noms.insert(contexte != nullptr ? UniChaine(Localiser(*contexte, NomLangue::ChaineLongue(langue)))
                                            : NomLangue::CodeISO(langue));
        codes.push_back(UniChaine::DepuisNombre(static_cast<int>(code), 10, 0, false, false));
    }
    if (noms.empty())
        return {};
    auto const joins = [](auto const &textes) {
        UniChaine resultat;
        for (UniChaine const &texte : textes) {
            if (!resultat.EstVide())
                resultat += UniChaine(u", ");
            resultat += texte;
        }
        return resultat;
    };
    UniChaine const explication =
        noms.size() == 1
            ? FormateTexteQuorvel("La correction sera désactivée en {1}.", joins(noms))
            : FormateTexteQuorvel("La correction sera désactivée dans les langues suivantes\u00a0: {1}.", joins(noms));
    return explication + UniChaine(u" ") + FormateTexteQuorvel("Code d’erreur\u00a0: {1}.", joins(codes));
}

void CtrlCorrecteur::SignaleErreursChargement(ErreursChargement const &erreurs, ContextePerso const *contexte)
{
    UniChaine const explication = TexteErreursChargement(erreurs, contexte);
    if (explication.EstVide())
        return;
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement,
                             UniChaine(TraduisTexteQuorvel("Le chargement de certains modules de correction a échoué.")),
                             explication, UniChaine());
    DAlerteRappel(nullptr, alerte, DDialogue::StockeurNePlusMAviser, UniChaine(u"InitCorrecteur"), DDialogue::kBoutonOk,
                  DDialogue::kBoutonOk, DDialogue::kBoutonAucun);
}

// ---- Construction and destruction ----

CtrlCorrecteur::CtrlCorrecteur(ContextePerso &contexte, bool multiDocument) : CtrlCorrecteur()
{
    contextePerso = &contexte;
    estMultiDocument = multiDocument;
    if (multiDocument)
        MetsBudgetTrancheAnalyse(6);
    languesAffichees = languesAAfficher;
    // The saved prism settings and check states.
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    if (prefs != nullptr) {
        std::unique_ptr<Adaptateur1> adaptateur(CreeAdaptateurPrismes());
        if (adaptateur != nullptr)
            prefs->LisAdaptateur(*adaptateur);
    }
    HarmoniseEtatsCochePrismes(Prisme::DonneRacinePrismes());
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    langueEtTypoFusionnees = reglages != nullptr && reglages->CorrigeLangueEtTypo();
    noeudCourant = DonneNoeudPrisme(PrismeInitial(), eLangue::Invalide);
    // The engine, with the load errors it met; without one there is nothing to
    // correct and the creator learns it by the integer -1.
    ctrlCorr = CtrlCorr::CreeInstance(contexte, this, eLangue::Invalide, &erreursChargement);
    if (ctrlCorr != nullptr)
        ctrlCorr->MetsLanguesParZone(estMultiDocument);
    SignaleErreursChargement(erreursChargement, contextePerso);
    if (ctrlCorr == nullptr)
        throw -1;
    conteneurTexte = &ctrlCorr->DonneConteneurTexte();
    InstalleCallbacksConteneur();
    ConnecteMoteur();
    curseurAffichages.position = 1;
    DebuteTempsPourProfilage(10);
    sansTexteur = true;
    if (prefs != nullptr) {
        prefs->Abonne(this);
        prefsAbonnees = prefs;
    }
    ChargePrismesFavoris();
    pontReformulation = std::make_unique<PontReformulationCorrecteur>(*this);
    CtrlReformulation::Environnement environnement;
    environnement.correcteur = pontReformulation.get();
    reformulation = CtrlReformulation::Cree(*this, std::move(environnement));
    reformulation->MetsActive(prefs != nullptr && !prefs->DonneDesactiverReformulationImpose());
}

void CtrlCorrecteur::InstalleCallbacksConteneur()
{
    // The margin markers follow the cuts once the margin exists; the removed
    // sentences' displays are collected by the resynchronisation.
    // The margin markers forget the tokens of every sentence that leaves the
    // text or is cut again; the removed sentences' displays are collected by
    // the resynchronisation.
    conteneurTexte->callbackNouveauDecoupage = [this](std::vector<Phrase *> const &supprimees,
                                                      std::vector<Phrase *> const &, std::vector<Phrase *> const &) {
        if (gestionnaireMarqueurs == nullptr)
            return;
        for (Phrase *phrase : supprimees) {
            correcteur::incremental::IterateurPhrases const it = conteneurTexte->DonneIterateurPhrases(phrase);
            if (it != conteneurTexte->FinTexte() && it.DonnePhrase() == phrase)
                gestionnaireMarqueurs->OubliePhrase(it);
        }
    };
    conteneurTexte->callbackPhraseSupprimee = [this](correcteur::incremental::IterateurPhrases const &it) {
        if (gestionnaireMarqueurs != nullptr)
            gestionnaireMarqueurs->OubliePhrase(it);
    };
    conteneurTexte->PrendsCallbackStatistiquesTotaux(
        [this](correcteur::analyse::StatistiquesTotaux &&totaux) { statistiquesTotaux = std::move(totaux); });
    groupesRepetitions = std::make_shared<GroupesMoteur>();
    groupesLourdeurs = std::make_shared<GroupesMoteur>();
    groupesRepetitionsPhrases = std::make_shared<GroupesMoteur>();
    InstalleCallbacksGroupes();
}

void CtrlCorrecteur::Demonte() noexcept
{
    // The correction closes: its document's state is kept (or erased) first.
    try {
        SauveEtatCorrection(true);
    } catch (...) {
    }
    // The engine's threads stop first: nothing reaches a display after this.
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(this);
    try {
        if (ctrlCorr != nullptr)
            ctrlCorr->InterrompsLAnalyse();
    } catch (...) {
    }
    travailleurAfficheur.Desarme();
    // The displays go with the controller: the window's history is not
    // emptied display by display on the way out.
    affichagesTouchays.clear();
    elementsTouchays.clear();
    try {
        if (contextePerso != nullptr) {
            SauvePrismesFavorisCorrection();
            SauvePrismesFavorisReformulation();
        }
    } catch (...) {
    }
    statsTotales.Vide();
    statsParDocument.clear();
    // The marker selection goes before the groups are withdrawn: nothing is
    // redrawn on the way out.
    if (marqueurCourant != nullptr)
        marqueurCourant->MetsSelectionnay(false);
    marqueurCourant = nullptr;
    intervallesMarqueurCourant.clear();
    try {
        if (conteneurTexte != nullptr)
            conteneurTexte->Raz();
    } catch (...) {
    }
    DetruisGroupesMoteur();
    if (prefsAbonnees != nullptr && PrefsQt::InstanceSiExiste() == prefsAbonnees)
        prefsAbonnees->Desabonne(this);
    prefsAbonnees = nullptr;
}

// ---- Text agent ----

namespace {

// The zones of the agent's document, read for the engine: each through a
// record that the write-back goes through later, so that what the engine
// analyses and what is written back are mapped by the same filters.
void LisZonesAgent(InterfaceTexteur *agent, ListeZonesDeTexte &zones, TexteACorriger &texte,
                   std::vector<std::unique_ptr<ZoneDeTexte>> &records, ContextePerso const *contexte,
                   AgentTexteur *proprietaire)
{
    auto *agentQuorvel = dynamic_cast<InterfaceQuorvelAgentTexteur *>(agent);
    if (agentQuorvel == nullptr)
        return;
    ListeZonesDeTexte lues;
    agentQuorvel->DonneZonesDeTexte(lues, zones);
    zones = std::move(lues);
    records.clear();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        std::shared_ptr<InterfaceQuorvelZoneDeTexte> const &zone = zones[i];
        if (zone == nullptr) {
            records.push_back(nullptr);
            continue;
        }
        auto record = std::make_unique<ZoneDeTexte>(proprietaire, zone, static_cast<int>(i));
        if (contexte != nullptr)
            record->AppliqueFiltres(*contexte);
        texte.Zones.emplace_back(contexte != nullptr ? record->DonneTexteInterne() : zone->DonneTexteAvecAttributs());
        records.push_back(std::move(record));
    }
}

} // namespace

void CtrlCorrecteur::AttacheTexteur(InterfaceTexteur *agent)
{
    // The window follows, also when reading the document fails.
    struct Epilogue {
        CtrlCorrecteur &ctrl;
        ~Epilogue()
        {
            if (ctrl.fenetre == nullptr)
                return;
            ctrl.fenetre->MetsLectureSeule(!ctrl.documentModifiable);
            ctrl.fenetre->TexteurAttache();
            ctrl.fenetre->AppliqueReglageAffichage(0);
            ctrl.fenetre->MetsAvantPlan();
        }
    } epilogue{*this};
    texteur = agent;
    sansTexteur = agent == nullptr;
    debutCorrection = MaintenantEnMillisecondes();
    if (contextePerso != nullptr)
        stockEtats.Initialise(contextePerso->DonnePrefsPrivees().DonneCheminDossierEtatCorr(), 1);
    if (agent == nullptr || ctrlCorr == nullptr)
        return;
    if (auto *agentTexteur = dynamic_cast<InterfaceAgentTexteur *>(agent))
        agentTexteur->DebuteCorrection();
    documentModifiable = true;
    // What the user decided on this document last time, before the engine
    // takes the languages and the text.
    LisEtatCorrection();
    ctrlCorr->MetsLanguesAAfficher(static_cast<uint32_t>(languesAAfficher));
    ctrlCorr->MetsLanguesActives(static_cast<uint32_t>(languesActives));
    languesAffichees = languesAAfficher;
    // A new text has its language measured again. The engine still reports
    // the previous text as measured until told otherwise: its measure is
    // acknowledged while no analysis runs, so the next one read is the new
    // text's, taken by its analysis's first task.
    ctrlCorr->InterrompsLAnalyse();
    ctrlCorr->RazStatistiquesLanguesPretes();
    languePrincipale = eLangue::Invalide;
    langueDominanteSuivie = eLangue::Invalide;
    ResynchroniseAffichages(2);
}

InterfaceTexteur *CtrlCorrecteur::DetacheTexteur()
{
    InterfaceTexteur *agent = texteur;
    // The document leaves: what is worth keeping of it is saved first.
    SauveEtatCorrection(true);
    InterrompsAnalyse();
    ReinitialiseDocument();
    if (fenetre != nullptr) {
        StDrapeauSauve interne(modificationInterne, true);
        fenetre->SupprimeTexte(0, -1);
    }
    zonesLues.clear();
    zonesTexte.clear();
    enveloppeTexteur = nullptr;
    enveloppePropre.reset();
    texteur = nullptr;
    sansTexteur = true;
    documentModifiable = false;
    if (fenetre != nullptr)
        fenetre->MetsTitre(titre);
    return agent;
}

bool CtrlCorrecteur::TexteZoneCorrespond(int zone, int debut, int fin, nbk::ChaineN const &texte)
{
    if (zone < 0 || static_cast<std::size_t>(zone) >= zonesLues.size() || zonesLues[static_cast<std::size_t>(zone)] == nullptr)
        return false;
    return zonesLues[static_cast<std::size_t>(zone)]->TexteCorrespond(debut, fin, texte);
}

bool CtrlCorrecteur::IntervalleDansUnePhrase(int zone, int debut, int fin) const
{
    if (ctrlCorr == nullptr || fin < debut)
        return false;
    std::set<Phrase *> const phrases = ctrlCorr->DonnePhrasesToucheesParIntervalle(zone, debut, fin);
    return phrases.size() == 1;
}

// ---- Resynchronisation ----

void CtrlCorrecteur::ResynchroniseAffichages(uint32_t drapeaux)
{
    OublieReprisesEpargnees();
    if (ctrlCorr == nullptr)
        return;
    StDrapeauSauve selection(selectionEnCours, true);
    // The rephrasing records wait while the document is read again, then
    // keep only what still reads the same.
    bool const relecture = (drapeaux & 1u) == 0 && reformulation != nullptr;
    if (relecture)
        reformulation->PrepareRelecture();
    CtrlCorr::Phrases phrases;
    bool nouveauTexte = false;
    if ((drapeaux & 1u) != 0) {
        ctrlCorr->DonnePhrases(phrases);
    } else if (texteur != nullptr) {
        TexteACorriger texte;
        LisZonesAgent(texteur, zonesLues, texte, zonesTexte, contextePerso, DonneEnveloppeTexteur());
        ctrlCorr->PrendsTexteACorriger(texte, phrases);
        nouveauTexte = true;
    } else {
        ctrlCorr->RepriseToutesLesPhrases();
        ctrlCorr->DonnePhrases(phrases);
    }
    intervallesParZone.clear();
    ctrlCorr->DonneIntervallesParZone(intervallesParZone);
    EtatResynchro etat;
    etat.metAfficheToujours = (drapeaux & 32u) != 0;
    etat.option10 = (drapeaux & 16u) != 0;
    etat.reafficheTout = (drapeaux & 4u) != 0;
    etat.suitCourant = (drapeaux & (2u | 8u)) == 0;
    if ((drapeaux & 2u) != 0)
        etat.nbMontresARetablir = 0;
    etat.toutMontre = !affichagesAffiches.EstVide() &&
                      (analyseTerminee || affichagesAffiches.Dernier() == affichages.Dernier());
    FusionnePhrases(phrases, etat);
    if (etat.aChange)
        ReconstruisApresFusion(etat);
    if (relecture && reformulation != nullptr)
        reformulation->Reinitialise();
    if (nouveauTexte)
        ctrlCorr->DemarreLAnalyse();
    // No sentence will be delivered to start the display work of a text
    // without any: that work is done now, or the analysis would never end.
    if (affichages.EstVide())
        TermineTravailAffichage();
}

void CtrlCorrecteur::FusionnePhrases(std::vector<std::shared_ptr<Phrase>> const &phrases, EtatResynchro &etat)
{
    int32_t const n = static_cast<int32_t>(phrases.size());
    int32_t const nbAnciens = static_cast<int32_t>(affichages.Taille());
    int32_t const nbMontres = static_cast<int32_t>(affichagesAffiches.Taille());
    Affichage *courantAncien = DonneAffichageCourant();
    int32_t const rangCourant = courantAncien != nullptr ? courantAncien->rang : -1;
    int32_t const rangAfficheCourant = courantAncien != nullptr ? courantAncien->rangAffiche : -1;
    int32_t const dernierRangMontre = nbMontres > 0 ? affichagesAffiches.Dernier()->rang : -1;
    int32_t rangPrecedent = -1, indexPrecedent = -1, rangAffichePrecedent = -1;
    Affichage *precedentMontre = nullptr;
    std::vector<Affichage *> nouvelle;
    nouvelle.reserve(phrases.size());
    etat.statuts.assign(phrases.size(), kStatutNouveau);
    auto const ecart = [&] { return indexPrecedent >= 0 ? indexPrecedent - rangPrecedent : 0; };
    auto const cache = [this](Affichage const *a) {
        uint32_t const langues = a->DonneLangues();
        return langues != 0 && (langues & static_cast<uint32_t>(languesAffichees)) == 0 &&
               (a->DonneEtats() & Affichage::kAfficheToujours) == 0;
    };
    for (int32_t i = 0; i < n; ++i) {
        Phrase *phrase = phrases[static_cast<std::size_t>(i)].get();
        auto *a = static_cast<Affichage *>(phrase->DonneInfo());
        int32_t &statut = etat.statuts[static_cast<std::size_t>(i)];
        if (a != nullptr && (a->rang < 0 || a->rang >= nbAnciens || affichages[static_cast<uint64_t>(a->rang)] != a))
            a = nullptr; // a display of another correction: never taken over
        if (a != nullptr) {
            statut = kStatutGarde;
            int32_t const ra = a->rangAffiche;
            int32_t const r = a->rang;
            if (!cache(a)) {
                bool separateur = false;
                int const rc = a->DonneRCDevant(precedentMontre, &separateur);
                bool const memePlace = rc == a->DonneNbRCDevant() && a->DonneRCFinaux() == a->DonneNbRCFinaux() &&
                                       ((a->DonneEtats() & Affichage::kAvecSeparateur) != 0) == separateur;
                if (etat.reafficheTout || ra < 0 || !memePlace)
                    statut = kStatutAReafficher;
            } else {
                statut = kStatutCache;
            }
            if ((a->DonneEtats() & Affichage::kModifiee) != 0) {
                a->MetsEtat(Affichage::kModifiee, false);
                if (statut != kStatutCache)
                    statut = kStatutAReafficher;
            }
            for (int32_t k = rangPrecedent + 1; k < r; ++k)
                etat.affichagesRetires.push_back(affichages[static_cast<uint64_t>(k)]);
            if (statut == kStatutGarde) {
                if (rangAffichePrecedent + 1 < ra) {
                    etat.plagesMontreesRetirees.emplace_back(rangAffichePrecedent + 1, ra);
                    etat.aChange = true;
                }
                rangAffichePrecedent = ra;
            }
            if (statut != kStatutCache && etat.suitCourant) {
                if (etat.nouveauCourant == nullptr && courantAncien != nullptr && ra >= 0) {
                    if (ra == rangAfficheCourant) {
                        etat.nouveauCourant = a;
                        etat.decalageCourant = phrase->DonneDebutPhDsTexteur() - a->DonneDebutPhDsTexteur();
                    } else if (rangAfficheCourant < ra) {
                        int32_t const estime = std::max(0, std::min(i, rangCourant + ecart()));
                        Phrase const *ancienne = courantAncien->DonnePhrase();
                        int32_t trouve = -1;
                        for (int32_t k = 0; k < 5 && trouve < 0 && ancienne != nullptr; ++k) {
                            int32_t const apres = estime + k;
                            if (apres >= 0 && apres < n && apres < i &&
                                phrases[static_cast<std::size_t>(apres)]->PhrasesSimilaires(*ancienne, false))
                                trouve = apres;
                            int32_t const avant = estime - k;
                            if (trouve < 0 && k > 0 && avant > indexPrecedent && avant >= 0 && avant < n &&
                                phrases[static_cast<std::size_t>(avant)]->PhrasesSimilaires(*ancienne, false))
                                trouve = avant;
                        }
                        int32_t const choisi = trouve >= 0 ? trouve : estime;
                        etat.nouveauCourant =
                            choisi < static_cast<int32_t>(nouvelle.size()) ? nouvelle[static_cast<std::size_t>(choisi)] : a;
                        etat.courantApproximatif = trouve < 0;
                    }
                }
                if (etat.nbMontresARetablir == -1 && dernierRangMontre >= 0) {
                    if (r == dernierRangMontre)
                        etat.nbMontresARetablir = i + 1;
                    else if (dernierRangMontre < r)
                        etat.nbMontresARetablir = std::min(i, dernierRangMontre + ecart()) + 1;
                }
            }
            if (statut != kStatutCache && a->estAffichee)
                etat.dernierDejaMontre = i;
            indexPrecedent = i;
            rangPrecedent = r;
            if (statut != kStatutGarde)
                etat.aChange = true;
        } else {
            a = new Affichage(phrases[static_cast<std::size_t>(i)], this);
            phrase->MetsInfo(a);
            if (etat.metAfficheToujours)
                a->MetsEtat(Affichage::kAfficheToujours, true);
            else if (cache(a))
                statut = kStatutCache;
            etat.aChange = true;
        }
        nouvelle.push_back(a);
        a->rang = i;
        if (statut != kStatutCache)
            precedentMontre = a;
    }
    for (int32_t k = rangPrecedent + 1; k < nbAnciens; ++k)
        etat.affichagesRetires.push_back(affichages[static_cast<uint64_t>(k)]);
    if (rangAffichePrecedent + 1 < nbMontres) {
        etat.plagesMontreesRetirees.emplace_back(rangAffichePrecedent + 1, nbMontres);
        etat.aChange = true;
    }
    if (!etat.affichagesRetires.empty())
        etat.aChange = true;
    if (etat.suitCourant) {
        if (etat.nouveauCourant == nullptr && rangCourant >= 0 && n > 0) {
            int32_t const k = std::max(0, std::min(n - 1, rangCourant + ecart()));
            etat.nouveauCourant = nouvelle[static_cast<std::size_t>(k)];
            etat.courantApproximatif = true;
        }
        if (etat.nbMontresARetablir == -1 && dernierRangMontre >= 0) {
            int32_t const suite = rangPrecedent < indexPrecedent ? indexPrecedent - rangPrecedent : 0;
            etat.nbMontresARetablir = std::max(0, std::min(n, dernierRangMontre + suite + 1));
        }
        etat.nbMontresARetablir = std::max(etat.nbMontresARetablir, etat.dernierDejaMontre + 1);
    }
    if (etat.aChange) {
        affichages.Vide();
        for (Affichage *a : nouvelle)
            affichages.Ajoute(a);
    }
}

void CtrlCorrecteur::ReconstruisApresFusion(EtatResynchro &etat)
{
    etat.longueurTexte = fenetre != nullptr ? fenetre->DonneLongueurTexte() : 0;
    // The window's text before, for the undo history's check: taken only
    // when the window is about to change it, and then only the stretch the
    // changes may reach (the whole text is 2,000,000 characters in a book,
    // and a rephrasing or a typed word changes a sentence of it).
    struct TexteAvant {
        bool pris = false;
        bool inconnu = false; // written partly, then rebuilt whole
        int debut = 0;
        int suite = 0;
        int longueur = 0;
        UniChaine stretch;
    } texteAvant;
    auto const noteTexteAvant = [this, &texteAvant](int debut, int suite) {
        if (fenetre == nullptr)
            return;
        if (texteAvant.pris) {
            if (debut < texteAvant.debut || suite < texteAvant.suite)
                texteAvant.inconnu = true;
            return;
        }
        texteAvant.pris = true;
        texteAvant.longueur = fenetre->DonneLongueurTexte();
        texteAvant.debut = debut;
        texteAvant.suite = suite;
        texteAvant.stretch = fenetre->DonneTexte(debut, texteAvant.longueur - suite);
    };
#ifndef NDEBUG
    // The debug builds check that nothing else wrote meanwhile.
    UniChaine const texteAvantVerifie = fenetre != nullptr ? fenetre->DonneToutLeTexte() : UniChaine();
#endif
    int debutSelectionAvant = 0, finSelectionAvant = 0;
    if (fenetre != nullptr)
        fenetre->DonneSelection(debutSelectionAvant, finSelectionAvant);
    std::vector<Affichage *> aReprendre;
    {
        StDrapeauSauve reconstruction(reconstructionEnCours, true);
        StDrapeauSauve groupee(miseAJourGroupee, false);
        RazStatistiques();
        // Where each shown display's text stands in the window now.
        std::vector<BlocTexteFenetre> anciens;
        anciens.reserve(static_cast<std::size_t>(affichagesAffiches.Taille()));
        for (Affichage *a : affichagesAffiches)
            anciens.push_back({a, a->DonneDebutBloc(), 0, false});
        for (std::size_t k = 0; k < anciens.size(); ++k)
            anciens[k].fin = k + 1 < anciens.size() ? anciens[k + 1].debut : etat.longueurTexte;
        // A resynchronisation that does not follow the current display (a
        // write-back among others) still keeps in the window the sentences
        // that were shown: typing must not make the rest of the text vanish
        // until the display work shows it again.
        int32_t const nbMontresAvant = etat.nbMontresARetablir;
        if (!etat.suitCourant && etat.nbMontresARetablir < 0)
            etat.nbMontresARetablir =
                etat.toutMontre ? static_cast<int32_t>(affichages.Taille()) : etat.dernierDejaMontre + 1;
        // The shown list: the longest run of displays that may be shown (the
        // sentences to show again, and those analysed already), hidden ones
        // passed over; the rest join as the display work reaches them.
        AppliqueDecalageEnAttente();
        Affichage::NoteChangementPositions();
        for (Affichage *a : affichagesAffiches)
            a->estAffichee = false;
        affichagesAffiches.Vide();
        int32_t const n = static_cast<int32_t>(affichages.Taille());
        bool prefixe = true;
        bool prefixeAvant = true;
        for (int32_t i = 0; i < n; ++i) {
            Affichage *a = affichages[static_cast<uint64_t>(i)];
            int32_t const statut = etat.statuts[static_cast<std::size_t>(i)];
            a->rangAffiche = -1;
            if (statut == kStatutCache)
                continue;
            prefixe = prefixe && (i < etat.nbMontresARetablir || a->EstAnalysee());
            prefixeAvant = prefixeAvant && (i < nbMontresAvant || a->EstAnalysee());
            if (prefixe) {
                a->rangAffiche = static_cast<int>(affichagesAffiches.Taille());
                affichagesAffiches.Ajoute(a);
                a->estAffichee = true;
                Affichage::NoteChangementPositions();
            }
            // Analysed already but after the edit: the display work takes it
            // up again, without its text leaving the window when it is still
            // shown. A shown one is counted first, with the analysis it
            // holds: the work then changes the totals by the difference.
            //
            // It waits for the work all the same (commands and steps treat
            // it as not analysed yet), but a shown one kept in place (same
            // sentence, same analysis, same place and breaks) is not made
            // again from that same analysis when the work reaches it, since
            // nothing made there is decided by the text before it:
            // - its tokens, errors, underline states and style, e-mail check
            //   and prism detections are read from its own analysis, and
            //   from the view, the prism, the filters, the personal context,
            //   the ignored detections and the groups' states, which only the
            //   user's commands and settings change (see below). Its text
            //   states and underlines are drawn again where it now stands,
            //   as taking it up does. Repetitions and other groupings across
            //   sentences are not among them: they are the container's
            //   incremental work, whose callbacks add and take away their
            //   detections on the displays directly (taking a display up
            //   again keeps those as they are), and which the display work
            //   still runs as it reaches the display;
            // - its variants are its words' own: taking it up again finds
            //   the same occurrences and marks none anew (a variant turning
            //   minority is marked where its set changes);
            // - its breaks and separator depend on the display before it,
            //   but FusionnePhrases gives it to be shown again when they
            //   change, and it is then taken up;
            // - the passages across sentences and the first detection made
            //   current depend on the other sentences: TraiteRepriseEpargnee
            //   does those two steps when the work reaches it, as taking it
            //   up would;
            // - its counts are those of the analysis it holds, counted below.
            // One whose analysis is lent or was delivered anew, one that is
            // going and one of several documents (its counts go to its
            // document's totals too) are taken up as before. So is one that
            // waits already: whatever changes the displays' detections
            // passes over those that wait and leaves them to this taking up,
            // so it begins by OublieReprisesEpargnees (the user's commands
            // through ReporteModificationEnAttente, the prisms, the views,
            // the settings, the personal dictionary, and every
            // resynchronisation, this one too). An engine that analyses a
            // sentence again because of the text around it delivers a new
            // analysis, which the work takes up whatever is decided here.
            bool const epargnable = a->estAffichee && statut == kStatutGarde && !estMultiDocument &&
                                    a->AAnalyse() && a->EstAnalysee() && !a->AnalyseEmpruntee() &&
                                    (a->DonneEtats() & Affichage::kEnDestruction) == 0;
            if (!prefixeAvant && a->AnalyseDisponible()) {
                if (epargnable)
                    reprisesEpargnees.insert(a);
                if (a->estAffichee)
                    aReprendre.push_back(a);
                else
                    a->DemandeReprise();
            }
        }
        for (BlocTexteFenetre &b : anciens) {
            Affichage const *a = b.affichage;
            b.garde = a->estAffichee && a->rang >= 0 && a->rang < n &&
                      etat.statuts[static_cast<std::size_t>(a->rang)] == kStatutGarde;
        }
        // The vanished sentences' displays go once their text left the window.
        for (Affichage *a : etat.affichagesRetires) {
            reprisesEpargnees.erase(a);
            if (a->DonnePhrase() != nullptr && a->DonnePhrase()->DonneInfo() == a)
                a->DonnePhrase()->MetsInfo(nullptr);
            if (DonneAffichageCourant() == a)
                curseurAffichageCourant.position = 0;
            // The rephrasing records and their rows must not keep pointing
            // at it.
            if (reformulation != nullptr)
                reformulation->OublieAffichage(a);
            delete a;
        }
        etat.affichagesRetires.clear();
        if (!MetsAJourTexteFenetre(anciens, etat, noteTexteAvant)) {
            noteTexteAvant(0, 0);
            ReconstruisTexteFenetre();
        }
    }
    // A detection stays current only on the display found again as it was: a
    // display chosen by its place may hold other tokens at that number.
    if (etat.nouveauCourant == nullptr || etat.courantApproximatif || etat.nouveauCourant->rangAffiche < 0)
        OublieDetectionCourante();
    curseurAffichageCourant.position =
        etat.nouveauCourant != nullptr && etat.nouveauCourant->rangAffiche >= 0 ? etat.nouveauCourant->rangAffiche + 1
        : affichagesAffiches.EstVide()                                           ? 0
                                                                                 : 1;
    RecalculeStatistiques();
    for (Affichage *a : aReprendre)
        a->DemandeReprise();
    if (fenetre != nullptr) {
        if (miseAJourGroupee)
            fenetre->TermineMiseAJourGroupee();
        if (listeAJour)
            fenetre->ActualiseListeDetections();
        fenetre->DesactiveImpression();
        // Outside the stretch kept, the text is the same before and after.
        int const longueurApres = fenetre->DonneLongueurTexte();
        bool const change =
            texteAvant.pris &&
            (texteAvant.inconnu || longueurApres != texteAvant.longueur ||
             !(fenetre->DonneTexte(texteAvant.debut, longueurApres - texteAvant.suite) == texteAvant.stretch));
#ifndef NDEBUG
        assert(texteAvant.pris || fenetre->DonneToutLeTexte() == texteAvantVerifie);
        assert(texteAvant.inconnu || change == !(fenetre->DonneToutLeTexte() == texteAvantVerifie));
#endif
        if (change) {
            // Sentences to show again leave the window until the display
            // work brings them back: the text is compared once it is whole.
            if (!historiqueAVerifier) {
                historiqueAVerifier = true;
                if (texteAvant.inconnu) {
                    // The text before is not known whole: the history
                    // cannot be trusted.
                    texteHistorique.assign(1, u'\uFFFF');
                } else {
                    std::u16string const apres = fenetre->DonneToutLeTexte().Texte();
                    std::size_t const suite = static_cast<std::size_t>(texteAvant.suite);
                    std::size_t const debut = std::min(static_cast<std::size_t>(texteAvant.debut), apres.size());
                    std::size_t const finApres = apres.size() >= suite ? std::max(apres.size() - suite, debut) : debut;
                    texteHistorique.assign(apres, 0, debut);
                    texteHistorique += texteAvant.stretch.Texte();
                    texteHistorique.append(apres, finApres, std::u16string::npos);
                }
#ifndef NDEBUG
                assert(texteAvant.inconnu || texteHistorique == texteAvantVerifie.Texte());
#endif
            }
        } else {
            // A sentence shown again is removed and written anew, which
            // leaves the caret at the end of its block: with the same text,
            // the user's caret or selection goes back where it was, so that
            // typing after a pause goes on where it stopped.
            int debut = 0, fin = 0;
            fenetre->DonneSelection(debut, fin);
            if (debut != debutSelectionAvant || fin != finSelectionAvant)
                fenetre->SelectionneIntervalle(debutSelectionAvant, finSelectionAvant, false, false, false, false, 0,
                                               0, false);
        }
        fenetre->IncrementeCompteurUndo();
    }
    RedemarreTravailAffichage(true);
}

void CtrlCorrecteur::RelisDocumentModifie()
{
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    if (agent == nullptr || !agent->DocumentAChange())
        return;
    std::size_t const avant = zonesLues.size();
    InterrompsAnalyse();
    TexteACorriger texte;
    ListeZonesDeTexte zones = zonesLues;
    std::vector<std::unique_ptr<ZoneDeTexte>> records;
    LisZonesAgent(texteur, zones, texte, records, contextePerso, DonneEnveloppeTexteur());
    if (zones.empty()) {
        VideCorrection(0);
        return;
    }
    ResynchroniseAffichages(estMultiDocument && zones.size() != avant ? 4u : 0u);
}

void CtrlCorrecteur::VideCorrection(int)
{
    historiqueAVerifier = false;
    texteHistorique.clear();
    InterrompsAnalyse();
    ReinitialiseDocument();
    if (fenetre != nullptr) {
        StDrapeauSauve interne(modificationInterne, true);
        fenetre->SupprimeTexte(0, -1);
        fenetre->ActualiseListeDetections();
    }
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
}

void CtrlCorrecteur::VerifieHistoriqueApresReconstruction()
{
    if (!historiqueAVerifier)
        return;
    historiqueAVerifier = false;
    std::u16string const attendu = std::move(texteHistorique);
    texteHistorique.clear();
    if (fenetre == nullptr || fenetre->DonneToutLeTexte().Texte() != attendu)
        VideHistoriqueUndo();
}

void CtrlCorrecteur::SuisEditionPourHistorique(int debut, int fin, UniChaine const &texte)
{
    if (!historiqueAVerifier)
        return;
    auto const n = static_cast<int>(texteHistorique.size());
    if (debut < 0 || fin < debut || fin > n) {
        // An edit the saved text cannot follow: the history cannot be trusted.
        texteHistorique.assign(1, u'\uFFFF');
        return;
    }
    texteHistorique.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), texte.Texte());
}

void CtrlCorrecteur::PerimeHistoriqueUndo(std::function<bool(OperationUndoCorrecteur const &)> const &perimee)
{
    // While an undo runs, its command is outside the stack's bookkeeping:
    // the whole history goes once it is over, as before.
    if (executionUndoEnCours || fenetre == nullptr) {
        VideHistoriqueUndo();
        return;
    }
    fenetre->PerimeOperationsUndo([&perimee](OperationUndo const &op) {
        auto const *correction = dynamic_cast<OperationUndoCorrecteur const *>(&op);
        return correction != nullptr && perimee(*correction);
    });
}

void CtrlCorrecteur::VideHistoriqueUndo()
{
    affichagesTouchays.clear();
    elementsTouchays.clear();
    if (executionUndoEnCours) {
        historiqueUndoAVider = true;
        return;
    }
    if (fenetre != nullptr)
        fenetre->VideUndo();
}

// ---- Analysis ----

void CtrlCorrecteur::InterrompsAnalyse()
{
    if (ctrlCorr != nullptr)
        ctrlCorr->InterrompsLAnalyse();
    if (ResteAffichagesATraiter())
        RedemarreTravailAffichage(false);
}

void CtrlCorrecteur::RelanceAnalyse(uint32_t options)
{
    StDrapeauSauve reconstruction(reconstructionAffichages, true);
    if (ctrlCorr == nullptr)
        return;
    // Every sentence goes back to the engine; the merge keeps their displays.
    ctrlCorr->RepriseToutesLesPhrases();
    ResynchroniseAffichages((options & 0x4u) != 0 ? (1u | 4u) : 1u);
    ctrlCorr->DemarreLAnalyse();
    RedemarreTravailAffichage(true);
}

void CtrlCorrecteur::ArreteAnalyse()
{
    if (ctrlCorr != nullptr && ctrlCorr->ArreteAnalyse())
        TermineTravailAffichage();
}

void CtrlCorrecteur::AvanceAffichageCourant(int64_t position)
{
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    curseurAffichageCourant.position = std::clamp<int64_t>(position, 0, n);
}

void CtrlCorrecteur::LibereAffichages()
{
    std::vector<Affichage *> const tous(affichages.begin(), affichages.end());
    affichages.Vide();
    reprisesEpargnees.clear();
    for (Affichage *affichage : tous) {
        if (affichage->DonnePhrase() != nullptr && affichage->DonnePhrase()->DonneInfo() == affichage)
            affichage->DonnePhrase()->MetsInfo(nullptr);
        delete affichage;
    }
}

void CtrlCorrecteur::ReinitialiseDocument()
{
    StDrapeauSauve reinitialisation(reinitialisationEnCours, true);
    if (conteneurTexte != nullptr)
        conteneurTexte->Raz();
    DetruisGroupesMoteur();
    AppliqueDecalageEnAttente();
    affichagesAffiches.Vide();
    curseurAffichageCourant.position = 0;
    LibereAffichages();
    affichagesModifies.clear();
    RazStatistiques();
    travailleurAfficheur.Desarme();
    curseurAffichages.position = 1;
    nbAffichagesTraites = 0;
    DebuteTempsPourProfilage(10);
    if (ctrlCorr != nullptr)
        ctrlCorr->Raz();
}

void CtrlCorrecteur::MetsCheminDocument(UniChemin const &cheminDocument)
{
    chemin = cheminDocument;
    dossierDonneesMultiDoc = UniChemin();
    jeuDossierCharge = false;
    // A folder correction keeps its own data folder in the corrected folder:
    // a visible one left by an older version becomes the hidden one, and the
    // settings set kept there is loaded (a missing or damaged one is not).
    if (!estMultiDocument || chemin.EstVide())
        return;
    CheminFichierMultiDoc const donnees = DonneCheminFichierMultiDoc(chemin, true);
    dossierDonneesMultiDoc = donnees.chemin;
    jeuDossierCharge = ChargeJeuDeReglagesMultiDoc(donnees);
}

void CtrlCorrecteur::DecaleIntervalles(Affichage const *affichage, EditionPhrase const &edition)
{
    if (affichage == nullptr)
        return;
    int64_t const decalage = static_cast<int64_t>(edition.texteInsere.Longueur()) + edition.nbAjoutes - edition.nbRetires;
    int const document = affichage->DonneIndexZone();
    if (decalage == 0 || document < 0 || static_cast<std::size_t>(document) >= intervallesParZone.size())
        return;
    int64_t const position = static_cast<int64_t>(affichage->DonneDebutPhDsTexteur()) + edition.position;
    auto const decale = [decalage, position](int32_t &borne) {
        if (borne > position)
            borne = static_cast<int32_t>(std::max<int64_t>(position, borne + decalage));
    };
    for (auto &[debut, fin] : intervallesParZone[static_cast<std::size_t>(document)]) {
        decale(debut);
        decale(fin);
    }
}

// ---- Settings ----

void CtrlCorrecteur::TraiteChangementReglages(uint32_t bits)
{
    OublieReprisesEpargnees();
    // The rows' texts read settings (colours, modes): even a change put off
    // until the window shows is read by the next paint.
    ElementLDD::InvalideTextesMemorises();
    if (!lancementMultiDocument && (fenetre == nullptr || !fenetre->EstVisible() || occupay)) {
        changementsEnAttente = changementEnAttente ? (changementsEnAttente | bits) : bits;
        changementEnAttente = true;
        return;
    }
    changementEnAttente = false;
    lancementMultiDocument = false;
    changementsEnAttente = 0;
    if ((bits & 0x1000u) != 0 && fenetre != nullptr) {
        if (prismePrincipal == Prisme::FiltreCorrLing() || prismePrincipal == Prisme::FiltreCorrTypo())
            fenetre->SelectionnePrisme(Prisme::FiltreCorrLangueEtTypographie());
        else if (prismePrincipal == Prisme::FiltreCorrLangueEtTypographie())
            fenetre->SelectionnePrisme(Prisme::FiltreCorrLing());
    }
    if ((bits & 0x7u) != 0) {
        try {
            InterrompsAnalyse();
            if ((bits & 0x2u) != 0) {
                if (ctrlCorr != nullptr)
                    ctrlCorr->RazAccumulationPrismeMots();
                for (Affichage *affichage : affichages)
                    affichage->MetsEtat(Affichage::kModifiee, true);
            }
            // The sentences were analysed under the old settings: taken up
            // again with the same text, each would keep its old analysis (and
            // the open text its old detections) unless it is marked to be
            // corrected again.
            if (ctrlCorr != nullptr)
                ctrlCorr->ForceRecorrectionComplete();
            uint32_t options = 0;
            if ((bits & ~0x1u) != 0)
                options |= 0x4u;
            if ((bits & 0x3u) == 0)
                options |= 0x1u;
            if ((bits & 0x1u) != 0)
                options |= 0x40u;
            RelanceAnalyse(options);
        } catch (std::exception const &e) {
            // The restart is given up; the remaining settings still apply.
            Journalisation::AjouteEntree(kCategorieCorrecteur, NiveauErreur, e.what());
        } catch (...) {
            Journalisation::AjouteEntree(kCategorieCorrecteur, NiveauErreur,
                                         "la relance de l'analyse après un changement de réglages a échoué");
        }
    } else {
        if ((bits & 0x2000u) != 0) {
            nbInvalidationsNoeudCourant++;
            if (noeudCourant != nullptr)
                noeudCourant->InvalideTout();
        }
        if ((bits & 0x100u) != 0) {
            {
                StDrapeauSauve reconstruction(reconstructionEnCours, true);
                if (fenetre != nullptr)
                    fenetre->ActualiseListeDetections();
            }
            RedessineAffichages();
            RecalculeStatistiques();
            ActualiseApresChangementStats();
        } else if ((bits & 0x400u) != 0) {
            RazStatistiques();
            for (Affichage *affichage : affichagesAffiches) {
                affichagesEnMiseAJour.insert(affichage);
                affichage->ActualiseEtatsSoulignes();
                if (affichage->AAnalyse())
                    affichage->IncrementeStats(statsTotales, true);
                affichagesEnMiseAJour.erase(affichage);
            }
            RedessineAffichages();
            ActualiseApresChangementStats();
        }
    }
    if ((bits & 0x4000u) != 0) {
        if (fenetre != nullptr)
            fenetre->ChoisisPrismeInitial();
        PrefsQt *prefs = PrefsQt::InstanceSiExiste();
        if (reformulation != nullptr)
            reformulation->MetsActive(prefs != nullptr && !prefs->DonneDesactiverReformulationImpose());
    }
}

void CtrlCorrecteur::TraiteOngletMontre()
{
    if (!changementEnAttente)
        return;
    uint32_t const bits = changementsEnAttente;
    TraiteChangementReglages(bits);
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
}

void CtrlCorrecteur::RafraichisApresChangement(bool, bool texte, bool tousLesAffichages)
{
    OublieReprisesEpargnees();
    if (tousLesAffichages) {
        for (Affichage *affichage : affichagesAffiches)
            affichage->DemandeReprise();
        RedemarreTravailAffichage(true);
        if (fenetre != nullptr) {
            fenetre->ActualiseListeDetections();
            if (miseAJourGroupee)
                fenetre->TermineMiseAJourGroupee();
        }
    }
    if (texte)
        ReconstruisTexteFenetre();
}

void CtrlCorrecteur::TraiteChangementDicoPerso(bool tousLesMots)
{
    OublieReprisesEpargnees();
    if (occupay || affichages.EstVide())
        return;
    bool marque = false;
    if (tousLesMots) {
        InterrompsAnalyse();
        if (ctrlCorr != nullptr)
            ctrlCorr->RazAccumulationPrismeMots();
        for (Affichage *affichage : affichages)
            if (affichage->EstAnalysee()) {
                affichage->MetsEtat(Affichage::kModifiee, true);
                marque = true;
            }
    }
    if (marque)
        RelanceAnalyse(0);
}

void CtrlCorrecteur::TraiteChangementDonneesPerso(InfoDocPersonnelModifie const &changement)
{
    OublieReprisesEpargnees();
    if (occupay || affichages.EstVide())
        return;
    bool marque = false;
    for (Affichage *affichage : affichages)
        if (affichage->EstAnalysee() && affichage->EstTouchee(changement)) {
            affichage->MetsEtat(Affichage::kModifiee, true);
            // Taken up again with the same text, the sentence would keep its
            // old analysis.
            if (Phrase *phrase = affichage->DonnePhrase())
                phrase->ForceRecorrection();
            marque = true;
        }
    if (!marque)
        return;
    InterrompsAnalyse();
    if (ctrlCorr != nullptr)
        ctrlCorr->RazAccumulationPrismeMots();
    RelanceAnalyse(0);
}
