// More of what the correction view shows: the language of the panels, the
// lexical-fields word, the documents list's filters of a folder correction,
// the prism chosen without options, the silence dialog's answer, and the text
// format a document is read through.

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

bool CtrlCorrecteur::MetsLangueCourante(eLangue langueChoisie)
{
    // The preferences keep the active languages as bits of a 32-bit mask.
    int const code = static_cast<int>(langueChoisie);
    if (contextePerso == nullptr || code <= 0 || code >= 32 ||
        !contextePerso->DonnePrefsPrivees().LangueEstActive(langueChoisie))
        return false;
    langueCourante = langueChoisie;
    return true;
}

void CtrlCorrecteur::MetsMotChampsLexicaux(InterfaceRovavo_MotResultat const *resultat, UniChaine const &mot)
{
    motChampsLexicaux = mot;
    InterfaceRovavo::NettoieVedette(motChampsLexicaux);
    idMotChampsLexicaux = IdMot();
    idMotsChampsLexicaux.clear();
    if (resultat == nullptr)
        return;
    idMotChampsLexicaux = resultat->DonneIdMot();
    idMotsChampsLexicaux.insert(idMotChampsLexicaux);
}

bool CtrlCorrecteur::DocumentPasseFiltresVueMultiDoc(int document) const
{
    auto *agent = dynamic_cast<InterfaceQuorvelAgentTexteur *>(texteur);
    FiltresListeMultiDoc const &f = filtresListeMultiDoc;
    UniChemin const dossier = agent != nullptr ? agent->DonneCheminDocument() : UniChemin();
    if (!f.nom.EstVide()) {
        UniChemin const chemin = agent != nullptr ? agent->DonneCheminRelatifDocumentIndex(document) : UniChemin();
        UniChaine const relatif = UniChemin::RetireCheminAuDebut(chemin, dossier, false);
        if (!relatif.Contient(f.nom, UniChaine::kMalgrayCasse))
            return false;
    }
    if (!f.dossier.EstVide()) {
        UniChaine const cherche = f.dossier.NormaliseSeparateurs();
        UniChemin const chemin = agent != nullptr ? agent->DonneCheminDocumentIndex(document) : UniChemin();
        UniChaine const relatif = UniChemin::RetireCheminAuDebut(chemin, dossier, true);
        if (!relatif.Contient(cherche))
            return false;
    }
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    switch (f.genre) {
    case 1:
        if (DonneNbDetectionsDocument(filtre, document) == 0)
            return false;
        break;
    case 2:
        if (etendu == nullptr || !etendu->DocumentEstModifie(document))
            return false;
        break;
    case 3:
        if (etendu == nullptr || !etendu->DocumentEstVerrouille(document))
            return false;
        break;
    default:
        break;
    }
    unsigned int const langues = DonneEtatDocument(document);
    switch (f.etat) {
    case 1: return (langues & kFrancais) != 0;
    case 2: return (langues & kAnglais) != 0;
    case 3: return (langues & kFrancais) != 0 && (langues & kAnglais) != 0;
    default: return true;
    }
}

void CtrlCorrecteur::MetsFiltresListeMultiDoc(FiltresListeMultiDoc const &filtres, bool appliquer)
{
    OublieReprisesEpargnees();
    filtresListeMultiDoc = filtres;
    if (appliquer) {
        StSuiviListe suivi(*this);
        for (auto const &[jeu, ligne] : jeuxDeVariantes) {
            if (ligne == nullptr)
                continue;
            ligne->MetsMasque(!AffichagePasseFiltres(ligne->DonneAffichage()));
            ligne->Invalide();
        }
        for (Affichage *a : affichages)
            a->RafraichisSoulignes();
    }
    if (fenetre != nullptr)
        fenetre->MontreZonesDeTravail(DocumentPasseFiltresVueMultiDoc(documentCourant));
}

void CtrlCorrecteur::ChoisisPrismeSansOption(Filtre const *prisme)
{
    if (fenetre != nullptr && prisme != nullptr)
        fenetre->SelectionnePrisme(prisme);
}

void CtrlCorrecteur::TraiteReponseDialogueCmdTaire(int reponse, IdReglage const &reglage)
{
    if (reponse != kBoutonReglageCmdTaire || contextePerso == nullptr || Appli::Instance() == nullptr)
        return;
    if (Reglage const *r = DonneReglage(*static_cast<ContextePerso const *>(contextePerso), reglage))
        Appli::Instance()->OuvrePreferencesSurReglage(r, 0);
}

AgentTexteur *CtrlCorrecteur::DonneEnveloppeTexteur()
{
    if (enveloppeTexteur != nullptr)
        return enveloppeTexteur;
    // A bare agent keeps the formats chosen for its documents here, with no
    // agent of its own: the records' other questions get the neutral answers.
    if (enveloppePropre == nullptr)
        enveloppePropre = std::make_unique<AgentTexteur>(nullptr);
    enveloppePropre->MetsMultiDocument(estMultiDocument);
    return enveloppePropre.get();
}

void CtrlCorrecteur::AttacheAgentTexteur(AgentTexteur &enveloppe)
{
    enveloppeTexteur = &enveloppe;
    AttacheTexteur(enveloppe.DonneAgent());
}

bool CtrlCorrecteur::MetsFormatTexte(int format)
{
    if (texteur == nullptr || occupay || format < AgentTexteur::kFormatAucun || format > AgentTexteur::kFormatHtml)
        return false;
    ReporteModificationEnAttente();
    InterrompsAnalyse();
    DonneEnveloppeTexteur()->MetsFormatTexteDocument(estMultiDocument ? documentCourant : 0, format);
    OublieDetectionCourante();
    // Every sentence's text changes with its filters: the window is made again.
    ResynchroniseAffichages(4);
    GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
    return true;
}
