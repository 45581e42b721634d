// The errors of a segment result: their types, panes and underlines, which of
// them a token shows (per tree, or merged over the trees of a spelling), which
// the user's profile silences, and the summaries the controller asks for.

#include <algorithm>
#include <boost/icl/interval_set.hpp>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/Profil.h"
#include "libparlance/results/FusionErreurs_p.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/results/TypesErreurs.h"
#include "libparlance/types/IdMot.h"

using correcteur::analyse::InclureMotsIgnores;
using correcteur::analyse::TypeErreur;
using correcteur::analyse::Volet;

namespace {

// The correction attribute bits that hide an error in the corrected view, and
// in the view as written.
constexpr unsigned kCacheeVueCorrigee = 0x02;
constexpr unsigned kCacheeVueOrig = 0x04;

bool Partage(uint32_t masqueErreur, int masque)
{
    return (masqueErreur & static_cast<uint32_t>(masque)) != 0;
}

ErrInfoImpl *Impl(ErrInfo *e)
{
    return static_cast<ErrInfoImpl *>(e);
}

} // namespace

// ---- Static tables ----

std::optional<IdPrisme> ResAnalyseImpl::DonneFiltrePourTypeErreur(TypeErreur type)
{
    return correcteur::analyse::PrismePourTypeErreur(type);
}

std::optional<TypeErreur> ResAnalyseImpl::DonneTypeErreur(IdPrisme id)
{
    return correcteur::analyse::TypeErreurPourPrisme(id);
}

Volet ResAnalyseImpl::DonneVolet(TypeErreur type)
{
    return correcteur::analyse::VoletPourTypeErreur(type);
}

int ResAnalyseImpl::DonneModeCorr(TypeErreur type)
{
    return correcteur::analyse::ModeCorrPourTypeErreur(type);
}

// ---- Classification ----

TypeErreur ResAnalyseImpl::DonneTypeErreurVoletLangue(ErrInfoImpl *erreur, int arbre, int jeton) const
{
    Affiche const *const unite = DonneAffiche(jeton, arbre);
    bool const changee =
        (unite != nullptr && unite->Changement() != nullptr) || erreur->DonneCorrectionImpl() != nullptr;
    return correcteur::analyse::TypeErreurLangue(*erreur, changee);
}

TypeErreur ResAnalyseImpl::DonneTypeErreurVoletTypographie(ErrInfoImpl *erreur, int)
{
    return correcteur::analyse::TypeErreurTypographie(*erreur);
}

TypeErreur ResAnalyseImpl::DonneTypeErreurVoletStyleVocabulaire(IdPrisme prisme)
{
    return correcteur::analyse::TypeErreurPourPrismeVocabulaire(prisme);
}

correcteur::analyse::TypeSoulignement ResAnalyseImpl::DonneTypeSoulignement(ErrInfoImpl *erreur, TypeErreur type,
                                                                            bool correctionManuelle, bool perso,
                                                                            bool persoManuelle) const
{
    return correcteur::analyse::TypeSoulignementErreur(*erreur, type, correctionManuelle, perso, persoManuelle);
}

std::vector<TypeErreur> ResAnalyseImpl::DonneTypesErreur(ErrInfoImpl *erreur, int arbre, int jeton) const
{
    std::vector<TypeErreur> types;
    uint32_t const masque = erreur->DonneMasqueCategories();
    if (Partage(masque, kMasqueCategorieLangue))
        types.push_back(DonneTypeErreurVoletLangue(erreur, arbre, jeton));
    if (Partage(masque, kMasqueCategorieTypographie))
        types.push_back(DonneTypeErreurVoletTypographie(erreur, jeton));
    if (Partage(masque, kMasqueCategorieStyle)) {
        if (erreur->EstStyleVocabulaire()) {
            std::vector<TypeErreur> const vocabulaire = DonneTypesErreurVoletStyleVocabulaire(erreur, jeton);
            types.insert(types.end(), vocabulaire.begin(), vocabulaire.end());
        } else {
            types.push_back(TypeErreur{9});
        }
    }
    return types;
}

std::vector<TypeErreur> ResAnalyseImpl::DonneTypesErreurVoletStyleVocabulaire(ErrInfoImpl *erreur, int) const
{
    if (ctrlCorr == nullptr)
        return {};
    return correcteur::analyse::TypesErreurVocabulaire(*erreur, ctrlCorr->DonneContextePerso());
}

std::vector<Volet> ResAnalyseImpl::DonneVolets(ErrInfoImpl *erreur, int)
{
    return correcteur::analyse::VoletsErreur(*erreur);
}

// ---- Extraction ----

bool ResAnalyseImpl::ErreurEstTue(ErrInfoImpl *erreur, int jeton, int arbre) const
{
    if (!Partage(erreur->DonneMasqueCategories(), kMasqueCategorieLangue | kMasqueCategorieStyle) ||
        !erreur->PeutEtreTue() || ctrlCorr == nullptr)
        return false;
    std::set<InfoMot *> mots;
    DonneLesMotsTaisablesPourArbre(jeton, arbre, mots);
    Profil const &profil = ctrlCorr->DonneProfil();
    return std::any_of(mots.begin(), mots.end(), [&profil](InfoMot *m) { return profil.EstTu(m); });
}

void ResAnalyseImpl::DonneLesErreurs(int jeton, int arbre, std::vector<ErrInfo *> &sortie, int masque,
                                     bool vueCorrigee, InclureMotsIgnores inclure) const
{
    if (!VerifieNoA(arbre) || !PosDansSegment(jeton))
        return;
    Affiche const *const unite = DonneAffiche(jeton, arbre);
    Liste const *const erreurs = unite != nullptr ? unite->Erreurs() : nullptr;
    if (erreurs == nullptr)
        return;
    ReglagesLing const *const reglages =
        ctrlCorr != nullptr ? &ctrlCorr->DonneContextePerso().DonneReglagesLing() : nullptr;
    IterListe it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto *const erreur = static_cast<ErrInfoImpl *>(item);
        if (!Partage(erreur->DonneMasqueCategories(), masque))
            continue;
        if (CorrectionImpl const *const c = erreur->DonneCorrectionImpl()) {
            unsigned const cache = vueCorrigee ? kCacheeVueCorrigee : kCacheeVueOrig;
            if ((c->Attributs().DonneValeur() & cache) != 0)
                continue;
        }
        bool const tue = ErreurEstTue(erreur, jeton, arbre);
        erreur->MetsEstTue(tue);
        if (tue && inclure == correcteur::analyse::kInclureSelonReglages &&
            (reglages == nullptr || !reglages->MarquerMotsIgnores()))
            continue;
        if (reglages != nullptr) {
            if (masque == kMasqueCategorieLangue && reglages->FiltreDialoguesLangue() &&
                erreur->EstFiltreeDansDialogues() && EstDansDialoguePourArbre(jeton, arbre))
                continue;
            if (masque == kMasqueCategorieStyle && reglages->FiltreDialoguesStyle() &&
                EstDansDialoguePourArbre(jeton, arbre))
                continue;
        }
        // A unit with a function description is one word whatever its count.
        int const nbMots = unite->fonction != nullptr ? 1 : unite->nbMots;
        bool restreinte = false;
        for (int i = 0; i < nbMots && !restreinte; ++i) {
            InfoMot const *const mot = DonneInfoMotPourArbre(jeton, arbre, i, nullptr, nullptr);
            if (mot == nullptr)
                continue;
            restreinte = (mot->RestreintErreurs1() && !erreur->AccepteRestriction1(masque)) ||
                         (mot->RestreintErreurs2() && !erreur->AccepteRestriction2(masque));
        }
        if (!restreinte)
            sortie.push_back(erreur);
    }
}

std::vector<ErrInfo *> ResAnalyseImpl::DonneLesDetections(int jeton, int masque, InclureMotsIgnores inclure) const
{
    std::vector<ErrInfo *> erreurs;
    DonneLesErreurs(jeton, noArbreCourant, erreurs, masque, false, inclure);
    return erreurs;
}

bool ResAnalyseImpl::ErreurActive(ErrInfo *erreur, int arbre, int jeton, int masque) const
{
    if (ctrlCorr == nullptr)
        return true;
    ContextePerso const &contexte = ctrlCorr->DonneContextePerso();
    PrefsLingPub const &prefs = ctrlCorr->DonnePrefs();
    bool const webVigile = contexte.DonnePrefsPrivees().EstDansWebVigile();
    ErrInfoImpl *const impl = Impl(erreur);
    if (!erreur->EstErreur()) {
        if (masque == kMasqueCategorieLangue && !contexte.DonneReglagesLing().ReglRapideAlertes())
            return false;
        if (impl->AlerteUniqueParMot(contexte) && !impl->EstPremiereOccNPInconnu()) {
            // The answer is kept in the error's marks: asking again gives the same
            // answer without offering the word a second time.
            if (impl->NEstPasPremiereOccNPInconnu())
                return false;
            InfoMot const *const mot = DonneInfoMotPourArbre(jeton, arbre, 0, nullptr, nullptr);
            if (mot != nullptr && !ctrlCorr->AjouteMotAlerte(mot->CreeCleMot(true))) {
                impl->MetsNEstPasPremiereOccNPInconnu();
                return false;
            }
            impl->MetsEstPremiereOccNPInconnu();
        }
    } else if (webVigile && !prefs.ReglRapideAlertes() && erreur->EstCommeAlerte()) {
        return false;
    }
    if (webVigile)
        return true;
    if (masque == kMasqueCategorieLangue || masque == kMasqueCategorieTypographie)
        return erreur->EstActiveSelonReglagesLinguistiques(contexte);
    if (masque == kMasqueCategorieStyle)
        return erreur->EstActiveSelonOptionsSimplifiees(contexte);
    return true;
}

void ResAnalyseImpl::ExtraisLesErreursLing(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                           InclureMotsIgnores inclure) const
{
    ExtraisLesErreursFusionnees(arbre, jeton, noGraphie, sortie, inclure, kMasqueCategorieLangue);
}

void ResAnalyseImpl::ExtraisLesErreursLingDUnJetonAMoi(int arbre, int jeton, int noGraphie,
                                                       nbk::ListeC<ErrInfo *> &sortie,
                                                       InclureMotsIgnores inclure) const
{
    ExtraisLesErreursFusionnees(arbre, jeton, noGraphie, sortie, inclure, kMasqueCategorieLangue, true);
}

void ResAnalyseImpl::ExtraisLesErreursStyle(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                            InclureMotsIgnores inclure) const
{
    ExtraisLesErreursFusionnees(arbre, jeton, noGraphie, sortie, inclure, kMasqueCategorieStyle);
}

void ResAnalyseImpl::ExtraisLesErreursFusionnees(int arbre, int jeton, int noGraphie, nbk::ListeC<ErrInfo *> &sortie,
                                                 InclureMotsIgnores inclure, int masque, bool jetonAMoi) const
{
    if (nbAnalyses == 0)
        return;
    // Most tokens carry no error in any tree: then no tree of the spelling
    // gives one (DonneLesErreurs reads only the token's unit in each tree),
    // and neither the spelling's trees nor the merge are worth looking up.
    if (infosArbres != nullptr && !jetonAMoi && !PosDansSegment(jeton))
        return;
    if (!PeutAvoirErreursAuJetonAMoi(jeton))
        return;
    correcteur::analyse::ErreursDUneGraphie graphie;
    graphie.arbres = DonneNoArbresPourNoGraphie(jeton, noGraphie);
    if (graphie.arbres.empty() || graphie.arbres.front() < 0)
        return;
    bool aucune = true;
    for (int const a : graphie.arbres) {
        std::vector<ErrInfo *> &e = graphie.erreurs.emplace_back();
        if (EstPremierJetonPourArbre(jeton, a))
            DonneLesErreurs(jeton, a, e, masque, false, inclure);
        aucune = aucune && e.empty();
    }
    // Most tokens have no error in any tree: the merge would keep none.
    if (aucune)
        return;
    graphie.arbreAppelant = arbre;
    Affiche const *const unite = VerifieNoA(graphie.arbres.front()) && (jetonAMoi || PosDansSegment(jeton))
                                     ? DonneAffiche(jeton, graphie.arbres.front())
                                     : nullptr;
    graphie.changement = unite != nullptr && unite->Changement() != nullptr;
    graphie.reglRapideAlertes =
        ctrlCorr != nullptr && ctrlCorr->DonneContextePerso().DonneReglagesLing().ReglRapideAlertes();
    std::vector<ErrInfo *> fusion;
    correcteur::analyse::FusionneErreursGraphie(
        graphie, [&](ErrInfo *e) { return ErreurActive(e, noArbreCourant, jeton, masque); }, fusion);
    for (ErrInfo *e : fusion)
        sortie.Ajoute(e);
}

void ResAnalyseImpl::ExtraisLesErreursTypo(int arbre, int jeton, bool vueCorrigee, nbk::ListeC<ErrInfo *> &sortie,
                                           InclureMotsIgnores inclure) const
{
    if (nbAnalyses == 0)
        return;
    std::vector<ErrInfo *> erreurs;
    DonneLesErreurs(jeton, arbre, erreurs, kMasqueCategorieTypographie, vueCorrigee, inclure);
    for (ErrInfo *e : erreurs)
        if (ErreurActive(e, arbre, jeton, kMasqueCategorieTypographie))
            sortie.Ajoute(e);
}

void ResAnalyseImpl::ExtraisLesErreursTypoPourDetectionVolet(
    int arbre, int jeton, bool deuxVues, nbk::ListeC<ErrInfo *> &sortie,
    std::map<ErrInfo *, correcteur::analyse::VisibiliteDetection> &visibilites) const
{
    using correcteur::analyse::VisibiliteDetection;
    // Seen in both views, in the view as written only, in the corrected one only.
    constexpr VisibiliteDetection kDeuxVues{0};
    constexpr VisibiliteDetection kVueOrig{1};
    constexpr VisibiliteDetection kVueCorrigee{2};
    InclureMotsIgnores const inclure = correcteur::analyse::kInclureMotsIgnores;
    if (!deuxVues) {
        ExtraisLesErreursTypo(arbre, jeton, false, sortie, inclure);
        return;
    }
    nbk::ListeC<ErrInfo *> orig;
    nbk::ListeC<ErrInfo *> corrigee;
    ExtraisLesErreursTypo(arbre, jeton, false, orig, inclure);
    ExtraisLesErreursTypo(arbre, jeton, true, corrigee, inclure);
    for (ErrInfo *e : orig)
        visibilites.try_emplace(e, kVueOrig);
    for (ErrInfo *e : corrigee) {
        auto const [it, nouvelle] = visibilites.try_emplace(e, kVueCorrigee);
        if (!nouvelle && it->second == kVueOrig)
            it->second = kDeuxVues;
        if (std::find(orig.begin(), orig.end(), e) == orig.end())
            orig.Ajoute(e);
    }
    for (ErrInfo *e : orig)
        sortie.Ajoute(e);
}

bool ResAnalyseImpl::EstTaisable(int jeton, int item, std::vector<ErrInfo *> const &erreurs) const
{
    if (erreurs.empty())
        return false;
    if (std::any_of(erreurs.begin(), erreurs.end(), [](ErrInfo const *e) { return !e->PeutEtreTue(); }))
        return false;
    if (std::all_of(erreurs.begin(), erreurs.end(), [](ErrInfo const *e) { return e->EstTue(); }))
        return false;
    std::set<InfoMot *> mots;
    DonneLesMotsTaisablesPourItem(jeton, item, mots);
    return !mots.empty();
}

bool ResAnalyseImpl::ADetectTaisable(Liste *erreurs)
{
    IterListe it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto const *const e = static_cast<ErrInfoImpl const *>(item);
        if (Partage(e->DonneMasqueCategories(), kMasqueCategorieLangue) && e->PeutEtreTue())
            return true;
    }
    return false;
}

int ResAnalyseImpl::ADesDetections(int masque, InclureMotsIgnores inclure, bool avecRuptures) const
{
    if (nbAnalyses == 0)
        return 0;
    int r = 0;
    if (avecRuptures && nbRuptures > 0 && ReglRapideRuptures())
        r = kMasqueCategorieLangue;
    ContextePerso const *const contexte = ctrlCorr != nullptr ? &ctrlCorr->DonneContextePerso() : nullptr;
    bool const alertes = contexte != nullptr && contexte->DonneReglagesLing().ReglRapideAlertes();
    std::vector<int> candidats;
    PourChaqueAnalyse(0, [&candidats](int arbre, int) { candidats.push_back(arbre); });
    for (auto const &intervalle : DonneIntervallesInclus()) {
        for (int t = boost::icl::first(intervalle); t <= boost::icl::last(intervalle); ++t) {
            if (DonneNbGraphies(t) > 1)
                r |= kMasqueCategorieLangue;
            for (int const n : candidats) {
                std::vector<ErrInfo *> erreurs;
                DonneLesErreurs(t, n, erreurs, masque, false, inclure);
                for (ErrInfo *e : erreurs)
                    if ((contexte == nullptr || e->EstActiveSelonReglagesLinguistiques(*contexte)) &&
                        (e->EstErreur() || alertes))
                        r |= static_cast<int>(e->DonneMasqueCategories());
            }
        }
    }
    return r;
}

unsigned ResAnalyseImpl::DonneDetectionsVigimel() const
{
    bool const typo =
        ctrlCorr != nullptr && ctrlCorr->DonneContextePerso().DonneReglagesLing().VigimelTientCompteDeTypo();
    int const masque = typo ? kMasqueCategorieLangue | kMasqueCategorieTypographie : kMasqueCategorieLangue;
    return static_cast<unsigned>(ADesDetections(masque, correcteur::analyse::kInclureSelonReglages, true)) &
           (kMasqueCategorieLangue | kMasqueCategorieTypographie);
}

bool ResAnalyseImpl::GraphieTresDifferenteListeDetec(int jeton, int item, int masque) const
{
    return GraphieTresDifferenteListeDetecPourArbre(DonneNoArbrePourItem(jeton, item), jeton, masque,
                                                    correcteur::analyse::kInclureSelonReglages);
}

bool ResAnalyseImpl::GraphieTresDifferenteListeDetecPourArbre(int arbre, int jeton, int masque,
                                                              InclureMotsIgnores inclure) const
{
    if (nbAnalyses == 0)
        return false;
    std::vector<ErrInfo *> erreurs;
    DonneLesErreurs(jeton, arbre, erreurs, masque, false, inclure);
    return std::any_of(erreurs.begin(), erreurs.end(),
                       [](ErrInfo *e) { return Impl(e)->EstGraphieTresDifferente(); });
}

bool ResAnalyseImpl::OnAfficheSuggestion(std::vector<ErrInfo *> const &erreurs, ErrInfo *&choisie) const
{
    auto const it = std::find_if(erreurs.begin(), erreurs.end(), [](ErrInfo const *e) { return e->ASuggestion(); });
    if (it == erreurs.end())
        return false;
    choisie = *it;
    return true;
}

bool ResAnalyseImpl::OnCreeUnSouligne(int jeton, int &nbGroupes, int masque) const
{
    nbGroupes = 1;
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return false;
    bool premier = false;
    for (int n = 0; n < nbAnalyses && !premier; ++n)
        premier = EstPremierJetonPourArbre(jeton, n);
    if (!premier)
        return false;
    InfoAmbig const *const ambig = DonneInfoAmbig(jeton);
    if (ambig != nullptr && ambig->domaines != nullptr)
        nbGroupes = ambig->domaines->DonneNbreDElements();
    for (int n = 0; n < nbAnalyses; ++n)
        if (AAuMoinsUneErreur(jeton, n, masque))
            return true;
    return false;
}

ErrInfoImpl *ResAnalyseImpl::DonneErreurRupture(int jeton) const
{
    for (int i = 0; i < nbRuptures; ++i) {
        BornePrisme const *const b = ruptures[i];
        if (b != nullptr && b->DonneDebut() <= jeton && jeton < b->DonneFin())
            return b->DonneMsg();
    }
    return nullptr;
}

void ResAnalyseImpl::TrouveReglesActives(int jeton, std::vector<ErrInfo *> const &erreurs, bool rupture,
                                         std::vector<IdArticle> &sortie) const
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return;
    if (rupture) {
        if (ErrInfoImpl const *const e = DonneErreurRupture(jeton))
            sortie.push_back(e->ArticleGuides());
        return;
    }
    std::vector<IdArticle> vus;
    for (ErrInfo const *e : erreurs) {
        IdArticle const article = e->ArticleGuides();
        if (article.noArticle <= 0)
            continue;
        bool const deja = std::any_of(vus.begin(), vus.end(), [&article](IdArticle const &a) {
            return a.langue == article.langue && a.noArticle == article.noArticle;
        });
        if (deja)
            continue;
        vus.push_back(article);
        sortie.push_back(article);
    }
}

bool ResAnalyseImpl::MentionnePieceJointe(UniChaine &sortie) const
{
    if (mentionsPieceJointe.EstVide())
        return false;
    sortie = UniChaine(mentionsPieceJointe.Premier());
    return true;
}

// ---- Words of a token ----

void ResAnalyseImpl::PourChaqueAnalyse(int premierNo, std::function<void(int arbre, int no)> const &f) const
{
    bool const tous = (indicateurs & kReglRapideAmbig) != 0;
    int no = premierNo;
    for (int a = 0; a < nbAnalyses; ++a)
        if (tous || infosArbres[a].arbreOK)
            f(a, no++);
}

void ResAnalyseImpl::DonneLesMots(int jeton, std::set<InfoMot *> &mots) const
{
    std::vector<int> arbres;
    PourChaqueAnalyse(0, [&arbres](int arbre, int) { arbres.push_back(arbre); });
    DonneLesMotsPourArbres(jeton, arbres, mots);
}

void ResAnalyseImpl::DonneLesMotsPourArbres(int jeton, std::vector<int> &arbres, std::set<InfoMot *> &mots) const
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return;
    for (int const a : arbres) {
        if (!VerifieNoA(a) || !EstPremierJetonPourArbre(jeton, a))
            continue;
        int const nb = DonneNbMotsPourArbre(jeton, a);
        for (int i = 0; i < nb; ++i)
            if (InfoMot *const mot = DonneInfoMotPourArbre(jeton, a, i, nullptr, nullptr))
                mots.insert(mot);
    }
}

void ResAnalyseImpl::DonneLesMotsTaisables(int jeton, std::set<InfoMot *> &mots) const
{
    if (!PosDansSegment(jeton))
        return;
    PourChaqueAnalyse(0, [&](int arbre, int) { DonneLesMotsTaisablesPourArbre(jeton, arbre, mots); });
}

void ResAnalyseImpl::DonneLesMotsTaisablesPourArbre(int jeton, int arbre, std::set<InfoMot *> &mots) const
{
    if (ctrlCorr == nullptr || !VerifieNoA(arbre) || !PosDansSegment(jeton))
        return;
    ContextePerso const &contexte = ctrlCorr->DonneContextePerso();
    Profil const &profil = ctrlCorr->DonneProfil();
    int const nb = DonneNbMotsPourArbre(jeton, arbre);
    for (int i = 0; i < nb; ++i) {
        InfoMot *const mot = DonneInfoMotPourArbre(jeton, arbre, i, nullptr, nullptr);
        if (mot != nullptr && mot->EstTaisable(contexte) && profil.PeutTaireLeMot(mot))
            mots.insert(mot);
    }
}

void ResAnalyseImpl::DonneLesMotsTaisablesPourArbres(int jeton, std::vector<int> &arbres,
                                                     std::set<InfoMot *> &mots) const
{
    if (nbAnalyses == 0 || !PosDansSegment(jeton))
        return;
    for (int const a : arbres)
        DonneLesMotsTaisablesPourArbre(jeton, a, mots);
}

void ResAnalyseImpl::DonneLesMotsTaisablesPourItem(int jeton, int item, std::set<InfoMot *> &mots) const
{
    std::vector<int> arbres = DonneNoArbresPourNoGraphie(jeton, item);
    DonneLesMotsTaisablesPourArbres(jeton, arbres, mots);
}

void ResAnalyseImpl::PreChargement()
{
    correcteur::analyse::PrechargeTablesTypesErreur();
}
