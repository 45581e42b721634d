#include "libparlance/corrector/CtrlTachesAnalyse.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"

namespace {

constexpr uint32_t Bit(eTacheAnalyse type)
{
    return uint32_t(1) << type;
}

// The list of a kind: 0 the preparations, 1 the complete analyses.
std::size_t Indice(eTacheAnalyse type)
{
    return type == eTacheDetectionLangue ? 0 : 1;
}

// Whether the sentence is prepared before any ready complete analysis.
uint8_t EstPrioritaire(PhraseImpl const &phrase)
{
    return phrase.PhraseImpl::DonneRang() < CtrlTachesAnalyse::kRangPreparationPrioritaire ? 1 : 0;
}

} // namespace

CtrlTachesAnalyse::Tache::Tache(eTacheAnalyse type, int32_t masquePrerequis)
    : type(type), masquePrerequis(masquePrerequis), phrases(16)
{
}

CtrlTachesAnalyse::CtrlTachesAnalyse(CtrlCorr &ctrl, CtrlFilsAnalyse *pool)
    : ctrl(ctrl), pool(pool != nullptr ? *pool : *CtrlFilsAnalyse::Commun()),
      listes{Tache(eTacheDetectionLangue, 0), Tache(eTacheAnalyseComplete, static_cast<int32_t>(Bit(eTacheDetectionLangue)))}
{
}

CtrlTachesAnalyse::~CtrlTachesAnalyse()
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    // Out of the queue first, and kept out, so that no worker takes a new task
    // of the controller while the running ones end.
    etat.enDestruction = true;
    pool.file.EnleveElement(this);
    if (pool.prioritaire == this)
        pool.prioritaire = nullptr;
    while (pool.FilTientTacheDe_(ctrl))
        pool.condFilLibere.Attends(pool.mutex);
}

CtrlTachesAnalyse::Tache const &CtrlTachesAnalyse::DonneTache(eTacheAnalyse type) const
{
    return listes[Indice(type)];
}

CtrlTachesAnalyse::Curseurs const &CtrlTachesAnalyse::DonneCurseurs(eTacheAnalyse type) const
{
    return etat.curseurs[Indice(type)];
}

// ---- Filling ----

void CtrlTachesAnalyse::InitAvecPhrases(nbk::ListeT<std::shared_ptr<PhraseImpl>> const &phrases, uint32_t masque)
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    Init();
    etat.masqueTaches = masque;
    // A new text lists every sentence of a book: each list is sized once for
    // all of them and written in place, then cut to what it holds, the
    // sentence's completed tasks read once for both lists.
    uint64_t const n = phrases.Taille();
    std::array<PhraseImpl **, std::tuple_size_v<decltype(listes)>> ecrits{};
    std::array<uint32_t, std::tuple_size_v<decltype(listes)>> bits{};
    for (std::size_t k = 0; k < listes.size(); ++k) {
        listes[k].phrases.MetsTailleSansInitialiser(n);
        ecrits[k] = listes[k].phrases.Donnees();
        bits[k] = (masque & Bit(listes[k].type));
    }
    // The analyses' readiness and where each preparation's sentence stands
    // among them come from the same reading of the sentences' flags.
    static_assert(std::tuple_size_v<decltype(listes)> == 2);
    // A text has fewer sentences than that (their ranks are 32 bits); the
    // bytes and indices are left out otherwise, and the walks read the
    // sentences.
    bool const indexable = n < kPasListee;
    uint32_t const prerequis = static_cast<uint32_t>(listes[1].masquePrerequis) & masque;
    Tache &analyse = listes[1];
    Tache &preparation = listes[0];
    preparation.prioritaires.resize(n);
    if (indexable) {
        preparation.indicesAnalyse.resize(n);
        analyse.pretes.resize(n);
    }
    std::array<uint64_t, std::tuple_size_v<decltype(listes)>> nombres{};
    // The sentences' records lie apart: each one's completed tasks are asked
    // for a few dozen sentences ahead.
    constexpr uint64_t kAvance = 32;
    // A worker may have marked the sentence of the task it holds before the
    // hold that records the end: until then the task counts as not done. A
    // filling mostly comes with no worker on the controller's tasks.
    bool const tenues = pool.FilTientTacheDe_(ctrl);
    uint64_t i = 0;
    for (std::shared_ptr<PhraseImpl> const &phrase : phrases) {
        if (++i + kAvance <= n)
            if (PhraseImpl const *loin = phrases[i - 1 + kAvance].get())
                loin->PrechargePourListes();
        PhraseImpl *const p = phrase.get();
        if (p == nullptr)
            continue;
        uint32_t completees = p->DonneTachesCompletees();
        if (tenues)
            for (Tache const &liste : listes)
                if ((completees & Bit(liste.type)) != 0 && pool.FilTientTache_(*p, liste.type))
                    completees &= ~Bit(liste.type);
        bool const aAnalyser = (bits[1] & ~completees) != 0;
        preparation.prioritaires[nombres[0]] = EstPrioritaire(*p);
        if (indexable) {
            preparation.indicesAnalyse[nombres[0]] = aAnalyser ? uint32_t(nombres[1]) : kPasListee;
            analyse.pretes[nombres[1]] = (completees & prerequis) == prerequis ? 1 : 0;
        }
        for (std::size_t k = 0; k < listes.size(); ++k) {
            ecrits[k][nombres[k]] = p;
            nombres[k] += (bits[k] & ~completees) != 0 ? 1 : 0;
        }
    }
    for (std::size_t k = 0; k < listes.size(); ++k) {
        listes[k].phrases.RapetisseListe(nombres[k]);
        // Listed because not completed, read under the mutex that every end
        // holds to complete a sentence.
        listes[k].finies.assign(nombres[k], 0);
        etat.curseurs[k].finiesSures = true;
    }
    preparation.prioritaires.resize(nombres[0]);
    if (indexable) {
        preparation.indicesAnalyse.resize(nombres[0]);
        analyse.pretes.resize(nombres[1]);
        etat.curseurs[1].pretesSures = true;
    } else {
        analyse.pretes.assign(nombres[1], 0);
    }
    etat.curseurs[0].pret = static_cast<uint32_t>(listes[0].phrases.Taille());
    AvanceCurseurTachePasPrete(listes[1], etat.curseurs[1]);
}

void CtrlTachesAnalyse::InitAvecListes(std::vector<PhraseImpl *> const &aPreparer,
                                       std::vector<PhraseImpl *> const &aAnalyser, uint32_t masque)
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    Init();
    etat.masqueTaches = masque;
    for (PhraseImpl *phrase : aPreparer) {
        AjoutePhrasePourTache(*phrase, listes[0]);
        listes[0].prioritaires.push_back(EstPrioritaire(*phrase));
    }
    for (PhraseImpl *phrase : aAnalyser)
        AjoutePhrasePourTache(*phrase, listes[1]);
    // The caller's lists may hold sentences done meanwhile: the walks read
    // the sentences until the next filling from the sentences themselves.
    for (Tache &tache : listes) {
        tache.finies.assign(tache.phrases.Taille(), 0);
        tache.pretes.assign(tache.phrases.Taille(), 0);
    }
    etat.curseurs[0].pret = static_cast<uint32_t>(listes[0].phrases.Taille());
    AvanceCurseurTachePasPrete(listes[1], etat.curseurs[1]);
}

void CtrlTachesAnalyse::Init()
{
    for (Tache &tache : listes) {
        tache.phrases.Vide();
        tache.finies.clear();
        tache.pretes.clear();
        tache.indicesAnalyse.clear();
        tache.prioritaires.clear();
    }
    etat.curseurs.fill(Curseurs{});
    ++etat.remplissage;
}

void CtrlTachesAnalyse::AjoutePhrasePourTache(PhraseImpl &phrase, Tache &tache)
{
    tache.phrases.Ajoute(&phrase);
}

// ---- Cursors ----

void CtrlTachesAnalyse::AvanceCurseurTachePasPrete(Tache const &tache, Curseurs &c, PhraseImpl const *prete)
{
    uint32_t const nb = static_cast<uint32_t>(tache.phrases.Taille());
    if (prete != nullptr && c.pretAJour && (c.pret == nb || tache.phrases[c.pret] != prete))
        return;
    uint32_t pret = c.pret;
    while (pret < nb && tache.pretes[pret] != 0)
        ++pret;
    if (pret < nb && !c.pretesSures)
        pret = AvanceSurPhrasesPretes_(tache, pret, prete);
    c.pret = pret;
    c.pretAJour = true;
}

uint32_t CtrlTachesAnalyse::AvanceSurPhrasesPretes_(Tache const &tache, uint32_t pret, PhraseImpl const *prete) const
{
    uint32_t const nb = static_cast<uint32_t>(tache.phrases.Taille());
    uint32_t const prerequis = static_cast<uint32_t>(tache.masquePrerequis) & etat.masqueTaches;
    auto const estPrete = [&](PhraseImpl const &phrase) {
        if ((phrase.DonneTachesCompletees() & prerequis) != prerequis)
            return false;
        // Prerequisites are preparations (the only kind before another).
        return (prerequis & Bit(eTacheDetectionLangue)) == 0 || TacheFinie_(phrase, eTacheDetectionLangue, prete);
    };
    while (pret < nb && (tache.pretes[pret] != 0 || estPrete(*tache.phrases[pret])))
        ++pret;
    return pret;
}

uint32_t CtrlTachesAnalyse::AvanceSurPhrasesFinies_(Tache const &tache, uint32_t complete, PhraseImpl const *finie) const
{
    uint32_t const nb = static_cast<uint32_t>(tache.phrases.Taille());
    while (complete < nb && (tache.finies[complete] != 0 || TacheFinie_(*tache.phrases[complete], tache.type, finie)))
        ++complete;
    return complete;
}

void CtrlTachesAnalyse::AvanceCurseurTacheCompletee(Tache const &tache, Curseurs &c, PhraseImpl const *finie)
{
    uint32_t const nb = static_cast<uint32_t>(tache.phrases.Taille());
    if (finie == nullptr || !c.completeAJour || (c.complete < nb && tache.phrases[c.complete] == finie)) {
        uint32_t complete = c.complete;
        while (complete < nb && tache.finies[complete] != 0)
            ++complete;
        if (complete < nb && !c.finiesSures)
            complete = AvanceSurPhrasesFinies_(tache, complete, finie);
        c.complete = complete;
        c.completeAJour = true;
    }
    c.donne = std::max(c.donne, c.complete);
    if (c.pret < c.complete) {
        // Past sentences whose prerequisites were not looked at.
        c.pret = c.complete;
        c.pretAJour = false;
    }
    if (tache.type == eTacheDetectionLangue)
        AvanceCurseurTachePasPrete(listes[1], etat.curseurs[1], finie);
}

// ---- Handing out and ending ----

eTacheAnalyse CtrlTachesAnalyse::ProchaineTache() const
{
    Curseurs const &preparation = etat.curseurs[0];
    Curseurs const &analyse = etat.curseurs[1];
    PhraseImpl const *suivante = nullptr;
    if (preparation.donne < preparation.pret) {
        suivante = listes[0].phrases[preparation.donne];
        if (suivante != nullptr && listes[0].prioritaires[preparation.donne] != 0)
            return eTacheDetectionLangue;
    }
    if (analyse.donne != analyse.pret)
        return eTacheAnalyseComplete;
    return suivante != nullptr ? eTacheDetectionLangue : eTacheAnalyse{};
}

bool CtrlTachesAnalyse::TacheFinie_(PhraseImpl const &phrase, eTacheAnalyse type, PhraseImpl const *finie) const
{
    return phrase.TacheEstCompletee(type) && (&phrase == finie || !pool.FilTientTache_(phrase, type));
}

void CtrlTachesAnalyse::SauteTachesFaitesOuTenues_(Tache const &tache, Curseurs &c)
{
    while (c.donne < c.reprise && c.donne < c.pret) {
        PhraseImpl const *phrase = tache.phrases[c.donne];
        if (!phrase->TacheEstCompletee(tache.type) && !pool.FilTientTache_(*phrase, tache.type))
            return;
        ++c.donne;
    }
    if (c.donne >= c.reprise)
        c.reprise = 0;
}

TacheAnalyse CtrlTachesAnalyse::DonneProchaineTache()
{
    TacheAnalyse resultat;
    for (std::size_t k = 0; k < listes.size(); ++k)
        if (etat.curseurs[k].reprise != 0)
            SauteTachesFaitesOuTenues_(listes[k], etat.curseurs[k]);
    eTacheAnalyse const type = ProchaineTache();
    etat.tacheDonnee = type != 0;
    if (type == 0)
        return resultat;
    std::size_t const k = Indice(type);
    Curseurs &c = etat.curseurs[k];
    if (c.donne < c.pret) {
        resultat.type = type;
        resultat.ctrl = &ctrl;
        resultat.phrase = listes[k].phrases[c.donne];
        resultat.indice = c.donne;
        resultat.remplissage = etat.remplissage;
        ++c.donne;
    }
    return resultat;
}

void CtrlTachesAnalyse::FinTache(TacheAnalyse const &tache)
{
    if (tache.phrase == nullptr || (tache.type != eTacheDetectionLangue && tache.type != eTacheAnalyseComplete))
        return;
    if (!tache.marquee)
        tache.phrase->MetsTacheEstCompletee(tache.type);
    std::size_t const k = Indice(tache.type);
    Tache &liste = listes[k];
    if (tache.remplissage == etat.remplissage && tache.indice < liste.finies.size() &&
        liste.phrases[tache.indice] == tache.phrase) {
        liste.finies[tache.indice] = 1;
        if (tache.indice < liste.indicesAnalyse.size() && liste.indicesAnalyse[tache.indice] != kPasListee)
            listes[1].pretes[liste.indicesAnalyse[tache.indice]] = 1;
    } else {
        etat.curseurs[k].finiesSures = false;
        if (tache.type == eTacheDetectionLangue)
            etat.curseurs[1].pretesSures = false;
    }
    AvanceCurseurTacheCompletee(liste, etat.curseurs[k], tache.phrase);
}

void CtrlTachesAnalyse::MarqueAvantLaFin(TacheAnalyse &tache)
{
    if (!tache.tenueParUnFil || tache.marquee || tache.phrase == nullptr ||
        (tache.type != eTacheDetectionLangue && tache.type != eTacheAnalyseComplete))
        return;
    tache.phrase->MetsTacheEstCompletee(tache.type);
    tache.marquee = true;
}

void CtrlTachesAnalyse::RendsTache(TacheAnalyse const &tache)
{
    if (tache.phrase == nullptr || (tache.type != eTacheDetectionLangue && tache.type != eTacheAnalyseComplete))
        return;
    // The sentence lies between the completed prefix and the handing-out
    // cursor, among others completed out of order or still running: handing
    // out starts again at the prefix's end and skips those.
    Curseurs &c = etat.curseurs[Indice(tache.type)];
    c.reprise = std::max(c.reprise, c.donne);
    c.donne = c.complete;
}

bool CtrlTachesAnalyse::EffectueUneTache(AnalyseurML *analyseurs)
{
    TacheAnalyse tache;
    {
        nbk::StVerrouilleDMutex verrou(&pool.mutex);
        tache = ctrl.DonneProchaineTache();
    }
    bool fin = false;
    bool reste = false;
    if (tache.ctrl != nullptr)
        tache.ctrl->EffectueTache(tache, analyseurs);
    {
        nbk::StVerrouilleDMutex verrou(&pool.mutex);
        if (tache.ctrl != nullptr)
            fin = pool.TermineTache_(*this, tache, false);
        reste = TravailAFaire_();
    }
    if (fin)
        CtrlFilsAnalyse::NotifieFinTaches(*tache.ctrl);
    return reste;
}

// ---- Questions ----

bool CtrlTachesAnalyse::AnalyseEstTerminee() const
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    return AnalyseEstTerminee_();
}

bool CtrlTachesAnalyse::AnalyseEstTerminee_() const
{
    return etat.curseurs[0].complete == listes[0].phrases.Taille() &&
           etat.curseurs[1].complete == listes[1].phrases.Taille();
}

bool CtrlTachesAnalyse::TravailAFaire_() const
{
    return etat.curseurs[0].donne < listes[0].phrases.Taille() || etat.curseurs[1].donne < listes[1].phrases.Taille();
}

bool CtrlTachesAnalyse::NouveauTravailAFaire()
{
    return !etat.tacheDonnee && ProchaineTache() != 0;
}

uint32_t CtrlTachesAnalyse::RenduA() const
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    uint32_t const complete = etat.curseurs[1].complete;
    return complete > 0 ? listes[1].phrases[complete - 1]->DonneRang() : 0;
}

// ---- Workers ----

bool CtrlTachesAnalyse::DemarreLAnalyse()
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    pool.CreeFils(ctrl);
    int32_t const nbFils = pool.nbFils.load();
    pool.MetsNbFilsActifs(pool.monofil && nbFils > 0 ? 1 : nbFils);
    if (ctrl.DonneTypeAnalyse() != 6)
        pool.prioritaire = this;
    pool.AjouteCtrlCorr(*this);
    return AnalyseEstTerminee_();
}

void CtrlTachesAnalyse::AjusteNbDeFilsSelonRetard(int32_t retard)
{
    int32_t voulu = 0;
    if (pool.MetEnCacheModeles())
        voulu = 1;
    else if (retard < 100)
        voulu = pool.nbFils.load();
    else if (retard <= 400)
        return;
    else
        voulu = std::max(pool.nbFils.load() - 1, 1);
    // The common case changes nothing: leave without the mutex.
    if (voulu == pool.nbFilsAutorises.load())
        return;
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    if (voulu == 0)
        voulu = pool.nbFils.load();
    else if (pool.monofil)
        voulu = 1;
    pool.MetsNbFilsActifs(voulu);
}

void CtrlTachesAnalyse::AttendsFinAnalyse()
{
    {
        nbk::StVerrouilleDMutex verrou(&pool.mutex);
        // A stop, under way or begun during the wait, leaves the tasks to
        // nobody, and so does a pool without workers: waiting for them would
        // last until the next start.
        uint64_t const arrets = pool.nbArrets;
        while (!AnalyseEstTerminee_() && ctrl.AnalyseEnCours() && !pool.arret && pool.nbArrets == arrets &&
               !pool.fils.EstVide())
            pool.condFinAnalyse.Attends(pool.mutex);
    }
    AttendsQueTousLesFilsTerminent();
}

void CtrlTachesAnalyse::QuitteLaFile()
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    pool.file.EnleveElement(this);
}

void CtrlTachesAnalyse::AttendsQueTousLesFilsTerminent()
{
    nbk::StVerrouilleDMutex verrou(&pool.mutex);
    while (pool.FilTientTacheDe_(ctrl))
        pool.condFilLibere.Attends(pool.mutex);
}
