// The per-document state as the controller offers it (ignored detections,
// forced languages, zone paths and its stored form), what the sentences read
// of it, and the spelling variant sets the analysis reports.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"

namespace {

// The owner changes the per-document state while the workers' tokenisation
// and segmentation read it: readers share its lock, changes take it alone.
using Lecture = std::shared_lock<VerrouEtatDocument>;
using Ecriture = std::unique_lock<VerrouEtatDocument>;

// The calling thread's last readings of what every sentence asks, each with
// the generation of the state it was read from; generations are never
// reused, so a reading of another controller's state is never taken for one
// of this controller's.
struct LecturesEtatDocument {
    uint64_t generationForcees = 0;
    bool forcees = false;
    uint64_t generationZone = 0;
    int32_t zone = 0;
    // No zone has a language of its own: the answer holds for every zone,
    // as the workers move from one zone to the next.
    bool toutesZones = false;
    eLangue langueZone = eLangue::Invalide;
};
thread_local LecturesEtatDocument tLectures;

// The sentence list as the per-document state takes it.
EtatDocumentCorrection::Phrases ListePourEtat(nbk::ListeT<std::shared_ptr<PhraseImpl>> const &phrases)
{
    return EtatDocumentCorrection::Phrases(phrases.begin(), phrases.end());
}

} // namespace

uint64_t VerrouEtatDocument::Nouvelle()
{
    static std::atomic<uint64_t> derniere{0};
    return derniere.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ---- Ignored detections ----

bool CtrlCorrImpl::ADesDetectionsIgnorees() const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.ADesDetectionsIgnorees();
}

void CtrlCorrImpl::AjouteDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.AjouteDetectionIgnoree(detection, textePhrase);
}

void CtrlCorrImpl::RetireDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.RetireDetectionIgnoree(detection, textePhrase);
}

bool CtrlCorrImpl::EstDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.EstDetectionIgnoree(detection, textePhrase);
}

void CtrlCorrImpl::RenommeTexteDetectionsIgnorees(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.RenommeTexte(ancien, nouveau);
}

// ---- Forced languages and zones ----

void CtrlCorrImpl::ForceLangue(eLangue langue, std::optional<int32_t> zone)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.ForceLangue(langue, zone, ListePourEtat(d->phrases));
    if (!zone)
        d->langueTexte = langue;
}

void CtrlCorrImpl::ForceLangueIntervalle(PositionTexte const &debut, PositionTexte const &fin, eLangue langue)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.ForceLangueIntervalle(ListePourEtat(d->phrases), debut, fin, langue);
}

uint32_t CtrlCorrImpl::DonneLanguesForceesIntervalle(PositionTexte const &debut, PositionTexte const &fin) const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.DonneLanguesForceesIntervalle(ListePourEtat(d->phrases), debut, fin);
}

bool CtrlCorrImpl::EstLangueChoisie(eLangue langue, std::optional<int32_t> zone) const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.EstLangueChoisie(langue, zone);
}

void CtrlCorrImpl::MetsLanguesParZone(bool parZone)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.MetsLanguesParZone(parZone);
}

void CtrlCorrImpl::MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> &chemins)
{
    Ecriture const verrou(d->mutexEtatDocument);
    d->etatDocument.MajCheminsDocuments(chemins);
}

// ---- What the sentences read (worker threads) ----

eLangue CtrlCorrImpl::DonneLangueForceeZone(int32_t zone) const
{
    LecturesEtatDocument &lues = tLectures;
    if ((lues.zone == zone || lues.toutesZones) && lues.generationZone == d->mutexEtatDocument.Generation())
        return lues.langueZone;
    Lecture const verrou(d->mutexEtatDocument);
    EtatDocumentCorrection const &etat = d->etatDocument;
    lues.langueZone = etat.DonneLangue(zone);
    lues.zone = zone;
    lues.toutesZones = !etat.LanguesParZone() || etat.DonneLanguesZones().empty();
    lues.generationZone = d->mutexEtatDocument.Generation();
    return lues.langueZone;
}

bool CtrlCorrImpl::ALanguesForcees() const
{
    LecturesEtatDocument &lues = tLectures;
    if (lues.generationForcees == d->mutexEtatDocument.Generation())
        return lues.forcees;
    Lecture const verrou(d->mutexEtatDocument);
    lues.forcees = d->etatDocument.ALanguesForcees();
    lues.generationForcees = d->mutexEtatDocument.Generation();
    return lues.forcees;
}

PlagesValeurs CtrlCorrImpl::DonneLanguesForceesPhrase(nbk::ChaineN const &texte) const
{
    // A copy taken under the lock: the conversion needs none.
    LanguesForceesPhrase lues;
    {
        Lecture const verrou(d->mutexEtatDocument);
        lues = d->etatDocument.DonneLanguesForceesPhrase(texte);
    }
    PlagesValeurs plages;
    for (auto const &[intervalle, langues] : lues)
        plages += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(intervalle.lower(), intervalle.upper()),
                                 langues);
    return plages;
}

// ---- Stored form ----

bool CtrlCorrImpl::AEtatDocumentASauver() const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.EstASauver();
}

uint64_t CtrlCorrImpl::EcrisEtatDocument(nbk::FluxSortie &flux) const
{
    Lecture const verrou(d->mutexEtatDocument);
    return d->etatDocument.EcrisEtatDocument(flux);
}

void CtrlCorrImpl::LisEtatDocument(nbk::FluxEntree &flux)
{
    Ecriture const verrou(d->mutexEtatDocument);
    // Throws EtatDocumentIllisible, the state and the controller unchanged.
    if (!d->etatDocument.LisEtatDocument(flux))
        return;
    d->langueTexte = d->etatDocument.DonneLangue(std::nullopt);
    etatDocumentLu = true;
}

bool CtrlCorrImpl::ConsommeEtatDocumentLu()
{
    return std::exchange(etatDocumentLu, false);
}

// ---- Variant sets ----

bool CompareJeuxDeVariantes::operator()(JeuDeVariantesImpl const *a, JeuDeVariantesImpl const *b) const
{
    return *a < *b;
}

JeuDeVariantes *CtrlCorrImpl::LisJeuDeVariantes(nbk::FluxEntree &flux)
{
    // Read outside the lock: only the kept sets are shared with the workers,
    // which add variants to them meanwhile.
    std::unique_ptr<JeuDeVariantesImpl> lu(JeuDeVariantesImpl::Lis(flux));
    if (!lu)
        return nullptr;
    nbk::StVerrouilleDMutex verrou(&d->mutexVariantes);
    auto const [kept, nouveau] = d->jeuxDeVariantes.insert(lu.get());
    if (nouveau)
        lu.release();
    return *kept;
}

Variante *CtrlCorrImpl::AjouteVariante(Variante *variante)
{
    // Only the engine's variants, in a set, can be kept; anything else goes
    // back to the caller as it came.
    auto *v = dynamic_cast<VarianteImpl *>(variante);
    if (v == nullptr || v->JeuImpl() == nullptr)
        return variante;

    nbk::StVerrouilleDMutex verrou(&d->mutexVariantes);
    JeuDeVariantesImpl *const sien = v->JeuImpl();
    JeuDeVariantesImpl *const garde = *d->jeuxDeVariantes.insert(sien).first;
    if (garde != sien) {
        // The variant's own set would delete it with its variants: it leaves
        // it first, found by identity, not by the order, which may name an
        // equivalent variant.
        JeuDeVariantesImpl::Variantes &siennes = sien->PreteVariantes();
        if (auto const place = siennes.find(v); place != siennes.end() && *place == v)
            siennes.erase(place);
        delete sien;
        v->MetsJeu(garde);
    }

    JeuDeVariantesImpl::Variantes &variantes = garde->PreteVariantes();
    auto const equivalente = variantes.find(v);
    if (equivalente != variantes.end()) {
        VarianteImpl *const existante = *equivalente;
        if (existante == v)
            return v;
        existante->FusionneAvec(v);
        delete v;
        return existante;
    }
    variantes.insert(v);
    garde->NouvelleVarianteAjoutee();
    return v;
}

void CtrlCorrImpl::LibereJeuxDeVariantes()
{
    nbk::StVerrouilleDMutex verrou(&d->mutexVariantes);
    for (JeuDeVariantesImpl *jeu : d->jeuxDeVariantes)
        delete jeu;
    d->jeuxDeVariantes.clear();
}
