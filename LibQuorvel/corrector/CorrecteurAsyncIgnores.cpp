// What the user asks the corrector to keep quiet about: one detection of a
// sentence (the engine keeps the list), or words silenced in the profile, after
// which the client learns which detections of the document they concern.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "libparlance/personal/ProfilImpl.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"

namespace correcteur::async {

namespace {

using Mots = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;

// The profile takes its words as constant results; the session keeps them
// mutable for the analyses' queries. The words move there and back.
template <class Changement>
void ChangeProfil(Mots &mots, Changement const &changement)
{
    // Release hands each raw pointer from one unique_ptr type to the other, so a word has a single
    // owner at every moment. The callers' change takes the list by constant reference, so all the
    // words come back, in the same order.
    Profil::MotsResultats constants;
    constants.reserve(mots.size());
    for (auto &m : mots)
        constants.emplace_back(m.release());
    changement(constants);
    // After the releases above, mots still holds as many entries, all null. Without this clear the
    // returned words would be appended behind the nulls, and the callers dereference every entry
    // afterwards.
    mots.clear();
    for (auto &m : constants)
        mots.emplace_back(const_cast<InterfaceRovavo_MotResultat *>(m.release()));
}

// Rebuilds word results from their encoded fragments and takes ownership of them. A fragment for
// which the lexical interface returns null is dropped, so the result can be shorter than the list
// and its positions need not match. Without a lexical interface the result is empty.
Mots MotsDesFragments(InterfaceRovavo *rovavo, std::vector<UniChaine> const &fragments)
{
    Mots mots;
    if (rovavo == nullptr)
        return mots;
    for (UniChaine const &fragment : fragments)
        if (InterfaceRovavo_MotResultat *mot = rovavo->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false))
            mots.emplace_back(mot);
    return mots;
}

} // namespace

void CorrecteurAsync::IgnorerDetection(actions::IgnorerDetection const &action)
{
    // The action is captured by value because the posted task may run after the caller's reference
    // has died.
    Poste([this, action] { IgnorerDetectionSync(action); });
}

void CorrecteurAsync::MajMotsIgnores(actions::MajMotsIgnores const &action)
{
    Poste([this, action] { MajMotsIgnoresSync(action); });
}

void CorrecteurAsync::MajMotsIgnores(ActionMotsIgnores action, Uuid const &idPhrase, int idDetection)
{
    actions::MajMotsIgnores a;
    // The words this overload resolves are all recorded under the same default id, not under an id
    // of the client's choosing.
    a.id = Uuid{};
    a.action = action;
    a.detection = RefDetectionAbsolue{idPhrase, idDetection};
    MajMotsIgnores(a);
}

void CorrecteurAsync::SupprimerMotsIgnores(actions::SupprimerMotsIgnores const &action)
{
    Poste([this, action] { SupprimerMotsIgnoresSync(action); });
}

// The prism comes from the error type or, failing that, from the filter id; when both are given
// the error type wins. With neither, the request is dropped without a log line.
void CorrecteurAsync::IgnorerDetectionSync(actions::IgnorerDetection const &a)
{
    if (!e->ctrlCorr)
        return;
    std::optional<IdPrisme> prisme;
    if (a.typeErreur) {
        prisme = ResAnalyseImpl::DonneFiltrePourTypeErreur(*a.typeErreur);
    } else if (a.idFiltre) {
        if (Filtre const *filtre = Prisme::FiltreAvecIdUnique(*a.idFiltre))
            prisme = IdPrisme(filtre);
    } else {
        return;
    }
    if (!prisme) {
        LOG(WARNING) << "IgnorerDetection : aucun prisme ne correspond à la détection demandée ; la demande est "
                        "sans effet.";
        return;
    }
    Phrase *phrase = e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(a.idPhrase);
    if (phrase == nullptr) {
        // A sentence the client still shows but the engine cut again: the
        // request comes too late and changes nothing.
        LOG(WARNING) << "IgnorerDetection : la phrase demandée n'est plus dans le texte ; la demande est sans effet.";
        return;
    }
    // The text is part of the key of an ignored detection. EstIgnoree is later asked with the text
    // from this same function, so both places must keep using it or the entry would no longer be
    // found.
    nbk::ChaineN const texte = TexteSansBlancs(*phrase);
    DetectionIgnoree const detection(a.intervalle.borneDebut, a.intervalle.borneFin, *prisme);
    // Ignoring and restoring build the same key from the client's interval, the prism and the
    // text; only the call differs.
    if (a.retablir)
        e->ctrlCorr->RetireDetectionIgnoree(detection, texte);
    else
        e->ctrlCorr->AjouteDetectionIgnoree(detection, texte);
}

// Words are found in one of two ways. With a detection, they are read from the stored analysis of
// its sentence and remembered under the action's id. Without one, the words remembered under that
// id are rebuilt, so a later action can reverse an earlier one by naming its id alone.
void CorrecteurAsync::MajMotsIgnoresSync(actions::MajMotsIgnores const &a)
{
    e->Compte(21);
    Profil &profil = e->contextePerso->DonneProfil();
    InterfaceRovavo *rovavo = e->ctrlCorr ? e->ctrlCorr->DonneInterfaceRovavo() : nullptr;
    Mots mots;
    if (a.detection) {
        // The set stays empty when the sentence has no stored analysis, the detection is unknown
        // or its code is 0. Being a set, it also keeps a word once however often it is collected.
        std::set<InfoMot *> taisables;
        auto const it = e->resultatsLibparlanceParPhrase.find(a.detection->idPhrase);
        if (it != e->resultatsLibparlanceParPhrase.end() && it->second.analyse) {
            auto const entree = it->second.detections.find(a.detection->idDetection);
            if (entree != it->second.detections.end() && entree->second.code != 0)
                it->second.analyse->DonneLesMotsTaisables(entree->second.noJeton, taisables);
        }
        if (auto *impl = dynamic_cast<ProfilImpl *>(&profil)) {
            Profil::MotsTexte const texte(taisables.begin(), taisables.end());
            for (auto &m : impl->DonneLesMotsRes(texte, e->ctrlCorr.get()))
                mots.emplace_back(const_cast<InterfaceRovavo_MotResultat *>(m.release()));
        }
        // Only strings are kept, since the word results die with this call; MotsDesFragments turns
        // the fragments back into words when the id comes back.
        for (auto const &mot : mots)
            e->motsIgnoresEnregistres.emplace(
                a.id, MotIgnoreEnregistre{nbk::ChaineN(mot->DonneFragmentEncoday(false).Texte()),
                                          nbk::ChaineN(mot->DonneClePrimaire(kClePrimaireMot).Texte())});
    } else {
        auto const [debut, fin] = e->motsIgnoresEnregistres.equal_range(a.id);
        std::vector<UniChaine> fragments;
        for (auto it = debut; it != fin; ++it)
            fragments.emplace_back(it->second.fragment.Prete());
        mots = MotsDesFragments(rovavo, fragments);
    }
    // This test comes before the profile is touched: an action that resolves to no word, such as
    // one with an unknown id, yields an error and no update event.
    if (mots.empty()) {
        ErreurSync(std::string("MajMotsIgnores: L’action n’a eu aucun effet."));
        return;
    }
    {
        // The lock covers the profile change alone and is released before the events are computed.
        // Any action other than Ignorer takes the words out of the profile.
        std::lock_guard l(VerrouContextesPartages());
        ChangeProfil(mots, [&](Profil::MotsResultats const &m) {
            if (a.action != ActionMotsIgnores::Ignorer)
                profil.EnleveMotsTus(m);
            else
                profil.AjouteMotsTus(m, nullptr);
        });
    }
    EnvoieMajAlertesSync(mots, a.action);
}

// Here the client names the fragments itself, so neither a detection nor a remembered id is
// involved and nothing is recorded.
void CorrecteurAsync::SupprimerMotsIgnoresSync(actions::SupprimerMotsIgnores const &a)
{
    e->Compte(25);
    InterfaceRovavo *rovavo = e->ctrlCorr ? e->ctrlCorr->DonneInterfaceRovavo() : nullptr;
    Mots mots = MotsDesFragments(rovavo, a.mots);
    {
        std::lock_guard l(VerrouContextesPartages());
        ChangeProfil(mots, [&](Profil::MotsResultats const &m) { e->contextePerso->DonneProfil().EnleveMotsTus(m); });
    }
    EnvoieMajAlertesSync(mots, ActionMotsIgnores::NePlusIgnorer);
}

// Tells the client which detections the words concern, across all the stored analyses, then
// describes each word. It needs mots filled again, hence the call after ChangeProfil has given the
// words back.
void CorrecteurAsync::EnvoieMajAlertesSync(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &mots,
                                           ActionMotsIgnores action)
{
    evenements::MajAlertes ev;
    ev.action = action;
    for (auto const &[idPhrase, resultats] : e->resultatsLibparlanceParPhrase) {
        if (!resultats.analyse)
            continue;
        for (int segment : resultats.analyse->DonneJetonsCorrespondants(mots, true, false))
            for (auto const &[idDetection, d] : resultats.detections)
                if (d.noJeton == segment && d.code != 0) {
                    RefDetectionAbsolue const ref{idPhrase, idDetection};
                    // The comparison is with the last reference only, so just consecutive repeats
                    // are dropped: if the matching segments are 4 and 4 and one detection sits on
                    // 4, it is listed once.
                    if (ev.alertes.empty() || !(ev.alertes.back() == ref))
                        ev.alertes.push_back(ref);
                }
    }
    for (auto const &mot : mots) {
        correcteur::analyse::MotIgnore info;
        info.formeCanonique = mot->ChaineMot();
        info.categorie = mot->ChaineCateg();
        info.alertes = ResAnalyseImpl::DonneAlertesPourMotTu(*e->contextePerso, dynamic_cast<MotResultatImpl *>(mot.get()));
        info.fragment = mot->DonneFragmentEncoday(false);
        info.idMot = mot->DonneClePrimaire(kClePrimaireMot);
        info.idMotFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
        ev.infoMotsIgnores.push_back(std::move(info));
    }
    AjoutEvenementJournal(std::move(ev));
}

} // namespace correcteur::async
