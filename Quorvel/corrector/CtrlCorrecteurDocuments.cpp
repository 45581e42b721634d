// What a folder correction gives its documents list: each document's
// language and analysis state, a prism's count in it, the folder entries
// and the title of the list, and the switch from one document to another.

#include <algorithm>
#include <set>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// False when either prism is null, so an id that finds no prism needs no test before the call. A
// prism counts as being under itself.
bool SousPrisme(Filtre const *prisme, Filtre const *ancetre)
{
    return prisme != nullptr && ancetre != nullptr && prisme->DescendantDeOuEgal(ancetre);
}

} // namespace

int CtrlCorrecteur::DonneNbDocumentsCorriges() const
{
    // One zone per document: the agent's count of documents counts those
    // with unsaved changes.
    if (!estMultiDocument)
        return 1;
    // The larger of the two lists wins: with 3 zones in one and 5 in the other the answer is 5,
    // and document indexes run from 0 to 4. ChangeDocumentCourant refuses an index outside this
    // range.
    return static_cast<int>(std::max(zonesLues.size(), zonesTexte.size()));
}

unsigned int CtrlCorrecteur::DonneEtatDocument(int document) const
{
    // A single document has only index 0, and its state is cut down to the three language bits.
    // For a folder, a document with no entry yet gives 0, which DonneEtatAnalyseDocument reads as
    // no sign that analysis has begun.
    if (!estMultiDocument)
        return document == 0 ? languesPresentes & (kFrancais | kAnglais | kLangueInconnue) : 0;
    auto const trouve = languesParDocument.find(document);
    return trouve != languesParDocument.end() ? trouve->second : 0;
}

// Judges a document by its first and last displays alone, without looking at the state of those
// between them.
int CtrlCorrecteur::DonneEtatAnalyseDocument(int document) const
{
    Affichage const *premier = nullptr;
    Affichage const *dernier = nullptr;
    for (Affichage const *affichage : affichages) {
        if (affichage == nullptr)
            continue;
        int const zone = affichage->DonneIndexZone();
        // Stopping here relies on the displays being in ascending zone order; out of order, later
        // displays of this document would be missed.
        if (zone > document)
            break;
        if (zone != document)
            continue;
        if (premier == nullptr)
            premier = affichage;
        dernier = affichage;
    }
    // A document with no display counts as analysed, so an empty one does not stay waiting.
    // Otherwise its last display must be analysed and not modified since.
    if (dernier == nullptr || (dernier->EstAnalysee() && (dernier->DonneEtats() & Affichage::kModifiee) == 0))
        return kAnalyse;
    // premier cannot be null here: it is set at the same display that first sets dernier, and a
    // null dernier has already returned.
    if (DonneEtatDocument(document) != 0 || premier->AAnalyse())
        return kEnAnalyse;
    return kEnAttenteAnalyse;
}

int CtrlCorrecteur::DonneNbDetectionsDocument(FiltrePrisme const &filtrePrisme, int document) const
{
    // The list counts with its prism; none chosen is the current prism.
    Filtre const *prisme = filtrePrisme.prisme != 0
                               ? FiltrePourId(IdPrisme::DepuisMot(static_cast<uint16_t>(filtrePrisme.prisme)))
                               : prismeCourant;
    if (prisme == nullptr)
        return -1;
    return CompteDetectionsDocument(prisme, document);
}

// Two answers mean different things: -1 says that this prism has no count for a document, 0 that
// the count is nil or that the document has no statistics yet.
int CtrlCorrecteur::CompteDetectionsDocument(Filtre const *prisme, int document) const
{
    if (prisme == nullptr)
        return -1;
    auto const stats = statsParDocument.find(document);
    // Statistics prisms are settled one by one here. Only the time prism and those under the
    // groupings go on to the general count below; others without a case of their own give -1.
    if (SousPrisme(prisme, Prisme::FiltreStatistiques())) {
        if (prisme == Prisme::FiltreTailles()) {
            // A size kept for the document itself comes before the word count of its zone in the
            // totals, which is only the fallback.
            auto const taille = taillesParDocument.find(document);
            if (taille != taillesParDocument.end())
                return static_cast<int>(taille->second);
            auto const zone = statistiquesTotaux.tailleParZone.find(document);
            return zone != statistiquesTotaux.tailleParZone.end() ? static_cast<int>(zone->second.nbMots) : 0;
        }
        if (prisme == Prisme::FiltrePerformances())
            return stats != statsParDocument.end() ? stats->second.nbErreurs : 0;
        // Without a chosen word or word ids there is nothing to look for, hence -1 and not 0.
        if (prisme == Prisme::FiltreChampsLexicaux())
            return motChampsLexicaux.EstVide() && idMotsChampsLexicaux.empty()
                       ? -1
                       : DonneNbActivesPrisme(prisme, true, document);
        if (prisme != Prisme::FiltreTemps() && !SousPrisme(prisme, Prisme::FiltreRegroupements()))
            return -1;
    }
    if (stats == statsParDocument.end())
        return 0;
    return DonneNbPrismeDansBloc(prisme, stats->second, document);
}

// Builds the folder entries from the documents' paths, at most two levels deep. A document in
// a/b/c yields "/a/" and "/a/b/"; the set keeps one entry when several documents share a folder.
std::vector<UniChemin> CtrlCorrecteur::DonneDossiersMultiDocument()
{
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    if (etendu == nullptr || !etendu->EstMultiDocument())
        return {};
    UniChemin const base = etendu->DonneCheminDocument();
    std::set<UniChaine> entrees;
    int const n = DonneNbDocumentsCorriges();
    for (int i = 0; i < n; ++i) {
        UniChemin const relatif = UniChemin::RetireCheminAuDebut(etendu->DonneCheminDocumentIndex(i), base, false);
        if (relatif.EstVide())
            continue;
        // The agent gives each document's own folder: a document at the
        // top of the folder has none.
        std::vector<UniChemin> composants = relatif.DonneLesComposantsChemin();
        // Empty components go before the cut to two levels, or they would take the place of real
        // folder names.
        std::erase_if(composants, [](UniChemin const &c) { return c.EstVide(); });
        if (composants.size() > 2)
            composants.resize(2);
        std::u16string texte = u"/";
        for (UniChemin const &composant : composants) {
            texte += composant.Texte();
            texte += u'/';
            entrees.insert(UniChaine(texte));
        }
    }
    std::vector<UniChemin> liste;
    liste.reserve(entrees.size());
    for (UniChaine const &e : entrees)
        liste.emplace_back(std::u16string_view(e.Texte()));
    // Shallow entries come first, then text order within a depth: "/b/" is placed before "/a/c/",
    // which the set's plain text order would not do.
    std::stable_sort(liste.begin(), liste.end(), [](UniChemin const &a, UniChemin const &b) {
        size_t const na = a.DonneLesComposantsChemin().size();
        size_t const nb = b.DonneLesComposantsChemin().size();
        if (na != nb)
            return na < nb;
        return a.Texte() < b.Texte();
    });
    return liste;
}

void CtrlCorrecteur::DonneTitreMultiDocument(UniChaine &texte)
{
    texte = UniChaine();
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    if (agent == nullptr)
        return;
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    if (!estMultiDocument || etendu == nullptr || !etendu->EstMultiDocument()) {
        texte = DonneNomDocumentPourTitre();
        return;
    }
    // The number in the title is that of the documents passing the view's filters, not of all
    // those in the folder.
    int nombre = 0;
    for (int i = 0; i < DonneNbDocumentsCorriges(); ++i)
        if (DocumentPasseFiltresVueMultiDoc(i))
            ++nombre;
    UniChemin const dossier = agent->DonneCheminDocument().DonneDernierComposantChemin();
    // The raw count chooses between the singular and plural models, while the text receives it
    // formatted for the locale: a folder Notes with 3 documents gives "Notes/ (3 documents)" when
    // the model is untranslated.
    DLocale const locale = DonneLocaleControleur();
    //: le premier paramètre est le nom du dossier multidocument, le deuxième le nombre de documents affichés
    QString const modele = QString::fromStdString(DonneContexteLocalisationApplication().DonneChaine(
        std::string_view("{1}/ ({2} document)"), std::string_view("{1}/ ({2} documents)"), std::string_view(),
        std::string_view("Quorvel"), static_cast<uint64_t>(nombre), locale));
    texte = UniChaine(RemplaceParametresNumerotes(
        modele, QStringList{QString::fromStdU16String(dossier.Texte()), QString(UniChaine::DonneNombreFormatay(locale, nombre))}));
}

bool CtrlCorrecteur::ChangeDocumentAffichage(Affichage *affichage, uint8_t drapeau)
{
    if (affichage == nullptr)
        return false;
    return ChangeDocumentCourant(affichage->DonneIndexZone(), drapeau, false, false);
}

// Makes a document current and rebuilds what is shown and counted. It returns false when the index
// is out of range or already current without forcer; true means the switch was made, even to a
// read-only document.
bool CtrlCorrecteur::ChangeDocumentCourant(int document, uint8_t drapeau, bool forcer, bool selectionner)
{
    OublieReprisesEpargnees();
    // A document the folder does not have is never made current.
    if (document < 0 || document >= DonneNbDocumentsCorriges())
        return false;
    if (document == documentCourant && !forcer)
        return false;
    // The mark holds the caller's flag for the length of the switch and is put back to 0 at the
    // end. The refusals above return before it is set.
    marqueChangementDocument.exchange(drapeau);
    if (fenetre != nullptr)
        fenetre->MontreZonesDeTravail(true);
    // A pending edit is deferred while documentCourant still names the document being left; after
    // the assignment below it would be handled under the new index.
    if (EditionNonEcrite())
        ReporteModificationEnAttente();
    documentCourant = document;
    if (fenetre != nullptr) {
        fenetre->SelectionneDocument(document);
        fenetre->ActualiseOnglet();
    }
    EffaceSelection();
    if (prismePrincipal == Prisme::FiltreStyleLisibilite())
        indicesLisibiliteACalculer = true;

    // The shown displays go; the counts are made again from the displays
    // already analysed: nothing is analysed again.
    if (!affichagesAffiches.EstVide() && fenetre != nullptr) {
        // The inner block limits the guard to the removal, so modificationInterne is raised for
        // this deletion and not for the rest of the switch.
        StDrapeauSauve interne(modificationInterne, true);
        fenetre->SupprimeTexte(0, -1);
    }
    redessinsEnAttente.clear();
    AppliqueDecalageEnAttente();
    Affichage::NoteChangementPositions();
    // The marks are cleared through the list of shown displays, so this must come before the list
    // is emptied.
    for (Affichage *affichage : affichagesAffiches) {
        affichage->estAffichee = false;
        affichage->rangAffiche = -1;
    }
    curseurAffichageCourant.position = 0;
    affichagesAffiches.Vide();
    documents[document].affichages.clear();
    // The loop below adds each display's counts again; without this reset they would be added on
    // top of the old ones.
    RazStatistiques();
    Filtre const *const guillemets = Prisme::FiltreEntreGuillemets();
    if (guillemets != nullptr && prismePrincipal == guillemets->DonneFiltrePrincipal())
        CalculeGuillemetsDocuments();
    for (Affichage *affichage : affichages) {
        if (affichage == nullptr)
            continue;
        bool const analysee = affichage->EstAnalysee();
        // A display without a sentence, or whose sentence has no language, gives 0 and is shown
        // whatever languages are chosen.
        uint32_t const langues = affichage->DonnePhrase() != nullptr ? affichage->DonnePhrase()->DonneLangues() : 0;
        bool const montree = langues == 0 || (langues & static_cast<uint32_t>(languesAAfficher)) != 0 ||
                             (affichage->DonneEtats() & Affichage::kAfficheToujours) != 0;
        // Only the new document's analysed displays in a shown language are put on screen. One
        // hidden by its language still counts, through the branch below; one of this document not
        // yet analysed is neither shown nor counted.
        if (affichage->DonneIndexZone() == document && analysee && montree) {
            AjouteAffichageAnalyse(affichage, false, false);
            documents[document].affichages.push_back(affichage);
        } else if (affichage->DonneIndexZone() != document ? affichage->AAnalyse() : analysee) {
            // Another document's display counts with the analysis it holds,
            // as the display work reckons when it takes a reprise up.
            affichage->rangAffiche = -1;
            affichage->IncrementeStats(statsTotales, true);
            if (estMultiDocument)
                affichage->IncrementeStats(statsParDocument[affichage->DonneIndexZone()], true);
            if (guillemets != nullptr && prismePrincipal == guillemets->DonneFiltrePrincipal())
                AjouteGuillemetsAffichage(affichage, false);
        }
    }
    if (fenetre != nullptr)
        fenetre->TexteurAttache();
    RafraichisTousLesAffichages();
    RedessineAffichages();

    languePrincipale = eLangue::Invalide;
    MetsAJourLanguesTexte();
    if (selectionner && fenetre != nullptr)
        fenetre->SelectionneIntervalle(0, 0, true, false, false, false, 0, 0, false);

    // Editing needs both an unlocked document and one that passes the view's filters. An agent
    // that is not of the extended kind has no lock to ask about, so only the filters decide.
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    documentModifiable = (etendu == nullptr || !etendu->DocumentEstVerrouille(documentCourant)) &&
                         DocumentPasseFiltresVueMultiDoc(documentCourant);
    if (fenetre != nullptr)
        fenetre->MetsLectureSeule(!documentModifiable);
    ActualiseApresChangementStats();
    // A transient notice over the window: it waits for nothing.
    if (!documentModifiable)
        DAlerte(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr,
                DAlerteInfo(DAlerteInfo::kAutre, UniChaine(TraduisPourApplication("Document en lecture seule")),
                            UniChaine(), titre),
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
    marqueChangementDocument.store(0);
    return true;
}

// Sends the engine each document's path relative to the folder, keyed by the same index as the
// zones. Nothing is sent without an engine controller or a multi-document agent.
void CtrlCorrecteur::TransmetsCheminsDocuments()
{
    auto *etendu = dynamic_cast<AgentTexteurQuorvelEtendu *>(texteur);
    if (ctrlCorr == nullptr || etendu == nullptr || !etendu->EstMultiDocument())
        return;
    UniChemin const base = etendu->DonneCheminDocument();
    std::unordered_map<int32_t, nbk::ChaineN> chemins;
    int const n = DonneNbDocumentsCorriges();
    for (int i = 0; i < n; ++i)
        // The document's file (its folder alone would not tell two
        // documents of one folder apart).
        chemins[i] = nbk::ChaineN(
            UniChemin::RetireCheminAuDebut(etendu->DonneCheminRelatifDocumentIndex(i), base, false).Texte());
    ctrlCorr->MajCheminsDocuments(chemins);
}

void CtrlCorrecteur::DonneNomApplicationTexteur(UniChaine &texte)
{
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    // The caller's text is replaced in both cases, so a name from an earlier agent does not linger
    // when there is none.
    texte = agent != nullptr ? agent->DonneNomApplication() : UniChaine();
}
