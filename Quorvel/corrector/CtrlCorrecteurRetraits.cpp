// The window's text of the sentence displays a rebuilt list dropped, and the
// renewal of the link with the document when the user comes back to it.

#include <algorithm>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/types/Phrase.h"

void CtrlCorrecteur::RetireAffichagesSupprimes(SuppressionAffichages &suppression)
{
    // The shown list and its ranks change below.
    AppliqueDecalageEnAttente();
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    auto const montre = [&](int64_t i) { return affichagesAffiches[static_cast<uint64_t>(i)]; };
    // s: the text already deleted before the display met; each display is
    // moved once, when the walk meets it.
    int s = 0;
    int64_t suivant = 0;
    auto const rattrape = [&](int64_t jusque) {
        for (; suivant < std::min(jusque, n); ++suivant)
            montre(suivant)->Decale(-s, false);
    };
    {
        StDrapeauSauve interne(modificationInterne, true);
        for (auto const &[premierIndex, dernierIndex] : suppression.plages) {
            int64_t const premier = std::max<int64_t>(premierIndex, suivant);
            int64_t const dernier = std::min<int64_t>(dernierIndex, n - 1);
            if (premier > dernier)
                continue;
            rattrape(dernier + 1);
            Affichage::NoteChangementPositions();
            for (int64_t i = premier; i <= dernier; ++i)
                montre(i)->estAffichee = false;
            int const debut = montre(premier)->DonneDebutBloc();
            int retire = 0;
            if (dernier + 1 < n) {
                Affichage *apres = montre(dernier + 1);
                apres->Decale(-s, false);
                suivant = dernier + 2;
                retire = std::max(apres->DonneDebutBloc() - debut, 0);
                if (fenetre != nullptr && retire > 0)
                    fenetre->SupprimeTexte(debut, debut + retire);
                apres->Decale(-retire, false);
            } else {
                suivant = n;
                int const longueur = fenetre != nullptr ? fenetre->DonneLongueurTexte() : debut;
                retire = std::max(longueur - debut, 0);
                if (fenetre != nullptr && retire > 0)
                    fenetre->SupprimeTexte(debut, -1);
            }
            s += retire;
        }
        rattrape(n);
        // A tail left after the last display that stays.
        if (fenetre != nullptr) {
            for (int64_t i = n - 1; i >= 0; --i) {
                Affichage const *a = montre(i);
                if (!a->estAffichee)
                    continue;
                int const fin = a->DonneDebutDansTexte() + a->DonneTexteAffiche().Longueur() + a->DonneNbRCFinaux();
                if (fin >= 0 && fin < fenetre->DonneLongueurTexte())
                    fenetre->SupprimeTexte(fin, -1);
                break;
            }
        }
    }
    if (suppression.aDetruire.empty())
        return;
    if (fenetre != nullptr)
        fenetre->ArreteMinuterieTexte();
    Affichage *courant = DonneAffichageCourant();
    for (auto it = suppression.aDetruire.rbegin(); it != suppression.aDetruire.rend(); ++it) {
        Affichage *a = *it;
        if (a == nullptr)
            continue;
        if (reformulation != nullptr)
            reformulation->OublieAffichage(a);
        OublieAffichage(a);
        if (a->rangAffiche >= 0 && a->rangAffiche < static_cast<int>(affichagesAffiches.Taille()) &&
            affichagesAffiches[static_cast<uint64_t>(a->rangAffiche)] == a && AffichageDuDocumentCourant(a))
            affichagesAffiches.Enleve(static_cast<uint64_t>(a->rangAffiche));
        auto document = documents.find(a->DonneNoDocument());
        if (document != documents.end()) {
            std::vector<Affichage *> &liste = document->second.affichages;
            if (a->rangDansDocument >= 0 && a->rangDansDocument < static_cast<int>(liste.size()) &&
                liste[static_cast<std::size_t>(a->rangDansDocument)] == a)
                liste.erase(liste.begin() + a->rangDansDocument);
        }
        if (a->rang >= 0 && a->rang < static_cast<int>(affichages.Taille()) &&
            affichages[static_cast<uint64_t>(a->rang)] == a)
            affichages.Enleve(static_cast<uint64_t>(a->rang));
        if (a->DonnePhrase() != nullptr && a->DonnePhrase()->DonneInfo() == a)
            a->DonnePhrase()->MetsInfo(nullptr);
        if (a == courant) {
            courant = nullptr;
            OublieDetectionCourante();
        }
        reprisesEpargnees.erase(a);
        delete a;
    }
    suppression.aDetruire.clear();
    // The ranks follow the lists the displays left.
    for (uint64_t i = 0; i < affichagesAffiches.Taille(); ++i)
        affichagesAffiches[i]->rangAffiche = static_cast<int>(i);
    for (uint64_t i = 0; i < affichages.Taille(); ++i)
        affichages[i]->rang = static_cast<int>(i);
    for (auto &[numero, document] : documents)
        for (std::size_t i = 0; i < document.affichages.size(); ++i)
            document.affichages[i]->rangDansDocument = static_cast<int>(i);
    curseurAffichageCourant.position =
        courant != nullptr && courant->rangAffiche >= 0 ? courant->rangAffiche + 1 : (affichagesAffiches.EstVide() ? 0 : 1);
}

void CtrlCorrecteur::ActualiseLienTexteur()
{
    if (fenetre == nullptr || occupay)
        return;
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    if (agent != nullptr) {
        bool const attente = agent->GardeAgentsActifsApresRetour();
        bool const relire = resynchronisationDemandee || attente;
        // The agent answers whether its document changed only once: it is
        // asked only when the answer is used, and a change not read now is
        // kept for the read that will follow.
        bool change = changementDocumentNonLu;
        if (estMultiDocument || relire)
            change = agent->DocumentAChange() || change;
        changementDocumentNonLu = false;
        if (estMultiDocument && change)
            OublieOperationsUndo();
        std::optional<StPatienceSynchro> patience;
        if (attente)
            patience.emplace(fenetre->DonneFenetreParente());
        // The host still serves the document unless it says the link broke.
        if (!agent->LienEstRompu()) {
            documentModifiable = true;
            if (estMultiDocument) {
                auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
                documentModifiable = (etendu == nullptr || !etendu->DocumentEstVerrouille(documentCourant)) &&
                                     DocumentPasseFiltresVueMultiDoc(documentCourant);
            }
            fenetre->MetsLectureSeule(!documentModifiable);
            // Whether the document changed was asked above, and the agent
            // answers it once: the document is read on that answer.
            if (relire && change && !relectureEnCours) {
                StDrapeauSauve relecture(relectureEnCours, true);
                InterrompsAnalyse();
                ResynchroniseAffichages(0);
            } else if (change) {
                changementDocumentNonLu = true;
            }
            resynchronisationDemandee = false;
        } else {
            // The document went with its host: nothing can be written any more.
            documentModifiable = false;
            fenetre->MetsLectureSeule(true);
        }
    }
    // The agent was let go behind a correction that had its document: the
    // user learns it once (not while the application closes). The notice
    // without icon is the toolkit's transient kind, which a waiting call
    // would refuse to show.
    if (lieAgent && texteur == nullptr) {
        lieAgent = false;
        if (!ApplicationEnFermeture()) {
            DAlerte(fenetre->DonneFenetreParente(),
                    DAlerteInfo(DAlerteInfo::kAutre, UniChaine(TraduisTexteQuorvel("Document original fermé")),
                                UniChaine(), UniChaine()),
                    DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
            if (fenetre != nullptr)
                fenetre->TexteurDesactive();
        }
    }
    if (fenetre == nullptr)
        return;
    MetsAJourCommandesPermises();
    if (documentModifiable) {
        Affichage *courant = DonneAffichageCourant();
        if (detectionCourante && courant != nullptr) {
            if (indiceDetectionCourante != -1)
                courant->SelectionneJetonDansDocument(texteur, indiceDetectionCourante);
        } else {
            MontreSelectionDansTexteur();
        }
    }
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
}
