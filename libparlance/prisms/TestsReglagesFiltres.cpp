#include "libparlance/prisms/TestsReglagesFiltres.h"

#include <functional>
#include <unordered_map>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"

bool FoncteurTestReglages::operator()(ReglagesLing const &reglages) const
{
    return accesseur(reglages);
}

bool FoncteurTestReglagesNegation::operator()(ReglagesLing const &reglages) const
{
    return !accesseur(reglages);
}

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

#define QUORVEL_BOOLEEN(nom) [](ReglagesLing const &r) { return r.nom(); }
#define QUORVEL_ENTIER(nom) [](ReglagesLing const &r) { return static_cast<int32_t>(r.nom()); }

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
        bool nie;
    };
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

TableTests const kTestsReglagesFiltres = ConstruisTable();

} // namespace

bool Filtre::FiltreEtAncetresActifs(ContextePerso const &contexte) const
{
    for (Filtre const *filtre = this; filtre != nullptr; filtre = filtre->DonneParent()) {
        auto test = kTestsReglagesFiltres.find(filtre->DonneId());
        if (test != kTestsReglagesFiltres.end() && !test->second(contexte.DonneReglagesLing()))
            return false;
    }
    return true;
}
