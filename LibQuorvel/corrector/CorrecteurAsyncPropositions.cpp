// The proposals a session gives its client: the dictionary words for a typed
// word, as a search-as-you-type field shows them, and the synonyms that can
// replace a word of the document in its sentence.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/types/ValeursLexicales.h"

namespace correcteur::async {

namespace {

constexpr char kPlusieursZones[] = "L’intervalle reçu pour rechercher des synonymes s’étend sur plus d’une zone.";
constexpr char kLongueurNegative[] = "L’intervalle reçu pour rechercher des synonymes a une longueur négative.";
constexpr char kLongueurNulle[] = "L’intervalle reçu pour rechercher des synonymes a une longueur nulle.";
constexpr char kQueDesEspaces[] = "L’intervalle reçu pour rechercher des synonymes ne contient que des espaces.";
constexpr char kPlusieursPhrases[] =
    "Erreur interne: la borne inférieure de l’intervalle reçu est associée à plus d’une phrase.";

// The most replacements asked of the engine for one word.
constexpr uint64_t kMaxRemplacements = 10;

} // namespace

void CorrecteurAsync::DonnerPropositionsLexicales(actions::DonnerPropositionsLexicales const &action)
{
    Poste([this, action] { DonnerPropositionsLexicalesSync(action); });
}

void CorrecteurAsync::DonnerPropositionsLexicales(eLangue langue, nbk::ChaineN const &mot)
{
    actions::DonnerPropositionsLexicales action;
    action.langue = langue;
    action.chaine = mot;
    DonnerPropositionsLexicales(action);
}

void CorrecteurAsync::DonnerPropositionsSynonymiques(actions::DonnerPropositionsSynonymiques const &action)
{
    Poste([this, action] { DonnerPropositionsSynonymiquesSync(action); });
}

void CorrecteurAsync::DonnerPropositionsSynonymiques(IntervalleDocument const &intervalle, bool option1, bool option2,
                                                     bool option3)
{
    actions::DonnerPropositionsSynonymiques action;
    action.intervalle = intervalle;
    action.optionRecherche1 = option1;
    action.optionRecherche2 = option2;
    action.optionRecherche3 = option3;
    DonnerPropositionsSynonymiques(action);
}

void CorrecteurAsync::DonnerPropositionsLexicalesSync(actions::DonnerPropositionsLexicales const &action)
{
    e->Compte(13);
    dictionnaires::Options<dictionnaires::Proposition> options;
    options.favoriseVerbe = false;
    options.sansChangementLangue = true;
    options.sansMotsInconnus = true;
    options.sansLocutions = false;
    options.maxMots = 5;
    options.typeRecherche = 1;
    options.mode = 0;
    // 6: the client reads the placeholders in their language-suffixed form.
    auto [langue, propositions] = dictionnaires::DonnePropositionsAvecOptionsEtLocaleCourante(
        e->trace, *e->contextePerso, action.langue, UniChaine(action.chaine), 6, options);
    // The engine's maximum is a wish: the client was promised five at most.
    if (propositions.size() > 5)
        propositions.resize(5);
    evenements::PropositionsLexicales ev;
    ev.langue = langue;
    ev.propositions = std::move(propositions);
    ModifierJournalEvenements([&ev](std::vector<Evenement> &j) { j.push_back(std::move(ev)); });
}

void CorrecteurAsync::DonnerPropositionsSynonymiquesSync(actions::DonnerPropositionsSynonymiques const &action)
{
    e->Compte(14);
    evenements::PropositionsSynonymiques reponse;
    std::vector<std::string> messages;
    // Every way out answers: the event, or the session's error.
    struct Reponse {
        CorrecteurAsync &c;
        evenements::PropositionsSynonymiques &reponse;
        std::vector<std::string> &messages;
        ~Reponse()
        {
            if (messages.empty())
                c.ModifierJournalEvenements([this](std::vector<Evenement> &j) { j.push_back(std::move(reponse)); });
            else
                c.ErreurSync(messages);
        }
    } const envoi{*this, reponse, messages};

    InterfaceRovavoImpl *rovavo = e->ctrlCorr ? e->ctrlCorr->DonneInterfaceRovavo() : nullptr;
    int32_t const debutDoc = action.intervalle.first.position;
    int32_t const finDoc = action.intervalle.second.position;
    auto const debut = debutDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(debutDoc), e->bornesZones);
    auto const fin = finDoc < 0 ? std::nullopt : DonnePositionDansZone(static_cast<uint32_t>(finDoc), e->bornesZones);
    if (!debut || !fin || !e->ctrlCorr || !rovavo)
        return;
    if (debut->first != fin->first) {
        messages.emplace_back(kPlusieursZones);
        return;
    }
    if (fin->second < debut->second) {
        messages.emplace_back(kLongueurNegative);
        return;
    }
    if (fin->second == debut->second) {
        messages.emplace_back(kLongueurNulle);
        return;
    }
    uint32_t const zone = debut->first;
    if (zone >= e->texteFiltray.Zones.size())
        return;
    nbk::ChaineN const &texteZone = e->texteFiltray.Zones[zone].Texte.Chaine();
    uint32_t const longueurZone = static_cast<uint32_t>(texteZone.Longueur());
    uint32_t const a0 = std::min(debut->second, longueurZone);
    uint32_t const b0 = std::min(fin->second, longueurZone);
    uint32_t blancs = 0;
    while (a0 + blancs < b0 && UniCaractere::EstBlanc(texteZone[static_cast<int>(a0 + blancs)]))
        ++blancs;
    if (a0 + blancs >= b0) {
        messages.emplace_back(kQueDesEspaces);
        return;
    }
    int32_t const s = static_cast<int32_t>(a0 + blancs);
    std::set<Phrase *> const phrases = e->ctrlCorr->DonnePhrasesDansIntervalle(static_cast<int32_t>(zone), s, s);
    if (phrases.size() > 1) {
        messages.emplace_back(kPlusieursPhrases);
        return;
    }
    if (phrases.empty())
        return;
    Phrase *phrase = *phrases.begin();
    UniChaine const textePhrase(phrase->DonneTexteTexteur());
    auto const entree = e->resultatsLibparlanceParPhrase.find(phrase->DonneUUID());
    if (entree == e->resultatsLibparlanceParPhrase.end() || !entree->second.analyse)
        return;
    int a = 0;
    int b = 0;
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(entree->second.analyse->DonneLeMot(s, a, b, rovavo));
    if (!mot)
        return;
    int32_t const d = phrase->DonneDebutPhDsTexteur();
    nbk::ListeC<RemplacementContextuel::Remplacement> remplacements;
    if (a >= d && b >= a)
        rovavo->TrouveRemplacementsContextuels(
            textePhrase, mot.get(),
            UniChaine::Plage{static_cast<unsigned int>(a - d), static_cast<unsigned int>(b - a)}, remplacements,
            kMaxRemplacements, action.optionRecherche1, action.optionRecherche2, action.optionRecherche3);
    int32_t const z = static_cast<int32_t>(e->bornesZones[zone].debut);
    for (RemplacementContextuel::Remplacement const &r : remplacements) {
        if (r.Identificateur().EstVide())
            continue;
        // The identifier is the encoded fragment of the synonym's word.
        std::unique_ptr<InterfaceRovavo_MotResultat> synonyme(
            rovavo->MotResultatAvecFragmentEncoday(r.Identificateur(), nullptr, false, false));
        if (!synonyme)
            continue;
        PropositionSynonymique p;
        p.mot = dictionnaires::DonneMotPourMotResultat(*rovavo, *synonyme);
        p.marque = r.MarquesAbregeesXML().DonneChaineFormatee();
        p.graphieFlechie = r.Chaine();
        p.graphieRemplacement = r.ChaineAvecRemplacement();
        int32_t const debutRemplacement = z + d + static_cast<int32_t>(r.Position().position);
        p.intervalleRemplacement = {debutRemplacement, debutRemplacement + static_cast<int32_t>(r.Position().longueur)};
        reponse.propositions.push_back(std::move(p));
    }
    reponse.mot = dictionnaires::DonneMotPourMotResultat(*rovavo, *mot);
    reponse.intervalleMot = std::pair<uint32_t, uint32_t>(static_cast<uint32_t>(a + z), static_cast<uint32_t>(b + z));
    if (static_cast<int32_t>(reponse.intervalleMot->first) != debutDoc ||
        static_cast<int32_t>(reponse.intervalleMot->second) != finDoc) {
        std::lock_guard l(e->verrouStatistiques);
        ++e->statistiques.nbActionsDonnerPropositionsSynonymiquesChangeIntervalle;
    }
    reponse.advEnMentExclus = action.optionRecherche2;
}

} // namespace correcteur::async
