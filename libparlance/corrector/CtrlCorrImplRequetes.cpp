// Queries over the sentence list and the zone records: which sentence holds a
// position, which sentences an interval covers or an edit touches, the text
// between two positions, the language spans, the quoted and bracketed spans of
// the zones, text samples per language; and what the sentences ask of their
// controller about the zones (paired signs, the opening of an intrusion, the
// potential proper nouns, the shift after a correction).
//
// The list is in zone order and, within a zone, in position order. The
// owner's queries run in its thread; the sentences' questions come from the
// workers while the owner leaves the list and the records alone.

#include <algorithm>
#include <array>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/corrector/Segment.h"

namespace {

using nbk::ChaineN;

// The zone's record, or null for an index no zone has.
InfoZone const *Zone(std::vector<InfoZone> const &zones, int64_t zone)
{
    return zone >= 0 && static_cast<uint64_t>(zone) < zones.size() ? &zones[static_cast<std::size_t>(zone)] : nullptr;
}

// The first mark at or after the position (marks are sorted by position).
std::vector<sIntron>::const_iterator PremiereMarqueDepuis(std::vector<sIntron> const &marques, int32_t position)
{
    return std::lower_bound(marques.begin(), marques.end(), position,
                            [](sIntron const &m, int32_t p) { return m.position < p; });
}

} // namespace

// ---- Positions to sentences ----

uint64_t CtrlCorrImpl::TrouvePremierePhrase(int32_t zone, int32_t position, bool finAvecBlancs) const
{
    auto const avant = [&](std::shared_ptr<PhraseImpl> const &p) {
        if (p->IndexZone() != zone)
            return p->IndexZone() < zone;
        int32_t const fin = p->DonneFinPhDsTexteur(finAvecBlancs);
        return finAvecBlancs ? fin < position : fin <= position;
    };
    uint64_t bas = 0;
    uint64_t haut = d->phrases.Taille();
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        if (avant(d->phrases[milieu]))
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return bas;
}

std::pair<uint64_t, uint64_t> CtrlCorrImpl::IndexPhrasesDansIntervalle(int32_t zone, int32_t debut, int32_t fin) const
{
    uint64_t const n = d->phrases.Taille();
    uint64_t const premiere = TrouvePremierePhrase(zone, debut, false);
    if (premiere >= n)
        return n == 0 ? std::pair<uint64_t, uint64_t>(0, 0) : std::pair<uint64_t, uint64_t>(n - 1, n);
    uint64_t apres = premiere + 1;
    while (apres < n && d->phrases[apres]->IndexZone() == zone && d->phrases[apres]->DonneDebutPhDsTexteur() < fin)
        ++apres;
    return {premiere, apres};
}

std::shared_ptr<Phrase> CtrlCorrImpl::DonnePhrasePourPosition(int32_t zone, int32_t position, bool derniere)
{
    uint64_t const n = d->phrases.Taille();
    uint64_t const i = TrouvePremierePhrase(zone, position, false);
    if (i < n)
        return d->phrases[i];
    if (derniere && n > 0)
        return d->phrases[n - 1];
    return {};
}

std::set<Phrase *> CtrlCorrImpl::DonnePhrasesDansIntervalle(int32_t zone, int32_t debut, int32_t fin)
{
    std::set<Phrase *> phrases;
    auto const [premiere, apres] = IndexPhrasesDansIntervalle(zone, debut, fin);
    for (uint64_t i = premiere; i < apres; ++i)
        phrases.insert(d->phrases[i].get());
    return phrases;
}

std::set<Phrase *> CtrlCorrImpl::DonnePhrasesToucheesParIntervalle(int32_t zone, int32_t debut, int32_t fin)
{
    uint64_t const n = d->phrases.Taille();
    uint64_t const e = TrouvePremierePhrase(zone, debut, true);
    // Sentences of another zone start from their own zone's origin: they stop
    // the search rather than being compared with this zone's positions.
    auto const dansLaZone = [&](uint64_t i) { return d->phrases[i]->IndexZone() == zone; };
    uint64_t g = e;
    while (g < n && dansLaZone(g) && d->phrases[g]->DonneDebutPhDsTexteur() < fin)
        ++g;
    // An edit that reaches the end of a sentence also touches the next one.
    if (e < g && g < n && dansLaZone(g) && fin >= d->phrases[g - 1]->DonneFinPhDsTexteur(false))
        ++g;
    std::set<Phrase *> phrases;
    for (uint64_t i = e; i < g; ++i)
        phrases.insert(d->phrases[i].get());
    return phrases;
}

ChaineN CtrlCorrImpl::DonneTexteIntervalle(uint32_t zone, int32_t debut, int32_t fin) const
{
    ChaineN texte;
    if (debut >= fin || zone > static_cast<uint32_t>(INT32_MAX))
        return texte;
    int32_t const z = static_cast<int32_t>(zone);
    auto const [premiere, apres] = IndexPhrasesDansIntervalle(z, debut, fin);
    for (uint64_t i = premiere; i < apres; ++i) {
        PhraseImpl const &p = *d->phrases[i];
        int32_t const debutPhrase = p.DonneDebutPhDsTexteur();
        if (p.IndexZone() != z || p.DonneFinPhDsTexteur(true) <= debut || debutPhrase >= fin)
            continue;
        ChaineN const &t = p.DonneTexteTexteurInclBlancs();
        int64_t const de = std::max<int64_t>(int64_t(debut) - debutPhrase, 0);
        int64_t const a = std::min<int64_t>(int64_t(t.Longueur()), int64_t(fin) - debutPhrase);
        if (de < a)
            texte += t.SousChaine(std::size_t(de), std::size_t(a - de));
    }
    return texte;
}

// ---- Languages ----

void CtrlCorrImpl::DonneEmpansLangueIntervalle(eLangue langue, std::vector<std::pair<int32_t, int32_t>> &empans,
                                               int32_t nbPhrasesMax, uint32_t langues, std::optional<int32_t> zone)
{
    empans.clear();
    uint64_t const n = std::min<uint64_t>(d->phrases.Taille(), uint64_t(std::max(nbPhrasesMax, 0)));
    bool suite = false;
    for (uint64_t i = 0; i < n; ++i) {
        PhraseImpl const &p = *d->phrases[i];
        if (zone && p.IndexZone() < *zone)
            continue;
        if (zone && p.IndexZone() > *zone)
            break;
        if (langues != 6 && (p.DonneLangues() & langues) == 0) {
            suite = false;
            continue;
        }
        std::vector<EmpanLangue> const propres = p.DonneEmpansLangue(langue);
        int32_t const decalage = p.DonneDebutPhDsCorrecteur();
        for (EmpanLangue const &e : propres) {
            int32_t const a = p.DebutJetonDansTexteAffiche(e.debut) + decalage;
            int32_t const b = p.FinJetonDansTexteAffiche(e.fin - 1, false) + decalage;
            if (suite && e.debut == 0 && !empans.empty())
                empans.back().second = b;
            else
                empans.emplace_back(a, b);
            suite = false;
        }
        // The next sentence continues the run when this one's language reaches
        // its end.
        suite = !propres.empty() && propres.back().fin >= p.NbJetons();
    }
}

std::vector<UniChaine> CtrlCorrImpl::DonneTextesSegments() const
{
    constexpr int kBlancsEchantillon = 3;
    std::vector<UniChaine> textes(4);
    std::array<bool, 4> trouves{true, false, false, false};
    nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
    for (std::shared_ptr<PhraseImpl> const &p : d->phrases) {
        // Only a prepared sentence has a finished segment tree.
        if (!p->TacheEstCompletee(eTacheDetectionLangue))
            continue;
        for (Segment const *s : p->DonneSegments()) {
            int const l = static_cast<int>(s->DonneLangue());
            if (l < 1 || l > 3 || trouves[std::size_t(l)])
                continue;
            ChaineN texte = s->DonneTexteExcluantFilles();
            if (texte.EstVide())
                continue;
            texte.ConsolideBlancs(false);
            int blancs = 0;
            for (std::size_t i = 0; i < texte.Longueur(); ++i)
                if (UniCaractere::EstBlanc(texte[i]) && ++blancs == kBlancsEchantillon) {
                    texte = texte.SousChaine(0, i + 1);
                    break;
                }
            textes[std::size_t(l)] = UniChaine(texte);
            trouves[std::size_t(l)] = true;
        }
        if (trouves[1] && trouves[2] && trouves[3])
            break;
    }
    return textes;
}

// ---- Zones ----

void CtrlCorrImpl::DonneIntervallesParZone(std::vector<std::vector<std::pair<int32_t, int32_t>>> &parZone) const
{
    parZone.clear();
    for (InfoZone const &zone : d->zones) {
        std::vector<std::pair<int32_t, int32_t>> &intervalles = parZone.emplace_back();
        for (sIntron const &m : zone.introns) {
            if (m.position >= zone.fin)
                break;
            if (m.positionPartenaire < 0 || m.positionPartenaire <= m.position || m.positionPartenaire < zone.debut)
                continue;
            intervalles.emplace_back(m.position, m.positionPartenaire);
        }
    }
}

bool CtrlCorrImpl::IntervalleHorsExclusions(int32_t zone, int32_t a, int32_t b) const
{
    InfoZone const *info = Zone(d->zones, zone);
    if (info == nullptr)
        return true;
    int32_t const bas = std::min(a, b);
    int32_t const haut = std::max(a, b);
    // A sign at the interval's start opens or closes nothing inside it.
    for (auto m = PremiereMarqueDepuis(info->introns, bas); m != info->introns.end() && m->position < haut; ++m) {
        if (m->position == bas)
            continue;
        if (m->positionPartenaire >= haut || (m->positionPartenaire >= 0 && m->positionPartenaire <= bas))
            return false;
    }
    return true;
}

// ---- What the sentences ask ----

bool CtrlCorrImpl::DonneIntronsZone(int32_t zone, std::vector<sIntron> const *&introns,
                                    std::vector<sEmpanCitation> const *&citations) const
{
    InfoZone const *info = Zone(d->zones, zone);
    if (info == nullptr)
        return false;
    introns = &info->introns;
    citations = &info->citations;
    return true;
}

uint64_t CtrlCorrImpl::DonneEpoqueSignesZone(int32_t zone) const
{
    InfoZone const *info = Zone(d->zones, zone);
    return info != nullptr ? info->epoqueSignes : 0;
}

bool CtrlCorrImpl::TrouveOuvertureIntron(int32_t zone, PhraseImpl const *phrase, int32_t posTexteur,
                                         PhraseImpl *&phraseOuverture, int32_t &posOuverture) const
{
    InfoZone const *info = Zone(d->zones, zone);
    if (info == nullptr || phrase == nullptr)
        return false;
    auto const m = PremiereMarqueDepuis(info->introns, posTexteur);
    if (m == info->introns.end() || m->position != posTexteur || m->role != sIntron::kFermant ||
        m->positionPartenaire < 0)
        return false;
    int32_t const p = m->positionPartenaire;
    PhraseImpl const *courante = phrase;
    while (courante != nullptr && courante->IndexZone() == zone && p < courante->DonneDebutPhDsTexteur())
        courante = courante->DonnePhrasePrec();
    if (courante == nullptr || courante->IndexZone() != zone || p < courante->DonneDebutPhDsTexteur() ||
        p >= courante->DonneFinPhDsTexteur(false))
        return false;
    // The sentences of the list are the controller's own: handing one out
    // for its language changes nothing through this pointer.
    phraseOuverture = const_cast<PhraseImpl *>(courante);
    posOuverture = p;
    return true;
}

int32_t CtrlCorrImpl::FrequenceNomProprePotentiel(ChaineN const &chaine) const
{
    int32_t const *n = d->nomsPropresPotentiels.DonneValeur(chaine);
    return n != nullptr ? *n : 0;
}

std::atomic<std::size_t> &CompteursChangementsZones::Prises()
{
    static std::atomic<std::size_t> prises{0};
    return prises;
}

void CtrlCorrImpl::NoteChangementPhrase(int32_t zone, bool suivie) const
{
    d->changementsZones.Note(zone);
    if (suivie)
        d->changementsSuivisZones.Note(zone);
}

void CtrlCorrImpl::DecalePhrasesSuivantes(PhraseImpl *phrase, int32_t delta)
{
    // Its words are counted again at the next cut.
    d->textesModifies.insert(phrase);
    ++d->textesChangesEnPlace;
    d->changeesEnPlaceDepuisDecoupe.push_back(phrase);
    uint64_t const n = d->phrases.Taille();
    uint64_t i = phrase != nullptr ? phrase->DonneRang() : n;
    if (i >= n || d->phrases[i].get() != phrase) {
        i = 0;
        while (i < n && d->phrases[i].get() != phrase)
            ++i;
    }
    for (++i; i < n && d->phrases[i]->IndexZone() == phrase->IndexZone(); ++i)
        d->phrases[i]->DeplaceDebutPhDsTexteur(delta);
}
