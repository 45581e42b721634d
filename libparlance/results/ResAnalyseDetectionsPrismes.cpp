// The detections of the prisms and panes in a sentence's analysis records: the
// spans that a filter marks (style, e-mail check, revision, plain prisms), the
// prisms of the words and units, the personal words, and the entries of the
// engine part that group such detections across sentences.

#include "libparlance/results/RemplissageAnalyse_p.h"

#include <algorithm>
#include <map>

#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/FournisseursDetection.h"
#include "libparlance/results/TypesErreurs.h"
#include "libparlance/types/ResultatsAnalyse.h"

using namespace correcteur::analyse;
using remplissage::InsereDetection;

namespace {

// A parent with either of these options ends the climb to a group's filter.
constexpr uint64_t kArretRegroupement = Filtre::kSeulementConteneur | Filtre::kModeFiltresParSection;

Filtre const *FiltreAffiche(Filtre const *filtre)
{
    if (filtre == nullptr)
        return nullptr;
    return filtre->DonneFiltreAffiche() != nullptr ? filtre->DonneFiltreAffiche() : filtre;
}

bool Option(Filtre const *filtre, uint64_t option)
{
    return filtre != nullptr && (filtre->DonneOptionsCommeEntier() & option) != 0;
}

std::vector<nbk::ChaineN> DonneReglagesDuPrisme(IdPrisme id)
{
    std::vector<nbk::ChaineN> reglages;
    auto const [debut, fin] = Filtre::DonneReglagesSelonFiltres().equal_range(id);
    for (auto it = debut; it != fin; ++it)
        reglages.push_back(it->second);
    return reglages;
}

RefGuide ArticleGuides(ResAnalyseImpl const &resultat, Filtre const *filtre)
{
    if (filtre == nullptr)
        return std::nullopt;
    IdArticle const article = filtre->DonneArticleGuides(resultat.DonneContextePerso(), resultat.DonneLangue());
    return article.noArticle != 0 ? RefGuide(article) : std::nullopt;
}

int ApostilleOccurrence(ResAnalyseImpl const &resultat, Filtre const *filtre, ResultatsAnalyseComplets &resultats,
                        ResAnalyseImpl::IndexApostilles &apostilles)
{
    nbk::ChaineN texte;
    if (filtre != nullptr) {
        UniChaine const occurrence =
            filtre->DonneChainePourOccurrence(resultat.DonneContextePerso(), resultat.DonneLangue());
        texte = nbk::ChaineN(std::u16string_view(occurrence.Texte()));
    }
    return ResAnalyseImpl::TrouveOuInsereApostille(resultats.interface.apostilles, apostilles, texte);
}

// The excerpts a span shows, in the word processor's characters, in text
// order. Excerpts that overlap have no order of their own: sorting by start
// then end keeps every excerpt that ends before another's start in front of
// it, and gives the sort a consistent order.
std::optional<std::vector<Extrait>> DonneExtraitsDetection(ResAnalyseImpl const &resultat, DetectPrisme const *span)
{
    std::optional<std::vector<ExtraitPhrase>> extraits = span->ExtraitsPhrase();
    if (!extraits || extraits->empty())
        return std::nullopt;
    std::stable_sort(extraits->begin(), extraits->end(), [](ExtraitPhrase const &a, ExtraitPhrase const &b) {
        return a.debut != b.debut ? a.debut < b.debut : a.fin < b.fin;
    });
    std::vector<Extrait> sortie;
    for (ExtraitPhrase const &e : *extraits) {
        if (e.debut >= e.fin)
            continue;
        Intervalle<char> const i = resultat.DonneIntervalleCaracteres(Intervalle<int>{e.debut, e.fin});
        sortie.push_back(Extrait{i.borneDebut, i.borneFin, static_cast<int32_t>(e.options)});
    }
    return sortie;
}

CleDM CreeCleDMPourIntervalle(ResAnalyseImpl const &resultat, int arbre, int premier, int dernier,
                              Filtre const *filtre, nbk::ChaineN texte)
{
    CleDM cle;
    FournisseurDInfoDetectionAvecIntervalle const fournisseur(const_cast<ResAnalyseImpl *>(&resultat), arbre, premier,
                                                              dernier, std::move(texte));
    cle.RemplisToi(filtre, fournisseur);
    return cle;
}

CleDM CreeCleDMPourPrisme(ResAnalyseImpl const &resultat, int arbre, DetectPrisme const *span, Filtre const *filtre)
{
    return CreeCleDMPourIntervalle(resultat, arbre, span->DonneDebut(), span->DonneFin() - 1, filtre,
                                   span->DonneInfoSuppl());
}

bool CleGroupable(CleDM const &cle)
{
    return cle.EstValide() && cle.DonneType() != 0;
}

// Registers a prism detection under the filter that groups it: the highest
// ancestor reached before a container or a section.
void InscrisDetectionPrismeMultiple(ResultatsAnalyseLibparlance &libparlance, int id, CleDM const &cle,
                                    IdPrisme prisme, int jeton, int noAnalyse)
{
    Filtre const *filtre = FiltrePourId(prisme);
    Filtre const *affiche = FiltreAffiche(filtre);
    if (affiche == nullptr || !affiche->RegroupeDetectionsDansListe(cle.DonneLangue()) || !CleGroupable(cle))
        return;
    Filtre const *groupe = filtre;
    for (Filtre const *parent = groupe->DonneParent();
         parent != nullptr && parent->DonneId().EstValide() && !Option(parent, kArretRegroupement);
         parent = parent->DonneParent())
        groupe = parent;
    (*libparlance.detectionsPrismesMultiples)[jeton][noAnalyse][CleDetectionsMultiplesPrisme{groupe->DonneId(), cle}]
        .insert(id);
}

// A pane span's grouping entry: a new entry per detection unless the first
// entry of the key already holds it.
void InscrisDetectionVolet(TableDetectionsMultiplesParType &table, int jeton, int noAnalyse, TypeErreur type,
                           IdPrisme prisme, CleDM const &cle, int id)
{
    auto &entrees = table[jeton][noAnalyse];
    CleDetectionsMultiplesParType const typee{{type, prisme}, cle};
    auto const premiere = entrees.find(typee);
    if (premiere != entrees.end() && premiere->second.count(id) != 0)
        return;
    entrees.emplace(typee, std::set<int32_t>{id});
}

GenreDetection CreeDetectionStyle(ResAnalyseImpl const &resultat, DetectPrisme const *span, IdPrisme prisme,
                                  ResultatsAnalyseComplets &resultats, ResAnalyseImpl::IndexApostilles &apostilles)
{
    TypeErreur const type = TypeErreurPourPrismeStyle(prisme);
    Filtre const *affiche = FiltreAffiche(FiltrePourId(prisme));
    if (Option(affiche, Filtre::kAfficheNbMots)) {
        DetectionVoletStyleCardinalitay d;
        d.type = type;
        d.cardinalitay = span->DonneNbMots();
        d.idApostille = ApostilleOccurrence(resultat, affiche, resultats, apostilles);
        d.guide = ArticleGuides(resultat, affiche);
        return d;
    }
    std::optional<std::vector<Extrait>> extraits = DonneExtraitsDetection(resultat, span);
    int32_t const presentation = static_cast<int32_t>(span->Options());
    bool const synonymes = Option(affiche, Filtre::kProposeSynonymes);
    auto *erreur = const_cast<ErrInfoImpl *>(static_cast<ErrInfoImpl const *>(span->DonneErrInfo()));
    if (erreur == nullptr) {
        int const apostille = ApostilleOccurrence(resultat, affiche, resultats, apostilles);
        if (extraits)
            return DetectionVoletStyleExtraits{type, std::move(*extraits), presentation, apostille, synonymes,
                                               ArticleGuides(resultat, affiche)};
        return DetectionVoletStyleSimple{type, apostille, synonymes, ArticleGuides(resultat, affiche)};
    }
    nbk::ChaineN const texte =
        ResAnalyseImpl::ComposeLigneExplication(resultat.DonneContextePerso(), erreur, erreur->Explication(), nullptr,
                                                false);
    nbk::ChaineN liste = erreur->DonneExplicationPourListe(IdPrisme());
    if (erreur->EstPerso())
        liste.EncodeCaracteresReservesHTML();
    int const apostille =
        ResAnalyseImpl::TrouveOuInsereApostille(resultats.interface.apostilles, apostilles, liste, erreur->EstPerso());
    int const infobulle = ResAnalyseImpl::TrouveOuInsereApostille(
        resultats.interface.apostilles, apostilles, erreur->DonneApostillePourAffichage(IdPrisme()), erreur->EstPerso());
    std::optional<nbk::ChaineN> proposition;
    if (type == TypeErreur{5} || ResAnalyseImpl::DonneModeCorr(type) == 4)
        proposition = resultat.DonnePropositionRemplacement(0, erreur, span);
    bool const ajouter = remplissage::ActionAjouter(resultat, erreur);
    // Both pane detections share these fields; only the one with excerpts has more.
    auto const remplis = [&](auto &d) {
        d.type = type;
        d.idApostille = apostille;
        d.idApostilleInfobulle = infobulle;
        d.texte = texte;
        d.propositionRemplacement = proposition;
        d.actionAjouter = ajouter;
        d.cmdMotsProches = erreur->OffreMotsProches();
        d.cmdSynonymes = synonymes;
        d.cmdSupprimer = erreur->EstSuppression();
    };
    if (extraits) {
        DetectionVoletStyleExtraitsEtInfobulle d;
        remplis(d);
        d.extraits = std::move(*extraits);
        d.presentation = presentation;
        return d;
    }
    DetectionVoletStyleInfobulle d;
    remplis(d);
    return d;
}

enum class VoletPrisme { Style, Vigimel, Revision };

// The three pane handlers differ in the detection they build, the type of
// their group and the table that receives it.
void InsereDetectionVolet(VoletPrisme volet, ResAnalyseImpl const &resultat, int arbre, int noAnalyse,
                          DetectPrisme const *span, IdPrisme prisme, ResultatsAnalyseComplets &resultats,
                          ResAnalyseImpl::IndexApostilles &apostilles)
{
    Filtre const *filtre = FiltrePourId(prisme);
    if (volet != VoletPrisme::Revision && Option(filtre, Filtre::kProvientCalculIncremental))
        return;
    Intervalle<char> const intervalle = resultat.DonneIntervalleCaracteres(span);
    TypeErreur type{};
    GenreDetection detection;
    switch (volet) {
    case VoletPrisme::Style:
        type = TypeErreurPourPrismeStyle(prisme);
        detection = CreeDetectionStyle(resultat, span, prisme, resultats, apostilles);
        break;
    case VoletPrisme::Vigimel:
        type = TypeErreurPourPrismeVigimel(prisme);
        detection = DetectionVoletVigimel{filtre != nullptr ? filtre->DonneIdUnique() : nbk::ChaineN(), type,
                                          ApostilleOccurrence(resultat, filtre, resultats, apostilles),
                                          ArticleGuides(resultat, filtre)};
        break;
    case VoletPrisme::Revision:
        type = TypeErreurPourPrismeRevision(prisme);
        detection = DetectionVoletRevision{type, Option(span->DonneFiltre(), Filtre::kNie)};
        break;
    }
    int const id = InsereDetection(noAnalyse, resultats.interface, intervalle, std::move(detection), false);
    if (filtre == nullptr || !filtre->RegroupeDetectionsDansListe(resultat.DonneLangue()))
        return;
    CleDM const cle = CreeCleDMPourPrisme(resultat, arbre, span, filtre);
    if (!CleGroupable(cle))
        return;
    TableDetectionsMultiplesParType &table = volet == VoletPrisme::Revision ? *resultats.libparlance.detectionsRevisionMultiples
                                                                        : *resultats.libparlance.detectionsMultiples;
    InscrisDetectionVolet(table, span->DonneDebut(), resultat.DonneNoAnalyse(arbre), type, prisme, cle, id);
}

} // namespace

namespace remplissage {

void InsereDetectionVoletStyle(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                               IdPrisme prisme, ResultatsAnalyseComplets &resultats,
                               ResAnalyseImpl::IndexApostilles &apostilles)
{
    InsereDetectionVolet(VoletPrisme::Style, resultat, arbre, noAnalyse, span, prisme, resultats, apostilles);
}

void InsereDetectionVoletVigimel(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                                 IdPrisme prisme, ResultatsAnalyseComplets &resultats,
                                 ResAnalyseImpl::IndexApostilles &apostilles)
{
    InsereDetectionVolet(VoletPrisme::Vigimel, resultat, arbre, noAnalyse, span, prisme, resultats, apostilles);
}

void InsereDetectionVoletRevision(ResAnalyseImpl const &resultat, int arbre, int noAnalyse, DetectPrisme const *span,
                                  IdPrisme prisme, ResultatsAnalyseComplets &resultats,
                                  ResAnalyseImpl::IndexApostilles &apostilles)
{
    InsereDetectionVolet(VoletPrisme::Revision, resultat, arbre, noAnalyse, span, prisme, resultats, apostilles);
}

} // namespace remplissage

void ResAnalyseImpl::InsereDetectionPrismeSiEstUnique(int noAnalyse, int arbre, ResultatsAnalyseInterface &interface,
                                                      ResultatsAnalyseLibparlance &libparlance,
                                                      DetectPrisme const *detection,
                                                      IndexDetectionsPrismes &prismes) const
{
    Intervalle<char> const intervalle = DonneIntervalleCaracteres(detection);
    if (intervalle.borneDebut >= intervalle.borneFin)
        return;
    Filtre const *filtre = detection->DonneFiltre();
    if (filtre == nullptr)
        return;
    DetectionPrisme prisme;
    prisme.identPrisme = filtre->DonneIdUnique();
    prisme.extraits = DonneExtraitsDetection(*this, detection);
    prisme.visibleSsi = VisibiliteDetection::Aucune;
    prisme.reglages = DonneReglagesDuPrisme(filtre->DonneId());
    prisme.presentation = static_cast<int32_t>(detection->Options());
    int const id = InsereDetection(noAnalyse, interface, intervalle, std::move(prisme), false);
    prismes.try_emplace(detection, id);
    CleDM const cle = CreeCleDMPourPrisme(*this, arbre, detection, FiltreAffiche(filtre));
    InscrisDetectionPrismeMultiple(libparlance, id, cle, filtre->DonneId(), jetonDebut, DonneNoAnalyse(arbre));
}

void ResAnalyseImpl::InsereDetectionsPrismesPourFiltres(int noAnalyse, int arbre, ResultatsAnalyseInterface &interface,
                                                        ResultatsAnalyseLibparlance &libparlance,
                                                        std::vector<IdPrisme> const &ecrite,
                                                        std::vector<IdPrisme> const &corrigee,
                                                        Intervalle<int> const &jetons) const
{
    // A prism of the written form only shows with the text as written, one of
    // the corrected form only with the corrected text, one of both always.
    std::map<IdPrisme, VisibiliteDetection> visibilites;
    for (IdPrisme id : ecrite)
        visibilites.try_emplace(id, VisibiliteDetection::Orig);
    for (IdPrisme id : corrigee) {
        auto const [it, nouveau] = visibilites.try_emplace(id, VisibiliteDetection::Corr);
        if (!nouveau && it->second == VisibiliteDetection::Orig)
            it->second = VisibiliteDetection::Aucune;
    }
    Intervalle<char> const intervalle = DonneIntervalleCaracteres(jetons);
    for (auto const &[id, visibilite] : visibilites) {
        Filtre const *filtre = FiltrePourId(id);
        if (filtre == nullptr)
            continue;
        CleDM const cle = CreeCleDMPourIntervalle(*this, arbre, jetons.borneDebut, jetons.borneFin - 1,
                                                  FiltreAffiche(filtre), nbk::ChaineN());
        DetectionPrisme prisme;
        prisme.identPrisme = filtre->DonneIdUnique();
        prisme.visibleSsi = visibilite;
        prisme.reglages = DonneReglagesDuPrisme(id);
        int const d = InsereDetection(noAnalyse, interface, intervalle, std::move(prisme), false);
        InscrisDetectionPrismeMultiple(libparlance, d, cle, id, jetonDebut, DonneNoAnalyse(arbre));
    }
}

void ResAnalyseImpl::InsereOuCompleteMotPerso(Intervalle<int> const &jetons, int noAnalyse,
                                              ResultatsAnalyseInterface &interface) const
{
    Intervalle<char> const intervalle = DonneIntervalleCaracteres(jetons);
    for (MotPerso &mot : interface.motsPerso) {
        if (mot.intervalle == intervalle) {
            mot.arbres.insert(noAnalyse);
            return;
        }
    }
    interface.motsPerso.push_back(MotPerso{intervalle, {noAnalyse}});
}
