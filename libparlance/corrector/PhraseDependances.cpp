#include <algorithm>
#include <limits>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/PhrasesDependantes.h"

namespace {

// Same sentence, judged by ownership: never locks the reference, so the test
// cannot be the last owner of a sentence and destroy it under the list's lock.
bool MemePhrase(std::weak_ptr<PhraseImpl> const &a, std::weak_ptr<PhraseImpl> const &b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

// ---- The list ----

PhrasesDependantes::~PhrasesDependantes()
{
    // Most sentences have no dependent: then there is nothing to walk, and no
    // lock to take either, since a list being destroyed has no other user.
    if (entrees.empty())
        return;
    ForceRecorrectionDesDependantes();
}

bool PhrasesDependantes::Ajoute(std::weak_ptr<PhraseImpl> dependante)
{
    std::lock_guard<std::mutex> verrou(mutex);
    // A dead entry has its own ownership block, so it never matches a living
    // sentence.
    for (auto const &e : entrees)
        if (MemePhrase(e, dependante))
            return false;
    entrees.push_back(std::move(dependante));
    return true;
}

std::vector<std::weak_ptr<PhraseImpl>> PhrasesDependantes::Copie() const
{
    std::lock_guard<std::mutex> verrou(mutex);
    return {entrees.rbegin(), entrees.rend()};
}

void PhrasesDependantes::ForceRecorrectionDesDependantes() const
{
    // Depth first, in list order, with a stack of our own rather than the call
    // stack: a long chain of dependent sentences cannot exhaust it, and the
    // list's lock is never held while another sentence is reached. A sentence
    // already marked is not walked through again, which ends cycles.
    std::vector<std::weak_ptr<PhraseImpl>> aVoir = Copie();
    std::reverse(aVoir.begin(), aVoir.end());
    while (!aVoir.empty()) {
        std::shared_ptr<PhraseImpl> const p = aVoir.back().lock();
        aVoir.pop_back();
        if (!p || p->doitEtreRecorrigee.exchange(true, std::memory_order_acq_rel))
            continue;
        p->SignaleChangement();
        std::vector<std::weak_ptr<PhraseImpl>> suivantes = p->dependantes.Copie();
        aVoir.insert(aVoir.end(), suivantes.rbegin(), suivantes.rend());
    }
}

// ---- The sentence's side ----

void PhraseImpl::ForceRecorrection()
{
    doitEtreRecorrigee.store(true, std::memory_order_release);
    SignaleChangement();
}

void PhraseImpl::AjoutePhraseQuiDependDeMoi(PhraseImpl &dependante)
{
    if (&dependante == this)
        return;
    std::weak_ptr<PhraseImpl> reference = dependante.weak_from_this();
    if (reference.expired())
        throw std::bad_weak_ptr();
    dependantes.Ajoute(std::move(reference));
}

void PhraseImpl::RompsLienAvecPhrasesQuiDependentDeMoi()
{
    dependantes.ForceRecorrectionDesDependantes();
}

void PhraseImpl::PhraseDontJeDependsMeurt()
{
    ForceRecorrection();
    RompsLienAvecPhrasesQuiDependentDeMoi();
}

bool PhraseImpl::PhrasesSimilaires(Phrase const &autre, bool forcer) const
{
    // Every sentence of a controller is the engine's own.
    nbk::ChaineN const texteAutre = static_cast<PhraseImpl const &>(autre).DonneTexteTexteur(false);
    return Synchro::SynchroDeCaracteres(DonneTexteTexteur(false), texteAutre).PhrasesSimilaires(forcer);
}

namespace {

// Same attribute spans, in order, with the same values.
bool MemesAttributs(nbk::ChaineNAvecAttributs const &a, nbk::ChaineNAvecAttributs const &b)
{
    auto const &x = a.Attributs();
    auto const &y = b.Attributs();
    if (x.iterative_size() != y.iterative_size())
        return false;
    return std::equal(x.begin(), x.end(), y.begin(), [](auto const &u, auto const &v) {
        return u.first == v.first && u.second == v.second;
    });
}

} // namespace

bool PhraseImpl::DoitEtreReanalysee(PhraseImpl *precedente, PhraseImpl const &nouvelle,
                                    std::vector<sIntron> const *signes, std::vector<sEmpanCitation> const *citations,
                                    std::vector<sIntron> const *signesTemoin, uint64_t epoque, DejaConnu connu)
{
    if (DoitEtreRecorrigee())
        return true;
    // A sentence kept in the new cut stands for itself.
    if (&nouvelle != this && !MemesAttributs(texteTexteur, nouvelle.texteTexteur))
        return true;
    // The intrusion the sentence stands in is read from the marks of the
    // whole zone before it: a mark typed earlier in the zone may pair them
    // otherwise. The analysis's root segment is built with it, so the
    // sentence is analysed again rather than kept with a stale one.
    if (niveauIntronPhrase != nouvelle.niveauIntronPhrase || typeIntronPhrase != nouvelle.typeIntronPhrase)
        return true;
    // A sentence never tokenised has no intrusions to compare. The
    // computation reads only the sentence's tokens and texts, its span and the
    // zone's signs inside it: when none of them changed since a check found
    // the stored intrusions unchanged, this one would find the same.
    if (EstJetonisee()) {
        CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
        bool const signesDuControleur =
            signes != nullptr && controleur != nullptr && (ctrl == nullptr || !ctrl->EstAvantPremierTexte());
        bool const commeAuTemoin =
            signesDuControleur && signesTemoin != nullptr && SignesCommeAuTemoin(*signesTemoin, *signes, connu.memesSignes);
        if (!commeAuTemoin && ChangementIntronsEtc(signes, citations))
            return true;
        temoinIntrusions = signesDuControleur && epoque != 0
                               ? TemoinIntrusions{epoque, DonneVersionTexteAffiche(), indexZone, debutPhDsTexteur,
                                                  DonneFinPhDsTexteur(true)}
                               : TemoinIntrusions{};
    }
    // A sentence standing for itself keeps its own line breaks: nothing to adjust.
    if (&nouvelle != this && AjusteNbreDeRC(nouvelle))
        return true;
    // Computed again, it would come out as it stands.
    if (connu.casseAJour)
        return false;
    return AjusteCasseEtParag(precedente);
}
