/*
 * Runs one blocking analysis per request and turns what the engine reports through callbacks into
 * words owned by the caller. Opere cuts the text into sentences, hangs a record on each and waits
 * for the analysis; meanwhile FinAnalyseSegment files what each segment yields and FinPhrase keeps
 * the word lists of the segments in the final result. The atomic operation tells the callbacks
 * what to collect, so it is set just before the analysis and cleared right after. Records are then
 * read in sentence order, whatever order the workers finished in.
 */
#include "libparlance/corrector/CtrlCorrSimpleImpl.h"

#include <list>
#include <map>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/MotAnalyse.h"

namespace {

using MotsResultats = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;
using MotsAnalyses = std::vector<std::unique_ptr<MotAnalyse>>;

// The words a segment hands over, owned from the moment they are received.
template <typename Mot, typename Conteneur>
void Prends(Conteneur &recus, std::vector<std::unique_ptr<Mot>> &dans)
{
    for (Mot *mot : recus)
        dans.emplace_back(mot);
    recus.clear();
}

template <typename Mot>
void AjouteALaFin(std::vector<std::unique_ptr<Mot>> &de, std::vector<std::unique_ptr<Mot>> &a)
{
    for (std::unique_ptr<Mot> &mot : de)
        a.push_back(std::move(mot));
    // Moving leaves null pointers behind; clearing drops them, so the source reads as empty.
    de.clear();
}

} // namespace

// What one sentence collects during one operation. The segments are only keys:
// those that the sentence's final result drops are deleted before it ends.
struct CtrlCorrSimpleImpl::Enregistrement {
    std::map<ResAnalyseSegment const *, MotsResultats> motsParSegment;
    // Filled by FinPhrase from the map above; stays empty when the sentence ends without a
    // ResAnalyseML.
    MotsResultats mots;
    std::map<ResAnalyseSegment const *, MotsAnalyses> analysesParSegment;
    MotsAnalyses analyses;
    // IdentifieMot: the word found, with its bounds.
    std::unique_ptr<InterfaceRovavo_MotResultat> motIdentifie;
    int debut = 0;
    int fin = 0;

    // Moves the words of the final result's segments, in their order, to the
    // sentence's list, and destroys the words of the other segments.
    template <typename Mot>
    static void Retiens(std::map<ResAnalyseSegment const *, std::vector<std::unique_ptr<Mot>>> &parSegment,
                        std::vector<std::unique_ptr<Mot>> &phrase, ResAnalyseML const &resultat)
    {
        // With words recorded for segments A, B and C and a final result listing C then A, the
        // sentence gets C's words, then A's, and the last clear destroys B's.
        for (std::size_t i = 0; i < resultat.NbResultatsSegments(); ++i) {
            auto const entree = parSegment.find(resultat.DonneResAnalyseSegment(i));
            if (entree == parSegment.end())
                continue;
            AjouteALaFin(entree->second, phrase);
            parSegment.erase(entree);
        }
        parSegment.clear();
    }
};

CtrlCorrSimpleImpl::CtrlCorrSimpleImpl(ContextePerso const &contexte, eLangue langue)
    : CtrlCorrSimpleImpl(contexte, langue, nullptr)
{
}

// Given a table, a controller that cannot be created leaves ctrl null instead of throwing; Cree
// tests for that, and no operation may run on such an object.
CtrlCorrSimpleImpl::CtrlCorrSimpleImpl(ContextePerso const &contexte, eLangue langue,
                                       CtrlCorr::TableErreurs *erreurs)
{
    ctrl.reset(CtrlCorr::CreeInstance(contexte, this, langue, erreurs));
    if (ctrl != nullptr)
        ctrl->MetsCorrectionSimple(true);
}

CtrlCorrSimpleImpl::~CtrlCorrSimpleImpl() = default;

std::unique_ptr<CtrlCorrSimple> CtrlCorrSimpleImpl::Cree(ContextePerso const &contexte, eLangue langue)
{
    CtrlCorr::TableErreurs erreurs;
    // The constructor taking a table is private, out of reach of make_unique, hence the plain new.
    std::unique_ptr<CtrlCorrSimpleImpl> simple(new CtrlCorrSimpleImpl(contexte, langue, &erreurs));
    if (simple->ctrl == nullptr)
        return nullptr;
    return simple;
}

template <typename Remise>
void CtrlCorrSimpleImpl::Opere(UniChaine const &texte, eOperation quoi, Remise &&remise)
{
    nbk::ChaineN const chaine{std::u16string_view(texte.Texte())};
    TexteACorriger aCorriger(false);
    aCorriger.Zones.emplace_back(ZoneACorriger::TexteAttribue(chaine), 0, static_cast<int32_t>(chaine.Longueur()),
                                 false);
    CtrlCorr::Phrases phrases;
    ctrl->PrendsTexteACorriger(aCorriger, phrases);
    if (phrases.empty())
        return;

    // Declared before the guard below and so destroyed after it: the sentences let go of their
    // records before these are freed.
    std::vector<std::unique_ptr<Enregistrement>> enregistrements;
    // Whatever happens, no sentence keeps a record that is gone, and the
    // controller is ready for the next operation.
    struct Remiseazero {
        CtrlCorrSimpleImpl &simple;
        CtrlCorr::Phrases &phrases;
        ~Remiseazero()
        {
            simple.operation = eOperation::Aucune;
            // If an exception leaves Opere early, the analysis may not have ended, so it is told
            // to stop before the records are detached.
            simple.ctrl->ArreteAnalyse();
            for (std::shared_ptr<Phrase> const &p : phrases)
                p->MetsInfo(nullptr);
            simple.ctrl->Raz();
        }
    } const remiseAZero{*this, phrases};

    for (std::shared_ptr<Phrase> const &p : phrases) {
        enregistrements.push_back(std::make_unique<Enregistrement>());
        // The vector may reallocate as it grows, but each record stays at its own heap address, so
        // the raw pointer given to the sentence remains valid.
        p->MetsInfo(enregistrements.back().get());
    }
    operation = quoi;
    ctrl->AnalyseEtAttendsFin(0);
    operation = eOperation::Aucune;
    for (std::unique_ptr<Enregistrement> const &e : enregistrements)
        remise(*e);
}

std::unique_ptr<InterfaceRovavo_MotResultat> CtrlCorrSimpleImpl::IdentifieMot(UniChaine const &texte, int &debut,
                                                                              int &fin)
{
    // The callbacks run on other threads and cannot see the caller's variables, so the request
    // goes through members, written before the analysis starts.
    debutDemande = debut;
    finDemande = fin;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    Opere(texte, eOperation::IdentifieMot, [&](Enregistrement &e) {
        // The first sentence in text order that found a word wins; a word found by a later one is
        // destroyed with its record.
        if (mot != nullptr || e.motIdentifie == nullptr)
            return;
        mot = std::move(e.motIdentifie);
        debut = e.debut;
        fin = e.fin;
    });
    // When null, debut and fin still hold the values the caller passed in.
    return mot;
}

void CtrlCorrSimpleImpl::AnalyseEtCollecteMots(UniChaine const &texte, MotsResultats &mots)
{
    // Words are appended, so whatever the caller's list already held stays in front.
    Opere(texte, eOperation::CollecteMots, [&](Enregistrement &e) { AjouteALaFin(e.mots, mots); });
}

void CtrlCorrSimpleImpl::CollecteMotsAnalyses(UniChaine const &texte, eOperation quoi, MotsAnalyses &mots)
{
    Opere(texte, quoi, [&](Enregistrement &e) { AjouteALaFin(e.analyses, mots); });
}

void CtrlCorrSimpleImpl::DonneMotsAnalyseLexicale(UniChaine const &texte, MotsAnalyses &mots)
{
    CollecteMotsAnalyses(texte, eOperation::MotsAnalyseLexicale, mots);
}

void CtrlCorrSimpleImpl::DonneMotsAnalyses(UniChaine const &texte, MotsAnalyses &mots)
{
    CollecteMotsAnalyses(texte, eOperation::MotsAnalyses, mots);
}

// ---- ClientCorr ----

bool CtrlCorrSimpleImpl::PhraseAAnalyser(Phrase *phrase)
{
    if (operation != eOperation::IdentifieMot)
        return true;
    // The end is exclusive: for a sentence from 10 to 25, positions 10 and 24 select it, while 25
    // does not. Sentences that do not hold the position are not analysed.
    return debutDemande >= phrase->DonneDebutPhDsTexteur() && debutDemande < phrase->DonneFinPhDsTexteur(false);
}

void CtrlCorrSimpleImpl::FinAnalyseSegment(Phrase *phrase, ResAnalyseImpl *resultat)
{
    auto *e = phrase != nullptr ? static_cast<Enregistrement *>(phrase->DonneInfo()) : nullptr;
    if (e == nullptr || resultat == nullptr)
        return;
    switch (operation.load()) {
    case eOperation::CollecteMots: {
        std::list<InterfaceRovavo_MotResultat *> recus;
        resultat->DonneMots(recus);
        // Filed under the segment's address, since which segments the sentence keeps is known only
        // in FinPhrase.
        Prends(recus, e->motsParSegment[resultat]);
        break;
    }
    case eOperation::MotsAnalyseLexicale:
    case eOperation::MotsAnalyses: {
        std::vector<MotAnalyse *> recus;
        if (operation == eOperation::MotsAnalyseLexicale)
            resultat->DonneMotsAnalyseLexicale(recus);
        else
            resultat->DonneMotsAnalyses(recus);
        Prends(recus, e->analysesParSegment[resultat]);
        break;
    }
    case eOperation::IdentifieMot: {
        // Each segment is asked for the position the caller gave; a later
        // segment's answer replaces an earlier one, which is destroyed. A
        // segment that holds no word there (answers null) leaves the word
        // found so far.
        int debut = debutDemande;
        int fin = finDemande;
        // The call gets local copies, so bounds it changes do not alter the position asked of the
        // next segment.
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(resultat->DonneLeMot(debut, fin));
        if (mot == nullptr)
            break;
        e->motIdentifie = std::move(mot);
        e->debut = debut;
        e->fin = fin;
        break;
    }
    case eOperation::Aucune: break;
    }
}

void CtrlCorrSimpleImpl::FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat)
{
    auto *e = phrase != nullptr ? static_cast<Enregistrement *>(phrase->DonneInfo()) : nullptr;
    // The cast yields null both for a null result and for one of another type; the words filed by
    // segment are then never handed over and go with the record.
    auto const *ml = dynamic_cast<ResAnalyseML const *>(resultat.get());
    if (e == nullptr || ml == nullptr)
        return;
    switch (operation.load()) {
    case eOperation::CollecteMots: Enregistrement::Retiens(e->motsParSegment, e->mots, *ml); break;
    case eOperation::MotsAnalyseLexicale:
    case eOperation::MotsAnalyses: Enregistrement::Retiens(e->analysesParSegment, e->analyses, *ml); break;
    // The word was already stored with its bounds by FinAnalyseSegment, so no segment list needs
    // filtering here.
    case eOperation::IdentifieMot:
    case eOperation::Aucune: break;
    }
}
