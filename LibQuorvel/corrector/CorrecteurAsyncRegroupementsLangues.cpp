// The languages prism and the free-search prism: the spans of consecutive
// tokens written in each language (kind 3, a span may run over several
// sentences) and the words the incremental linguistic search finds in each
// sentence (kind 4). Each family remembers the identifiers it sent, so that a
// span or a sentence that goes takes exactly its own detections away.

#include <memory>
#include <utility>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/Identifiants.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace correcteur::async {

namespace {

using correcteur::analyse::DetectionGlobale;
using correcteur::incremental::IterateurJetonsTexte;

constexpr int32_t kTypeDetectionsLangues = 3;
constexpr int32_t kTypeDetectionsRecherche = 4;
constexpr int32_t kPrismeLangues = 4;
constexpr int32_t kPrismeRechercheLibre = 6;

nbk::ChaineN IdUnique(Filtre const *filtre)
{
    return filtre != nullptr ? filtre->DonneIdUnique() : nbk::ChaineN();
}

// A span's bound: the start (or the end) of the token extent that holds the
// token, in its sentence's client text.
correcteur::analyse::BorneMultiphrase Borne(IterateurJetonsTexte const &jeton, bool fin)
{
    correcteur::analyse::BorneMultiphrase borne;
    auto const &itPhrase = jeton.DonneIterateurPhrases();
    if (!itPhrase.EstValide())
        return borne;
    Phrase const *phrase = itPhrase.DonnePhrase();
    borne.idPhrase = phrase->DonneUUID();
    int premier = jeton.DonneNoJeton();
    int dernier = premier;
    if (itPhrase->analyse)
        itPhrase->analyse->TrouveEtendueJetons(jeton.DonneNoJeton(), premier, dernier);
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(phrase)) {
        int32_t debut = 0;
        int32_t finJetons = 0;
        impl->DonnePosJetonsDansTexteTexteur(premier, std::max(premier, dernier), debut, finJetons);
        borne.indexChar = fin ? finJetons : debut;
    }
    return borne;
}

void EmpanAjoute(CorrecteurAsync &c, ContexteRegroupementsPrismeLangues &x, eLangue langue,
                 ContexteRegroupementsPrismeLangues::Empan const &empan)
{
    auto &empans = x.empans[static_cast<int32_t>(langue)];
    if (empans.contains(empan))
        return;
    boost::uuids::uuid const id = libquorvel::NouvelUuid();
    DetectionGlobale d;
    d.id = id;
    d.occurrenceMultiphrase = correcteur::analyse::IntervalleMultiphrase{Borne(empan.first, false),
                                                                          Borne(empan.second, true)};
    correcteur::analyse::AttributsTypePrisme attributs;
    attributs.valeur = kPrismeLangues;
    attributs.identPrisme = IdUnique(Prisme::FiltreLangues());
    attributs.identPrisme += nbk::ChaineN(u"_");
    attributs.identPrisme += nbk::ChaineN(std::u16string_view(NomLangue::CodeISO(langue).Texte()));
    attributs.langue = langue;
    d.attributsSupplementaires = std::move(attributs);
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsLangues;
    n.detections.push_back(std::move(d));
    // Recorded once the event is built.
    empans.emplace(empan, id);
    CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

void EmpanRetire(CorrecteurAsync &c, ContexteRegroupementsPrismeLangues &x, eLangue langue,
                 ContexteRegroupementsPrismeLangues::Empan const &empan)
{
    auto &empans = x.empans[static_cast<int32_t>(langue)];
    auto const it = empans.find(empan);
    if (it == empans.end())
        return;
    evenements::SuppressionDetectionsGlobales s;
    s.typeDetections = kTypeDetectionsLangues;
    s.detections.push_back(it->second);
    empans.erase(it);
    CorrecteurAsyncHelper::Journalise(c, std::move(s));
}

void ResultatsPhrase(CorrecteurAsync &c, ContexteRechercheLinguistique &x,
                     correcteur::incremental::IterateurPhrases const &phrase,
                     RechercheLinguistiqueIncrementale::Intervalles const &intervalles,
                     std::optional<nbk::ChaineN> const &version)
{
    if (!phrase.EstValide())
        return;
    boost::uuids::uuid const idPhrase = phrase.DonnePhrase()->DonneUUID();
    nbk::ChaineN const ident = IdUnique(Prisme::FiltreRechercheLibre());
    evenements::NouvellesDetectionsGlobales n;
    n.typeDetections = kTypeDetectionsRecherche;
    std::vector<boost::uuids::uuid> identifiants;
    for (correcteur::analyse::Intervalle<char> const &intervalle : intervalles) {
        DetectionGlobale d;
        d.id = libquorvel::NouvelUuid();
        d.occurrence = correcteur::analyse::Occurrence{idPhrase, intervalle};
        correcteur::analyse::AttributsTypePrisme attributs;
        attributs.valeur = kPrismeRechercheLibre;
        attributs.identPrisme = ident;
        attributs.versionRecherche = version;
        d.attributsSupplementaires = std::move(attributs);
        identifiants.push_back(d.id);
        n.detections.push_back(std::move(d));
    }
    // The engine frees a sentence before giving it new results: what was held
    // for it is replaced without a removal.
    x.phrases.insert_or_assign(phrase, std::move(identifiants));
    if (!n.detections.empty())
        CorrecteurAsyncHelper::Journalise(c, std::move(n));
}

void PhraseOubliee(CorrecteurAsync &c, ContexteRechercheLinguistique &x,
                   correcteur::incremental::IterateurPhrases const &phrase)
{
    auto const it = x.phrases.find(phrase);
    if (it == x.phrases.end())
        return;
    if (!it->second.empty()) {
        evenements::SuppressionDetectionsGlobales s;
        s.typeDetections = kTypeDetectionsRecherche;
        s.detections = it->second;
        CorrecteurAsyncHelper::Journalise(c, std::move(s));
    }
    x.phrases.erase(it);
}

} // namespace

RegroupementsPrismeLangues::Rappels CorrecteurAsyncHelper::DonneCallbacksRegroupementsPrismeLangues(CorrecteurAsync *c)
{
    auto x = std::make_shared<ContexteRegroupementsPrismeLangues>();
    return {[c, x](eLangue langue, RegroupementsPrismeLangues::Intervalle const &empan) {
                EmpanAjoute(*c, *x, langue, empan);
            },
            [c, x](eLangue langue, RegroupementsPrismeLangues::Intervalle const &empan) {
                EmpanRetire(*c, *x, langue, empan);
            }};
}

RechercheLinguistiqueIncrementale::Callbacks
CorrecteurAsyncHelper::DonneCallbacksRechercheLinguistiqueIncrementale(CorrecteurAsync *c)
{
    auto x = std::make_shared<ContexteRechercheLinguistique>();
    return {[c, x](correcteur::incremental::IterateurPhrases const &phrase,
                   RechercheLinguistiqueIncrementale::Intervalles const &intervalles,
                   std::optional<nbk::ChaineN> const &version) { ResultatsPhrase(*c, *x, phrase, intervalles, version); },
            [c, x](correcteur::incremental::IterateurPhrases const &phrase) { PhraseOubliee(*c, *x, phrase); },
            [c](std::optional<nbk::ChaineN> const &version) {
                evenements::RechercheLinguistiqueAppliquee a;
                a.versionRecherche = version;
                Journalise(*c, std::move(a));
            }};
}

void CorrecteurAsyncHelper::InstalleCalculsGroupesGlobaux(CorrecteurAsync *c)
{
    correcteur::incremental::ConteneurTexte &conteneur = c->e->ctrlCorr->DonneConteneurTexte();
    auto *incoherences = new correcteur::incremental::Incoherences();
    incoherences->MetsFabriqueRappels(DonneCallbackCreationGroupeIncoherences(c));
    delete conteneur.incoherences;
    conteneur.incoherences = incoherences;

    auto *accumulateur = new AccumulateurMotsPourPrismeMots(
        DonneFctDonneChampLexical(c), DonneFctDonneNbMots(c->e->compteurNbMots),
        DonneFctPreteMotRes(c, std::make_shared<CacheMotsResultats>()), DonneCallbacksMotsPourPrismeMots(c));
    // Its sending (and the root of the lexical-field graph) starts with the
    // document's initialisation.
    delete conteneur.accumulateurMotsPourPrismeMots;
    conteneur.accumulateurMotsPourPrismeMots = accumulateur;

    delete conteneur.regroupementsPrismeLangues;
    conteneur.regroupementsPrismeLangues = new RegroupementsPrismeLangues(DonneCallbacksRegroupementsPrismeLangues(c));

    delete conteneur.rechercheLinguistique;
    conteneur.rechercheLinguistique =
        new RechercheLinguistiqueIncrementale(DonneCallbacksRechercheLinguistiqueIncrementale(c));
}

} // namespace correcteur::async
