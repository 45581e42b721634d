/*
 * Decides from the linguistic settings whether a prism is active, and links prisms to setting
 * keys, option panes and sort settings. A table built once maps prism numbers to small test
 * functors; FiltreEtAncetresActifs looks up the prism and then its parents in it. A second table
 * gives the setting keys that the semantic sub-filters depend on, and must stay in step with the
 * tests of the first. Panes and sort settings come from short constant tables of member pointers
 * into ReglagesLing.
 */
#include "libparlance/prisms/TestsReglagesFiltres.h"

#include <functional>
#include <map>
#include <unordered_map>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/ReglagesPrismes.h"

bool FoncteurTestReglages::operator()(ReglagesLing const &reglages) const
{
    return accesseur(reglages);
}

bool FoncteurTestReglagesNegation::operator()(ReglagesLing const &reglages) const
{
    return !accesseur(reglages);
}

// The threshold is inclusive: a level of 1 passes thresholds 0 and 1 and fails 2. A sub-category
// at threshold 0 is thus off only when the level is negative.
bool FoncteurTestReglagesSeuil::operator()(ReglagesLing const &reglages) const
{
    return accesseur(reglages) >= seuil;
}

bool FoncteurTestReglagesSeuilEtBooleen::operator()(ReglagesLing const &reglages) const
{
    return accesseur(reglages) >= seuil && booleen(reglages);
}

bool FoncteurTestReglagesSeuilEtNegationBooleen::operator()(ReglagesLing const &reglages) const
{
    return accesseur(reglages) >= seuil && !booleen(reglages);
}

// A higher sensitivity lets more thresholds through: at 3, the sub-filters of thresholds 0 to 3
// pass and the one at 4 does not, provided the word class is enabled.
bool FoncteurTestReglagesSemantique::operator()(ReglagesLing const &reglages) const
{
    return static_cast<int32_t>(reglages.SensibiliteSemantique()) >= seuil && accesseur(reglages);
}

bool FoncteurTestReglagesSemantiqueNie::operator()(ReglagesLing const &reglages) const
{
    return static_cast<int32_t>(reglages.SensibiliteSemantique()) >= seuil && accesseur(reglages) &&
           reglages.SemantiquePosNie();
}

namespace {

using TestReglages = std::function<bool(ReglagesLing const &)>;
using TableTests = std::unordered_map<IdPrisme, TestReglages, HachageIdPrisme>;

// The lambdas capture nothing, so they convert to plain function pointers and can fill the
// constexpr arrays below.
#define QUORVEL_BOOLEEN(nom) [](ReglagesLing const &r) { return r.nom(); }
// The cast lets getters of different integer or enumeration types share one accessor type.
#define QUORVEL_ENTIER(nom) [](ReglagesLing const &r) { return static_cast<int32_t>(r.nom()); }

// A prism left out of this table has no condition of its own. Since emplace keeps the entry
// already there, a second test given for the same number would be ignored, so the number ranges
// must not overlap.
TableTests ConstruisTable()
{
    TableTests table;
    auto ajoute = [&table](int numero, TestReglages test) {
        table.emplace(IdPrisme(static_cast<ePrisme>(numero)), std::move(test));
    };

    // The pragmatic prism.
    ajoute(49, FoncteurTestReglages{QUORVEL_BOOLEEN(QuiSigles)});
    ajoute(51, FoncteurTestReglages{QUORVEL_BOOLEEN(CombienSommeDArgent)});
    ajoute(52, FoncteurTestReglages{QUORVEL_BOOLEEN(CombienPourcentages)});
    ajoute(53, FoncteurTestReglages{QUORVEL_BOOLEEN(CombienQtePrecises)});
    ajoute(54, FoncteurTestReglages{QUORVEL_BOOLEEN(CombienQteFloues)});
    ajoute(56, FoncteurTestReglages{QUORVEL_BOOLEEN(QuandDates)});
    ajoute(57, FoncteurTestReglages{QUORVEL_BOOLEEN(QuandDeictiques)});
    ajoute(58, FoncteurTestReglages{QUORVEL_BOOLEEN(QuandAutres)});
    for (int numero = 60; numero <= 64; ++numero)
        ajoute(numero, FoncteurTestReglages{QUORVEL_BOOLEEN(OuCoordonnees)});
    ajoute(65, FoncteurTestReglages{QUORVEL_BOOLEEN(OuNomPropres)});
    ajoute(66, FoncteurTestReglages{QUORVEL_BOOLEEN(OuDeictiques)});
    ajoute(67, FoncteurTestReglages{QUORVEL_BOOLEEN(OuAutres)});

    // Doublets of inclusive writing: not in a text meant to be spoken.
    ajoute(290, FoncteurTestReglagesNegation{QUORVEL_BOOLEEN(InclusiviteTexteOratoire)});
    ajoute(292, FoncteurTestReglagesNegation{QUORVEL_BOOLEEN(InclusiviteTexteOratoire)});

    // The semantic prism: each block of 25 runs over five word classes, each over
    // the thresholds 4 down to 0.
    static constexpr AccesseurBooleenReglages kClasses[5] = {
        QUORVEL_BOOLEEN(SemantiqueAdj), QUORVEL_BOOLEEN(SemantiqueAdv), QUORVEL_BOOLEEN(SemantiqueNoms),
        QUORVEL_BOOLEEN(SemantiqueVerbes), QUORVEL_BOOLEEN(SemantiqueAutres)};
    // k / 5 picks the word class and 4 - k % 5 the threshold. Prism 79 is k = 7 in the run from
    // 72: class 1, adverbs, with threshold 2. The run from 149 is handled apart because its test
    // has one more condition.
    for (int premier : {72, 98, 124, 175})
        for (int k = 0; k < 25; ++k)
            ajoute(premier + k, FoncteurTestReglagesSemantique{kClasses[k / 5], 4 - k % 5});
    for (int k = 0; k < 25; ++k)
        ajoute(149 + k, FoncteurTestReglagesSemantiqueNie{kClasses[k / 5], 4 - k % 5});

    // Three-step options: the three sub-categories take the thresholds 0, 1, 2.
    struct Seuils {
        int premier;
        AccesseurEntierReglages niveau;
        AccesseurBooleenReglages booleen;
        // Read only when booleen is set: true means that the option must be off for the test to
        // pass.
        bool nie;
    };
    // Each row covers three consecutive numbers. The row at 246 gives 246, 247 and 248 the
    // thresholds 0, 1 and 2 on NiveauVerbesTernes, and also requires DetecteVerbeTerneEtre. Rows
    // 269 and 272 share a level, but the second is switched off for a text meant to be spoken.
    static constexpr Seuils kSeuils[] = {
        {215, QUORVEL_ENTIER(NiveauPassives), nullptr, false},
        {219, QUORVEL_ENTIER(NiveauImpers), nullptr, false},
        {223, QUORVEL_ENTIER(NiveauNeg), nullptr, false},
        {228, QUORVEL_ENTIER(NiveauVerbeAbsent), nullptr, false},
        {243, QUORVEL_ENTIER(NiveauVerbesTernes), nullptr, false},
        {246, QUORVEL_ENTIER(NiveauVerbesTernes), QUORVEL_BOOLEEN(DetecteVerbeTerneEtre), false},
        {256, QUORVEL_ENTIER(LisibiliteNiveauMotsLongs), nullptr, false},
        {260, QUORVEL_ENTIER(LisibiliteNiveauMotsRares), nullptr, false},
        {269, QUORVEL_ENTIER(NiveauInclusivite), nullptr, false},
        {272, QUORVEL_ENTIER(NiveauInclusivite), QUORVEL_BOOLEEN(InclusiviteTexteOratoire), true},
        {276, QUORVEL_ENTIER(NiveauInclusivite), nullptr, false},
        {279, QUORVEL_ENTIER(NiveauInclusivite), QUORVEL_BOOLEEN(InclusiviteTexteOratoire), true},
        {283, QUORVEL_ENTIER(NiveauInclusivite), nullptr, false},
        {286, QUORVEL_ENTIER(NiveauInclusivite), QUORVEL_BOOLEEN(InclusiviteTexteOratoire), true},
    };
    for (Seuils const &s : kSeuils)
        for (int32_t seuil = 0; seuil < 3; ++seuil) {
            // The null case is taken first because the two other functors call booleen without
            // checking it.
            if (s.booleen == nullptr)
                ajoute(s.premier + seuil, FoncteurTestReglagesSeuil{s.niveau, seuil});
            else if (s.nie)
                ajoute(s.premier + seuil, FoncteurTestReglagesSeuilEtNegationBooleen{s.niveau, seuil, s.booleen});
            else
                ajoute(s.premier + seuil, FoncteurTestReglagesSeuilEtBooleen{s.niveau, seuil, s.booleen});
        }
    return table;
}

#undef QUORVEL_ENTIER
#undef QUORVEL_BOOLEEN

// Built during static initialisation and only read afterwards, so FiltreEtAncetresActifs must not
// be called before that has finished.
TableTests const kTestsReglagesFiltres = ConstruisTable();

} // namespace

// Climbs from this prism to the root and stops at the first test that fails, so switching off a
// parent switches off everything below it. A prism without a test does not block the climb; if
// none on the path has one, the answer is true.
bool Filtre::FiltreEtAncetresActifs(ContextePerso const &contexte) const
{
    for (Filtre const *filtre = this; filtre != nullptr; filtre = filtre->DonneParent()) {
        auto test = kTestsReglagesFiltres.find(filtre->DonneId());
        if (test != kTestsReglagesFiltres.end() && !test->second(contexte.DonneReglagesLing()))
            return false;
    }
    return true;
}

namespace {

// The semantic sub-filters: five runs of 25, each over the five word classes and,
// within a class, the sensitivity thresholds 4 down to 0. The negated run also
// needs the negated positives.
constexpr int kPremiersSemantiques[] = {72, 98, 124, 149, 175};
// Must remain one of the starts listed above, as the comparison below is made on the start of the
// run.
constexpr int kPremierSemantiqueNie = 149;
// Same order as kClasses in ConstruisTable: both are indexed by k / 5, so a change to one order
// must be made in the other.
constexpr char16_t const *kClesClasses[5] = {
    u"Révision_Sémantique_Adjectifs", u"Révision_Sémantique_Adverbes", u"Révision_Sémantique_Noms",
    u"Révision_Sémantique_Verbes", u"Révision_Sémantique_Autres"};
constexpr char16_t const *kClePositifsNies = u"Révision_Sémantique_Inclure les positifs niés";
constexpr char16_t const *kPrefixeCleSensibilite = u"Révision_Sémantique_Sensibilité_";

// A multimap, since one prism depends on several settings: two keys in the ordinary runs, three in
// the negated one. Prism 79 gets the adverbs key and the sensitivity key ending in 2. Keys of the
// same prism keep their insertion order, so the negated positives come first where present.
std::multimap<IdPrisme, nbk::ChaineN> ConstruisReglagesSelonFiltres()
{
    std::multimap<IdPrisme, nbk::ChaineN> cles;
    for (int premier : kPremiersSemantiques)
        for (int k = 0; k < 25; ++k) {
            IdPrisme const id(static_cast<ePrisme>(premier + k));
            if (premier == kPremierSemantiqueNie)
                cles.emplace(id, nbk::ChaineN(kClePositifsNies));
            cles.emplace(id, nbk::ChaineN(kClesClasses[k / 5]));
            nbk::ChaineN seuil(kPrefixeCleSensibilite);
            // Thresholds run from 0 to 4, so a single digit is enough; the sum is an int and has
            // to be cast back to a character.
            seuil += nbk::ChaineN(static_cast<char16_t>(u'0' + 4 - k % 5));
            cles.emplace(id, seuil);
        }
    return cles;
}

// The options pane and the sort setting of the prisms that have one.
struct ReglageDePrisme {
    ePrisme prisme;
    // A pointer to a const getter, applied to the context's settings at look-up time, so the table
    // itself holds no setting.
    Reglage *(ReglagesLing::*reglage)() const;
};

constexpr ReglageDePrisme kPanneauxOptions[] = {
    {ePrismePragmatique, &ReglagesLing::ReglagePragmatique},
    {ePrismeSemantique, &ReglagesLing::ReglageSemantique},
    {ePrismeStyleRepetitions, &ReglagesLing::ReglageStyleRepetitions},
    {ePrismeStyleTournures, &ReglagesLing::ReglageStyleTournures},
    {ePrismeStyleVocabulaire, &ReglagesLing::ReglageStyleVocabulaire},
    {ePrismeStyleLisibilite, &ReglagesLing::ReglageLisibilite},
    {ePrismeStyleInclusivite, &ReglagesLing::ReglageInclusivite},
};

constexpr ReglageDePrisme kOptionsDeTri[] = {
    {ePrismeStyleRepetitions, &ReglagesLing::OptionsTriRepetitions},
    {ePrismeAverbales, &ReglagesLing::OptionsTriPhrasesAverbales},
    {ePrismePhrasesLongues, &ReglagesLing::OptionsTriPhrasesLongues},
    {ePrismeMotsRares, &ReglagesLing::OptionsTriMotsRares},
    {ePrismeMots, &ReglagesLing::OptionsTriMotsRecurrents},
    {ePrismeChampsLexicaux, &ReglagesLing::OptionsTriChampsLexicaux},
    {ePrismeEtymologie, &ReglagesLing::OptionsTriEtymologie},
};

// N is deduced from the array, which lets tables of different lengths share this search. The match
// is on the exact prism, without trying its parents; null means that the prism has no row.
template <std::size_t N>
Reglage *ReglagePour(ReglageDePrisme const (&table)[N], IdPrisme id, ReglagesLing const &reglages)
{
    for (ReglageDePrisme const &r : table)
        if (id == IdPrisme(r.prisme))
            return (reglages.*r.reglage)();
    return nullptr;
}

} // namespace

std::multimap<IdPrisme, nbk::ChaineN> const &Filtre::DonneReglagesSelonFiltres()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the language makes this first construction safe between threads.
    static std::multimap<IdPrisme, nbk::ChaineN> const cles = ConstruisReglagesSelonFiltres();
    return cles;
}

InterfaceReglage *Filtre::DonneInterfaceReglage(ContextePerso &contexte, nbk::ChaineN const &cle)
{
    // The leading :: is needed: inside this member, the bare name would find the member itself and
    // call it without end.
    return ::DonneInterfaceReglage(contexte, cle);
}

// The language comes from the identifier table the prism belongs to; for a table other than the
// French and English ones, Invalide is passed on.
Reglage *Filtre::PanneauReglages(ContextePerso &contexte) const
{
    eLangue langue = eLangue::Invalide;
    if (id.DonneTable() == IdPrisme::kIdPrismeFR)
        langue = eLangue::Francais;
    else if (id.DonneTable() == IdPrisme::kIdPrismeEN)
        langue = eLangue::Anglais;
    return contexte.DonneReglagesLing().DonneReglagePourPanneau(panneau, langue);
}

Reglage *Filtre::PanneauOptions(ContextePerso const &contexte) const
{
    Reglage *const panneau = ReglagePour(kPanneauxOptions, id, contexte.DonneReglagesLing());
    // The inclusivity pane is filled by the language modules: without options it
    // is not offered.
    if (panneau != nullptr && id == IdPrisme(ePrismeStyleInclusivite) && panneau->NbEnfants() == 0)
        return nullptr;
    return panneau;
}

Reglage *Filtre::OptionsDeTri(ContextePerso const &contexte) const
{
    return ReglagePour(kOptionsDeTri, id, contexte.DonneReglagesLing());
}

// Falls back on the direct parent only, not on ancestors further up: a sub-category is sorted like
// the prism just above it. When neither has a sort setting, the order is 0.
eTriDetections Filtre::OrdreDeTri(ContextePerso const &contexte) const
{
    Reglage *tri = OptionsDeTri(contexte);
    if (tri == nullptr && parent != nullptr)
        tri = parent->OptionsDeTri(contexte);
    return tri == nullptr ? eTriDetections{0} : static_cast<eTriDetections>(tri->ValeurEntier());
}
